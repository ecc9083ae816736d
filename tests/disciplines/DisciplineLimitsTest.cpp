// The treatment limits of a rule row on a small archive: the Vincoli text
// of the list and the constraints window, for a substance used alone and
// in a mixture, an adversity in two groups, and notes that look like
// markup.
//   region 03, crop C1:
//     limits per combination, in key order: A+B 1/Anno, A 2/Anno, A 1/Ciclo,
//     B+A 4/Anno
//     adversity AV1 (Carpocapsa) in group 1 (Lepidotteri: 6/Anno) and in
//     group 2 (Fitofagi: 3/Ciclo); AV2 (Afide) in group 2 only
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "Common/TextCodec.h"
#include "disciplines/DisciplineListRules.h"
#include "disciplines/TVincoliDisc.h"
#include "support/SchemaArchive.h"

namespace {

class DisciplineLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCodecAlphabet(vektest::ShuffledCodecAlphabet(5));
    connection_ = vektest::OpenSchemaArchive(QStringLiteral("disciplinelimits"));
    QSqlQuery q(QSqlDatabase::database(connection_));
    const QString rows[] = {
        QStringLiteral("insert into DISC_N_MAX_TRATT_X_SA (ID, COD_REGIONE, COD_COLT_DISC, "
                       "CODICE_PA1, CODICE_PA2, CODICE_PA3, NUM_MAX_TRATT, MAX_TRATT_PER, NOTE) "
                       "values (1, '03', 'C1', 'A', 'B', null, 1, 'A', 'Miscela'), "
                       "(2, '03', 'C1', 'A', '', '', 2, 'A', 'Dose < 1 l/ha & non in fioritura'), "
                       "(3, '03', 'C1', 'A', null, null, 1, 'C', null), "
                       "(4, '03', 'C1', 'B', 'A', null, 4, 'A', null)"),
        QStringLiteral("insert into AVVERSITA_PER_COLTURA (COD_AVV_COLT, NOME_ITA) values "
                       "('AV1', 'Carpocapsa'), ('AV2', 'Afide')"),
        QStringLiteral("insert into GRUPPI_AVVERSITA_DISCIPLINARI values (1, 'Lepidotteri'), "
                       "(2, 'Fitofagi <tutti>')"),
        QStringLiteral("insert into GRUPPI_AVV_DISC_PER_AVV_COLT values (1, 'AV1'), (2, 'AV1'), "
                       "(2, 'AV2')"),
        QStringLiteral("insert into DISC_N_MAX_TRATT_X_GRUPPO_AVV (ID, COD_REGIONE, COD_COLT_DISC, "
                       "ID_GRUPPO_AVV_DISC, NUM_MAX_TRATT, MAX_TRATT_PER, NOTE) values "
                       "(1, '03', 'C1', 1, 6, 'A', 'Lepidotteri complessivamente'), "
                       "(2, '03', 'C1', 2, 3, 'C', 'Fitofagi & altri')"),
    };
    for (const QString &sql : rows) EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    for (const char *const *s : {kA, kB}) {
      q.prepare(QStringLiteral("insert into PRINCIPI_ATTIVI (CODICE, DECODIFICA) values (?, ?)"));
      q.addBindValue(QString::fromLatin1(s[0]));
      q.addBindValue(EncodeText(QString::fromLatin1(s[1])));
      EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
  }
  void TearDown() override { vektest::CloseSchemaArchive(connection_); }

  // The constraints window of a row of region 03, crop C1.
  TVincoliDisc constraints(const QString &pa1, const QString &pa2, const QString &adversity) {
    TVincoliDisc window(connection_);
    window.Anno = QStringLiteral("2026");
    window.CodRegione = QStringLiteral("03");
    window.Regione = QStringLiteral("Lombardia & <Brianza>");
    window.CodColtDisc = QStringLiteral("C1");
    window.Coltura = QStringLiteral("Melo");
    window.CodicePa[0] = pa1;
    window.CodicePa[1] = pa2;
    window.SostAtt[0] = pa1 == QLatin1String("A") ? QStringLiteral("Alfa") : QStringLiteral("Beta");
    window.SostAtt[1] = pa2.isEmpty() ? QString() : QStringLiteral("Beta");
    window.CodAvvColt = adversity;
    window.Avversita = QStringLiteral("Carpocapsa");
    window.build();
    return window;
  }

