#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "Common/CellRow.h"

namespace {

// Every kind of value a memory table's cell holds: read from an engine,
// typed by a field, computed, or left null.
QList<QVariant> everyKindOfValue() {
  return {QVariant(),
          QVariant(QMetaType::fromType<QString>()),
          QVariant(QString()),
          QVariant(QStringLiteral("")),
          QVariant(QStringLiteral("Caffè € 😀 \u0080\u009f")),
          QVariant(qlonglong(9223372036854775807LL)),
          QVariant(-7),
          QVariant(true),
          QVariant(false),
          QVariant(1.125),
          QVariant(2.5f),
          QVariant(QDate(2026, 12, 18)),
          QVariant(QDateTime(QDate(2026, 3, 29), QTime(10, 30))),
          QVariant(QByteArray("\x00\xff", 2))};
}

void expectSameVariant(const QVariant &have, const QVariant &want, int i) {
  SCOPED_TRACE(i);
  EXPECT_EQ(have.metaType().id(), want.metaType().id());
  EXPECT_EQ(have.isValid(), want.isValid());
  EXPECT_EQ(have.isNull(), want.isNull());
  EXPECT_EQ(have, want);
  if (want.metaType().id() == QMetaType::QString)
    EXPECT_EQ(have.toString().isNull(), want.toString().isNull());
}

}  // namespace

// A cell reads back as the variant it was given, whether the row was made
// from values (texts packed in its block) or its cells were set one by one
// over texts read before.
TEST(CellRow, EveryCellReadsBackAsTheVariantItWasGiven) {
  const QList<QVariant> values = everyKindOfValue();
  const int width = int(values.size());
  const CellRow packed = CellRow::fromValues(values, width);
  ASSERT_EQ(packed.size(), width);
  for (int i = 0; i < width; ++i) expectSameVariant(packed.at(i), values.at(i), i);

  CellRow set =
      CellRow::fromValues(QList<QVariant>(width, QVariant(QStringLiteral("prima"))), width);
  for (int i = 0; i < width; ++i) set.set(i, values.at(i));
  for (int i = 0; i < width; ++i) expectSameVariant(set.at(i), values.at(i), i);
  EXPECT_EQ(set.values(), values);

  // Set again: a boxed value may become a number and back, a text a date.
  CellRow again = set;
  for (int i = 0; i < width; ++i) again.set(i, values.at(width - 1 - i));
  for (int i = 0; i < width; ++i) expectSameVariant(again.at(i), values.at(width - 1 - i), i);
  // The copy is its own.
  for (int i = 0; i < width; ++i) expectSameVariant(set.at(i), values.at(i), i);
}

TEST(CellRow, AddingOrRemovingACellKeepsTheOthers) {
  const QList<QVariant> values = everyKindOfValue();
  CellRow row = CellRow::fromValues(values, int(values.size()));
  row.appendNull();
  ASSERT_EQ(row.size(), values.size() + 1);
  EXPECT_FALSE(row.at(int(values.size())).isValid());
  row.removeAt(4);  // the long text
  row.removeAt(0);
  QList<QVariant> expected = values;
  expected.removeAt(4);
  expected.removeAt(0);
  expected.append(QVariant());
  for (int i = 0; i < row.size(); ++i) expectSameVariant(row.at(i), expected.at(i), i);
}

// Texts from the engine are decoded as Qt SQL decodes them, invalid bytes
// included; columns go to their cells; a null leaves a cell as an earlier
// column of the same name set it.
TEST(CellRow, TheBuilderWritesColumnsIntoTheirCells) {
  CellRow::Builder builder(4, {2, 0, 2, 3});
  const QByteArray texts[] = {QByteArray("Pèrsico"), QByteArray("a\xc3\x28z\xf0\x9f"),
                              QByteArray()};
  builder.setUtf8(0, texts[0].constData(), texts[0].size());
  builder.setInteger(1, 42);
  builder.setNull(2);
  builder.setUtf8(3, texts[1].constData(), texts[1].size());
  const CellRow first = builder.take();
  EXPECT_EQ(first.at(0), QVariant(42LL));
  EXPECT_FALSE(first.at(1).isValid());
  EXPECT_EQ(first.at(2), QVariant(QString::fromUtf8(texts[0])));
  EXPECT_EQ(first.at(3).toString(), QString::fromUtf8(texts[1]));
  QStringView view;
  ASSERT_TRUE(first.textAt(2, view));
  EXPECT_EQ(view, QStringLiteral("Pèrsico"));
  EXPECT_FALSE(first.textAt(0, view));

  // The next row starts empty.
  builder.setReal(1, 0.5);
  builder.setUtf8(3, "", 0);
  const CellRow second = builder.take();
  EXPECT_EQ(second.at(0), QVariant(0.5));
  EXPECT_FALSE(second.at(2).isValid());
  EXPECT_EQ(second.at(3).metaType().id(), QMetaType::QString);
  EXPECT_TRUE(second.at(3).toString().isEmpty());
  EXPECT_EQ(first.at(2), QVariant(QStringLiteral("Pèrsico")));
}
