// Qt's own texts in Italian: a message box's standard buttons and the
// calendar's month and day names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include "Common/ItalianTranslations.h"

TEST(ItalianTranslations, StandardButtonsAndCalendarSpeakItalian) {
  const QLocale before;
  QTranslator *translator = InstallItalianTranslations(*qApp);
  ASSERT_NE(translator, nullptr) << "qtbase_it.qm missing (qt6-translations-l10n)";
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
  EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salva"));
  EXPECT_EQ(QLocale().monthName(12), QStringLiteral("dicembre"));
  EXPECT_EQ(QLocale().dayName(1, QLocale::ShortFormat), QStringLiteral("lun"));
  // The rest of the program's tests keep the state they expect.
  QCoreApplication::removeTranslator(translator);
  delete translator;
  QLocale::setDefault(before);
}