  // The table rows of the window (the lines "<tr><td>...").
  static QStringList tableRows(const TVincoliDisc &window) {
    QStringList rows;
    for (const QString &line : window.Lines)
      if (line.startsWith(QLatin1String("<tr><td>"))) rows << line;
    return rows;
  }

  static constexpr const char *kA[2] = {"A", "Alfa"};
  static constexpr const char *kB[2] = {"B", "Beta"};
  QString connection_;
};

}  // namespace

TEST_F(DisciplineLimits, TheListShowsTheLimitsOfTheExactCombination) {
  const struct {
    const char *pa1, *pa2;
    const char *vincoli;
  } cases[] = {
      {"A", "", "2 Anno, 1 Ciclo"},  // alone: its own two limits, not the mixture's
      {"A", "B", "1 Anno"},          // the mixture in its order
      {"B", "A", "4 Anno"},
      {"B", "", ""},  // B alone has no limit of its own
      {"A", "C", ""},
  };
  std::vector<DisciplineRuleRow> rows;
  for (const auto &c : cases)
    rows.push_back({QStringLiteral("03"), QStringLiteral("C1"), 0, QString::fromLatin1(c.pa1),
                    QString::fromLatin1(c.pa2), QString()});
  const std::vector<DisciplineRowOutcome> outcomes = ComputeDisciplineRows(rows, connection_);
  ASSERT_EQ(outcomes.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(outcomes[i].limit, QString::fromLatin1(cases[i].vincoli))
        << cases[i].pa1 << "+" << cases[i].pa2;
}

TEST_F(DisciplineLimits, TheWindowOfASubstanceAloneListsItsOwnLimitsEscaped) {
  const TVincoliDisc alone = constraints(QStringLiteral("A"), QString(), QStringLiteral("AV2"));
  const QStringList rows = tableRows(alone);
  ASSERT_GE(rows.size(), 2);
  EXPECT_EQ(rows[0],
            "<tr><td>2</td><td>Anno</td><td>Alfa</td><td>Dose &lt; 1 l/ha &amp; non in "
            "fioritura</td></tr>");
  EXPECT_EQ(rows[1], "<tr><td>1</td><td>Ciclo</td><td>Alfa</td><td></td></tr>");
  EXPECT_TRUE(alone.Lines.contains("<b>Regione: Lombardia &amp; &lt;Brianza&gt;</b><br>"))
      << alone.html().toStdString();

  const TVincoliDisc mixture =
      constraints(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AV2"));
  EXPECT_EQ(tableRows(mixture).front(),
            "<tr><td>1</td><td>Anno</td><td>Alfa,Beta</td><td>Miscela</td></tr>");
  EXPECT_TRUE(mixture.Lines.contains("<b>Sostanze Attive: Alfa, Beta</b><br>"));

  // Without a limit of its own, one empty row.
  const TVincoliDisc none = constraints(QStringLiteral("B"), QString(), QStringLiteral("AV2"));
  EXPECT_EQ(tableRows(none).front(), "<tr><td></td><td></td><td></td><td></td></tr>");
}

TEST_F(DisciplineLimits, AnAdversityInTwoGroupsHasARowPerGroupWithItsOwnLimit) {
  const TVincoliDisc window = constraints(QStringLiteral("B"), QString(), QStringLiteral("AV1"));
  const QStringList rows = tableRows(window);
  // The empty combination row, then the two groups.
  ASSERT_EQ(rows.size(), 3) << window.html().toStdString();
  EXPECT_EQ(rows[1],
            "<tr><td>6</td><td>Anno</td><td>Lepidotteri</td><td>Lepidotteri "
            "complessivamente</td></tr>");
  EXPECT_EQ(rows[2],
            "<tr><td>3</td><td>Ciclo</td><td>Fitofagi &lt;tutti&gt;</td><td>Fitofagi &amp; "
            "altri</td></tr>");
  EXPECT_EQ(window.windowHeight(), 200 + 50 * 3);

  // An adversity of one group only.
  const QStringList one = tableRows(constraints(QStringLiteral("B"), QString(), "AV2"));
  ASSERT_EQ(one.size(), 2);
  EXPECT_EQ(one[1],
            "<tr><td>3</td><td>Ciclo</td><td>Fitofagi &lt;tutti&gt;</td><td>Fitofagi &amp; "
            "altri</td></tr>");
}
