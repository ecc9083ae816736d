/*
 * Fixes by example the texts made from pairs of numbers, from codes and from catalogue numbers,
 * and then those read from a database. The plain tests pass their values directly. The fixture
 * fills an in-memory SQLite database on a connection with a unique name, and its tests hand that
 * name to the functions they call.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "Common/DisplayTexts.h"
#include "Common/InstallConfig.h"
#include "Common/TextCodec.h"
#include "support/TestSupport.h"

TEST(DisplayTexts, CarenzaText) {
  using O = std::optional<int>;
  // A case holds the first number, the second and the text expected. With 30 first, a second value
  // of 999 gives "30c" and 888 gives "30s", one number with a letter; 777 shows as a dash, and a
  // negative number in either place leaves the first one without a letter.
  const std::tuple<O, O, const char *> cases[] = {
      {21, {}, "21"},     {{}, {}, "-"},   {30, 999, "30c"},    {{}, 999, "-c"},
      {30, 888, "30s"},   {10, 777, "-s"}, {777, 777, "-c -s"}, {21, 14, "21c 14s"},
      {{}, 14, "-c 14s"}, {-1, 14, "-1"},  {21, -5, "21"},
  };
  // In a failure message -99 stands for a missing number.
  for (const auto &[c, p, expected] : cases)
    EXPECT_EQ(CarenzaText(c, p), QString::fromLatin1(expected))
        << c.value_or(-99) << " " << p.value_or(-99);
  EXPECT_EQ(CarenzaText(QVariant(21), QVariant(14)), QStringLiteral("21c 14s"));
  EXPECT_EQ(CarenzaText(QVariant(), QVariant()), QStringLiteral("-"));
  // A text that is no number counts as a missing second value, so the result is that of 21 alone.
  EXPECT_EQ(CarenzaText(QVariant(21), QVariant(QStringLiteral("x"))), QStringLiteral("21"));
}

TEST(DisplayTexts, CodesToNames) {
  EXPECT_EQ(HazardWarningText(QStringLiteral("P"), false), QStringLiteral("Pericolo"));
  EXPECT_EQ(HazardWarningText(QStringLiteral(" "), false), QStringLiteral("Ins. in corso"));
  EXPECT_EQ(HazardWarningText(QString(), true), QString());
  // An unknown code gives no text. QString compares null and empty as equal, so either would pass
  // here.
  EXPECT_EQ(HazardWarningText(QStringLiteral("X"), false), QString());
  EXPECT_EQ(UseTypeName(QStringLiteral("T")), QStringLiteral("Terreno a.c."));
  EXPECT_EQ(UseTypeName(QStringLiteral("c")), QString());
  EXPECT_EQ(DaysOrDash(QVariant()), QStringLiteral("-"));
  EXPECT_EQ(ReferencePeriodCodes().at(3), QStringLiteral("D, 2 Anni"));
}

TEST(DisplayTexts, CatalogueFileName) {
  const QString map = QStringLiteral("4730918562"), order = QStringLiteral("63182754");
  // Blanks around the number do not count. Five digits give a name of nine, while four or six give
  // the same name without its last digit.
  EXPECT_EQ(CatalogueFileName(QStringLiteral(" 12345 "), QStringLiteral("6789"), map, order),
            QStringLiteral("507236891"));
  EXPECT_EQ(CatalogueFileName(QStringLiteral("1234"), QStringLiteral("67890"), map, order),
            QStringLiteral("50723689"));
  EXPECT_EQ(CatalogueFileName(QStringLiteral("123456"), QStringLiteral("6789"), map, order),
            QStringLiteral("50723689"));
  // A letter among the digits, even in fifth place, or a second number of three digits gives an
  // empty name.
  EXPECT_EQ(CatalogueFileName(QStringLiteral("12A45"), QStringLiteral("6789"), map, order),
            QString());
  EXPECT_EQ(CatalogueFileName(QStringLiteral("1234X"), QStringLiteral("6789"), map, order),
            QString());
  EXPECT_EQ(CatalogueFileName(QStringLiteral("12345"), QStringLiteral("678"), map, order),
            QString());
  // The demo installation documents this example.
  InstallConfig::load(vektest::sourceDir() + QStringLiteral("/config/vekinstall.conf")).apply();
  // Without a map and order of its own the call uses the installed ones, so the configuration must
  // be applied first; the name is that of the first case.
  EXPECT_EQ(CatalogueFileName(QStringLiteral("12345"), QStringLiteral("6789")),
            QStringLiteral("507236891"));
}

namespace {

// A tiny archive with three products' compositions and a classification tree.
class DisplayTextsDb : public ::testing::Test {
 protected:
  void SetUp() override {
    // A blank, the 94 characters from '~' down to '!' and seven others. The alphabet is set before
    // EncodeText is called for the names below.
    QString alphabet(QLatin1Char(' '));
    for (char c = '~'; c >= '!'; --c) alphabet += QLatin1Char(c);
    alphabet += QString::fromUtf8("°ùòìéèà");
    SetCodecAlphabet(alphabet);
    conn_ = vektest::uniqueConnectionName(QStringLiteral("displaytexts"));
    // The handle and the query are local, so both are gone when TearDown removes the connection,
    // as Qt requires.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn_);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    const QString statements[] = {
        QStringLiteral("create table COMPOSIZIONE (COD_PR text, COD_PA text, PERCENTUALE real, "
                       "GRAMMI_LITRO real)"),
        QStringLiteral("create table PRINCIPI_ATTIVI (CODICE text, DECODIFICA text)"),
        QStringLiteral("create table FERT_CLASSIFICAZIONE (ID_FERT_CLASSIFICAZIONE integer, "
                       "ID_PADRE integer)"),
        QStringLiteral("insert into COMPOSIZIONE values ('P1', 'ZZ', 20, 0), ('P1', 'GL', 0, 360), "
                       "('P2', 'CU', 22.5, null), ('P2', 'XX', 10, 0), ('P3', 'CU', 0, 0)"),
        QStringLiteral("insert into FERT_CLASSIFICAZIONE values (1, null), (2, 1), (3, 1)"),
    };
    for (const QString &s : statements) ASSERT_TRUE(q.exec(s)) << s.toStdString();
    const std::pair<const char *, const char *> substances[] = {
        {"ZZ", "Zolfo"}, {"GL", "Glifosate"}, {"CU", "Rame (solfato)"}};
    for (const auto &[code, name] : substances) {
      q.prepare(QStringLiteral("insert into PRINCIPI_ATTIVI values (?, ?)"));
      q.addBindValue(QString::fromLatin1(code));
      q.addBindValue(EncodeText(QString::fromLatin1(name)));
      ASSERT_TRUE(q.exec());
    }
  }
  void TearDown() override { QSqlDatabase::removeDatabase(conn_); }
  QString conn_;
};

}  // namespace

TEST_F(DisplayTextsDb, CompositionText) {
  // ZZ was inserted before GL, yet Zolfo comes second: the text does not follow the row order. GL
  // has a percentage of 0 and 360 grams per litre, so it shows g/l.
  EXPECT_EQ(CompositionText(QStringLiteral("P1"), conn_),
            QStringLiteral("Glifosate (360 g/l), Zolfo (20%)"));
  // The missing substance XX is left out.
  EXPECT_EQ(CompositionText(QStringLiteral("P2"), conn_), QStringLiteral("Rame (solfato) (22,5%)"));
  // With both amounts at zero a dash takes the place of the number.
  EXPECT_EQ(CompositionText(QStringLiteral("P3"), conn_), QStringLiteral("Rame (solfato) (-%)"));
  // The quote must be taken as part of the code and not end an SQL string.
  EXPECT_EQ(CompositionText(QStringLiteral("P'9"), conn_), QString());
}

TEST_F(DisplayTextsDb, IsLeafClassification) {
  EXPECT_FALSE(IsLeafClassification(1, conn_));
  EXPECT_TRUE(IsLeafClassification(2, conn_));
  // No row has 99 as its id or its parent, and it still counts as a leaf.
  EXPECT_TRUE(IsLeafClassification(99, conn_));
}
