// The lookup combo of the filter panels and the date box without a date.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "Common/MemTable.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/OptionalDateEdit.h"

namespace {

void fill(MemTable &table, const QList<QPair<QString, QString>> &rows) {
  table.close();
  table.emptyTable();
  table.open();
  for (const auto &[key, text] : rows) table.appendRow({key, text});
}

}  // namespace

TEST(LookupCombo, KeepsTheKeyAcrossReloadsAndShowsItsText) {
  MemTable list;
  list.addField(QStringLiteral("COD"), FieldType::String, 8);
  list.addField(QStringLiteral("NOME"), FieldType::String, 50);
  LookupCombo combo(QStringLiteral("cbTest"));
  combo.setListSource(&list, QStringLiteral("COD"), QStringLiteral("NOME"));
  combo.setEditValue(QStringLiteral("B"));
  EXPECT_EQ(combo.displayText(), QString());  // the list is still empty
  fill(list, {{"A", "Alfa"}, {"B", "Beta"}});
  EXPECT_EQ(combo.editValue(), QStringLiteral("B"));
  EXPECT_EQ(combo.displayText(), QStringLiteral("Beta"));

  QSignalSpy changes(&combo, &LookupCombo::editValueChanged);
  QTest::keyClick(&combo, Qt::Key_Delete);
  EXPECT_TRUE(combo.editValue().isEmpty());
  EXPECT_EQ(changes.size(), 1);
}

TEST(LookupCombo, TypedTextChoosesTheRowWithThatNameOrNone) {
  MemTable list;
  list.addField(QStringLiteral("COD"), FieldType::String, 8);
  list.addField(QStringLiteral("NOME"), FieldType::String, 50);
  fill(list, {{"A", "Alfa"}, {"B", "Beta"}});
  LookupCombo combo(QStringLiteral("cbTest"));
  combo.setTypingAllowed(true);
  combo.setListSource(&list, QStringLiteral("COD"), QStringLiteral("NOME"));
  QSignalSpy enter(&combo, &LookupCombo::returnPressed);
  combo.lineEdit()->setText(QStringLiteral("beta"));
  QTest::keyClick(&combo, Qt::Key_Return);
  EXPECT_EQ(combo.editValue(), QStringLiteral("B"));
  EXPECT_EQ(enter.size(), 1);
  combo.lineEdit()->setText(QStringLiteral("Gamma"));
  QTest::keyClick(&combo, Qt::Key_Return);
  EXPECT_TRUE(combo.editValue().isEmpty());
}

TEST(LookupCombo, APopupCanBeRefused) {
  LookupCombo combo(QStringLiteral("cbTest"));
  int asked = 0;
  combo.beforePopup = [&] {
    ++asked;
    return false;
  };
  combo.showPopup();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(combo.view()->isVisible());
}

TEST(OptionalDateEdit, HoldsNoDateUntilOneIsSet) {
  OptionalDateEdit edit(QStringLiteral("edTest"));
  EXPECT_FALSE(edit.value().isValid());
  EXPECT_EQ(edit.text().trimmed(), QString());
  edit.setValue(QDate(2020, 3, 5));
  EXPECT_EQ(edit.value(), QDate(2020, 3, 5));
  EXPECT_EQ(edit.text(), QStringLiteral("05/03/2020"));
  QTest::keyClick(&edit, Qt::Key_Delete);
  EXPECT_FALSE(edit.value().isValid());
}
