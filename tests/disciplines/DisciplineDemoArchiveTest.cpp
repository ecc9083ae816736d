// The rule list, its counts, the comparisons and the constraints window on
// the demo archive.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "data/TDmVek.h"
#include "disciplines/DisciplineListGrid.h"
#include "disciplines/DisciplineListRules.h"
#include "disciplines/DisciplinePageData.h"
#include "disciplines/TVincoliDisc.h"
#include "products/AdversityLookup.h"
#include "support/DemoDataModule.h"

namespace {

bool anyRow(const QStringList &statement, const QString &connection) {
  SqlQuery q(QStringLiteral("qPerRow"), nullptr, connection);
  q.setSql(statement);
  bool found = false;
  q.forEachRow([&found](const QSqlQuery &) { found = true; });
  return found;
}

// The words of the period codes of the demo archive.
QString periodWord(const QString &code) {
  static const QHash<QString, QString> words = {
      {QStringLiteral("A"), QStringLiteral("Anno")},
      {QStringLiteral("C"), QStringLiteral("Ciclo")},
      {QStringLiteral("T"), QStringLiteral("Taglio")},
      {QStringLiteral("S"), QStringLiteral("Stagione")},
      {QStringLiteral("L"), QStringLiteral("Ciclo lungo")},
      {QStringLiteral("N"), QStringLiteral("Ogni 3 anni")},
      {QStringLiteral("B"), QStringLiteral("Ogni 2 anni")}};
  return words.value(code.trimmed());
}

// The limits of the row's exact combination (its partners, or none where
// it has none) that meet the condition, in key order, written "3 Anno" and
// joined with ", ".
QString limitsOfCombination(const DisciplineRuleRow &row, const QString &connection,
                            const QString &condition) {
  QSqlQuery q(QSqlDatabase::database(connection));
  q.prepare(
      QStringLiteral("select NUM_MAX_TRATT, MAX_TRATT_PER from DISC_N_MAX_TRATT_X_SA "
                     "where COD_REGIONE = :region and (:anycrop = 1 or COD_COLT_DISC = :crop) "
                     "and CODICE_PA1 = :pa1 and trim(coalesce(CODICE_PA2, '')) = :pa2 "
                     "and trim(coalesce(CODICE_PA3, '')) = :pa3 and ") +
      condition + QStringLiteral(" order by ID"));
  q.bindValue(QStringLiteral(":region"), row.region);
  q.bindValue(QStringLiteral(":anycrop"), row.crop.trimmed().isEmpty() ? 1 : 0);
  q.bindValue(QStringLiteral(":crop"), row.crop.trimmed());
  q.bindValue(QStringLiteral(":pa1"), row.pa1);
  // A missing partner is the empty text, not null.
  const auto code = [](const QString &c) { return QStringLiteral("%1").arg(c.trimmed()); };
  q.bindValue(QStringLiteral(":pa2"), code(row.pa2));
  q.bindValue(QStringLiteral(":pa3"), code(row.pa3));
  EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
  QStringList limits;
  while (q.next())
    limits << q.value(0).toString() + QLatin1Char(' ') + periodWord(q.value(1).toString());
  return limits.join(QStringLiteral(", "));
}

// The rules of one row as they are written: up to three statements.
DisciplineRowOutcome perRow(const DisciplineRuleRow &row, const QString &connection) {
  DisciplineRowOutcome out;
  if (!IsBlank(row.pa1) && !anyRow(HasTypeStatement(row.pa1, kCoadjuvantType), connection)) {
    bool any = false, allRevoked = true, allOther = true;
    if (row.plantProductId > 0) {
      SqlQuery uses(QStringLiteral("qUses"), nullptr, connection);
      uses.setSql(SubstanceUsesStatement(row.pa1, row.pa2, row.pa3, row.plantProductId));
      uses.forEachRow([&](const QSqlQuery &r) {
        any = true;
        allRevoked = allRevoked && VarToBoolZ(r.value(0));
        allOther = allOther && VarToBoolZ(r.value(1));
      });
    }
    out.authorised = any;
    out.revoked = any && allRevoked;
    out.stocks = any && allOther;
  }
  out.limit = limitsOfCombination(row, connection, QStringLiteral("NUM_MAX_TRATT > 0"));
  return out;
}

DisciplineFilterState filterOf(const QString &crop, const QStringList &regions) {
  DisciplineFilterState s;
  if (!crop.isEmpty()) s.cbColtura_Disc = {crop, crop};
  s.regionCodes = regions;
  s.regionNames = regions;
  return s;
}

DisciplineCrop cropOf(const QString &code, const QString &connection) {
  SqlQuery q(QStringLiteral("qCrop"), nullptr, connection);
  q.setSql(
      {QStringLiteral("select DIVERSA, CODICE_PV, ID_PV from COLTURE_DISC where COD_COLT_DISC = ") +
       QuotedStr(code)});
  q.open();
  if (q.isEmpty()) return {};
  return {code, code, VarToBoolZ(q.recordValue(0, 0)), q.recordValue(0, 1).toString(),
          q.recordValue(0, 2).toInt()};
}

struct Applied {
  std::unique_ptr<DisciplinePageData> data;
  DisciplineListShape shape;
};

Applied apply(const DisciplineFilterState &state, const QString &connection) {
  Applied a{std::make_unique<DisciplinePageData>(connection), {}};
  QObject::connect(a.data.get(), &DisciplinePageData::filterApplied,
                   [&a](const DisciplineListShape &shape) { a.shape = shape; });
  bool save = false;
  EXPECT_EQ(a.data->applyFilter(state, cropOf(state.cbColtura_Disc.key, connection), save),
            FilterRunOutcome::Applied);
  return a;
}

// The record of kDisc with these first substance, adversity and region.
int recordOf(const MemTable &t, const QString &pa1, const QString &adversity,
             const QString &region) {
  for (int r = 0; r < t.recordCount(); ++r)
    if (t.recordValue(r, QStringLiteral("CODICE_PA1")).toString() == pa1 &&
        t.recordValue(r, QStringLiteral("COD_AVV_COLT")).toString() == adversity &&
        t.recordValue(r, QStringLiteral("COD_REGIONE")).toString() == region &&
        IsBlank(t.recordValue(r, QStringLiteral("CODICE_PA2")).toString()))
      return r;
  return -1;
}

}  // namespace

TEST(DisciplineDemoArchive, TheRulesOfEveryRowComputedTogetherAreThoseOfThePerRowStatements) {
  VEKTEST_REQUIRE_DEMO(archive);
  const QString connection = archive->connectionName();
  std::vector<DisciplineRuleRow> rows;
  SqlQuery q(QStringLiteral("qRows"), nullptr, connection);
  q.setSql(
      {QStringLiteral("select d.COD_REGIONE, d.COD_COLT_DISC, cd.ID_PV, d.CODICE_PA1, "
                      "d.CODICE_PA2, d.CODICE_PA3 from DISCIPLINARI d left join COLTURE_DISC cd "
                      "on cd.COD_COLT_DISC = d.COD_COLT_DISC order by d.ID_DISCIPLINARE")});
  q.forEachRow([&rows](const QSqlQuery &r) {
    rows.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toInt(),
                    r.value(3).toString(), r.value(4).toString(), r.value(5).toString()});
  });
  ASSERT_GT(rows.size(), 1000u);
  const std::vector<DisciplineRowOutcome> together = ComputeDisciplineRows(rows, connection);
  ASSERT_EQ(together.size(), rows.size());
  int unauthorised = 0, revoked = 0, stocks = 0, limited = 0, partnered = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const DisciplineRuleRow &row = rows[i];
    SCOPED_TRACE((row.region + QLatin1Char('/') + row.crop + QLatin1Char('/') + row.pa1 +
                  QLatin1Char('+') + row.pa2 + QLatin1Char('+') + row.pa3)
                     .toStdString());
    const DisciplineRowOutcome one = perRow(row, connection);
    ASSERT_EQ(together[i].authorised, one.authorised);
    ASSERT_EQ(together[i].revoked, one.revoked);
    ASSERT_EQ(together[i].stocks, one.stocks);
    ASSERT_EQ(together[i].limit, one.limit);
    unauthorised += !one.authorised;
    revoked += one.revoked;
    stocks += one.stocks;
    limited += !one.limit.isEmpty();
    // A substance alone whose first limit row is one of a mixture.
    partnered +=
        !one.limit.isEmpty() && IsBlank(row.pa2) &&
        anyRow({QStringLiteral("select ID from DISC_N_MAX_TRATT_X_SA where "
                               "coalesce(CODICE_PA2, '') <> '' and COD_REGIONE = ") +
                QuotedStr(row.region) + QStringLiteral(" and COD_COLT_DISC = ") +
                QuotedStr(row.crop) + QStringLiteral(" and CODICE_PA1 = ") + QuotedStr(row.pa1)},
               connection);
  }
  // The comparison met every outcome.
  EXPECT_GT(unauthorised, 0);
  EXPECT_GT(revoked, 0);
  EXPECT_GT(stocks, 0);
  EXPECT_GT(limited, 0);
  EXPECT_GT(partnered, 0);
}

TEST(DisciplineDemoArchive, RowColoursAndVincoliOfApplesInLombardy) {
  VEKTEST_REQUIRE_DEMO(archive);
  const Applied a =
      apply(filterOf(QStringLiteral("CD0001"), {QStringLiteral("03")}), archive->connectionName());
  const MemTable &list = a.data->kDisc;
  ASSERT_GT(list.recordCount(), 20);
  struct Row {
    const char *pa1, *adversity;
    GridStyle::Kind colour;
    const char *limit;
  };
  const Row cases[] = {
      // Lambda-cialotrina against the codling moth: 3 treatments a year.
      {"SA0026", "AC0003", GridStyle::None, "3 Anno"},
      // Emamectina benzoato alone: its own limit, not the one it has
      // together with clorantraniliprole.
      {"SA0035", "AC0003", GridStyle::TestoArancione, "2 Anno"},
      // Chitosano cloridrato has no authorised use on apples.
      {"SA0064", "AC0001", GridStyle::TestoRosso, ""},
      // Tiametoxam: revoked, usable from stocks.
      {"SA0031", "AC0006", GridStyle::TestoRosso, ""},
      // Every use of difenoconazolo on apples has a different interval.
      {"SA0005", "AC0001", GridStyle::TestoArancione, ""},
  };
  for (const Row &c : cases) {
    SCOPED_TRACE(c.pa1);
    const int r =
        recordOf(list, QLatin1String(c.pa1), QLatin1String(c.adversity), QStringLiteral("03"));
    ASSERT_GE(r, 0);
    EXPECT_EQ(DisciplineRowStyle(list, r).kind, c.colour);
    EXPECT_EQ(list.recordValue(r, QStringLiteral("Vincoli")).toString(), QLatin1String(c.limit));
  }
  // Rows with two substances and notes, none with three.
  EXPECT_TRUE(a.shape.secondSubstance);
  EXPECT_TRUE(a.shape.notes);
  EXPECT_FALSE(a.shape.thirdSubstance);
  EXPECT_EQ(list.recordValue(0, QStringLiteral("Regione")).toString(), QStringLiteral("Lombardia"));
  // The decoded names.
  const int r =
      recordOf(list, QStringLiteral("SA0026"), QStringLiteral("AC0003"), QStringLiteral("03"));
  EXPECT_EQ(list.recordValue(r, QStringLiteral("SostAtt1")).toString(),
            QStringLiteral("Lambda-cialotrina"));
}

TEST(DisciplineDemoArchive, ACoadjuvantWithoutUseOnTheCropIsNotRedAndMaizeHasThreeSubstances) {
  VEKTEST_REQUIRE_DEMO(archive);
  const Applied peach =
      apply(filterOf(QStringLiteral("CD0008"), {QStringLiteral("05")}), archive->connectionName());
  const int r = recordOf(peach.data->kDisc, QStringLiteral("SA0070"), QStringLiteral("AC0064"),
                         QStringLiteral("05"));
  ASSERT_GE(r, 0);
  EXPECT_TRUE(peach.data->kDisc.recordValue(r, QStringLiteral("ImpiegoAutorizPA1")).toBool());
  EXPECT_TRUE(DisciplineRowStyle(peach.data->kDisc, r).isNone());
  // Without the exception the substance has no use on peaches.
  DisciplineRuleRow row{QStringLiteral("05"),
                        QStringLiteral("CD0008"),
                        peach.data->kDisc.recordValue(r, QStringLiteral("ID_PV")).toInt(),
                        QStringLiteral("SA0070"),
                        QString(),
                        QString()};
  EXPECT_FALSE(anyRow(SubstanceUsesStatement(row.pa1, row.pa2, row.pa3, row.plantProductId),
                      archive->connectionName()));

  const Applied maize =
      apply(filterOf(QStringLiteral("CD0007"), {QStringLiteral("03")}), archive->connectionName());
  EXPECT_TRUE(maize.shape.thirdSubstance);
}

TEST(DisciplineDemoArchive, TheGroupCountsKeepOnlyTheChosenRegions) {
  VEKTEST_REQUIRE_DEMO(archive);
  DisciplineFilterState s = filterOf(QString(), {QStringLiteral("03")});
  s.cbSostAtt2_Disc = {QStringLiteral("SA0004"), QStringLiteral("Tebuconazolo")};
  s.cbSostAtt3_Disc = {QStringLiteral("SA0035"), QStringLiteral("Emamectina benzoato")};
  const Applied a = apply(s, archive->connectionName());
  const MemTable &groups = a.data->qTrattXGrpSa;
  ASSERT_GT(groups.recordCount(), 0);
  for (int r = 0; r < groups.recordCount(); ++r)
    EXPECT_EQ(groups.recordValue(r, QStringLiteral("COD_REGIONE")).toString(),
              QStringLiteral("03"));
  // The counts per substance do not look at substances 2 and 3.
  EXPECT_GT(a.data->qDiscNMaxTrattSa.recordCount(), 0);
}

TEST(DisciplineDemoArchive, ComparisonsMarkTheRegionsThatAdmitACombinationAndShadeTheOthers) {
  VEKTEST_REQUIRE_DEMO(archive);
  DisciplineFilterState s = filterOf(QStringLiteral("CD0001"), {QStringLiteral("03")});
  s.CodAvversitaDisc = QStringLiteral("AC0003");
  const Applied a = apply(s, archive->connectionName());
  const DisciplineComparisonView &view = a.data->comparison();
  // Every region, rules or not, by name.
  ASSERT_EQ(view.regions.size(), 20u);
  EXPECT_EQ(view.regions.front().sigla, QStringLiteral("ABR"));
  EXPECT_EQ(view.regions.front().caption, QStringLiteral("ABR 06/2025"));
  // Umbria has no rules for apples: light red on both pages.
  EXPECT_TRUE(view.noCrop.contains(QStringLiteral("UMB")));
  EXPECT_FALSE(view.noCrop.contains(QStringLiteral("LOM")));
  const GridStyle red =
      ComparisonRegionStyle(view, QStringLiteral("UMB"), ComparisonPage::ByAdversity);
  EXPECT_EQ(red.backgroundRgb, 0xFFB0B0u);
  EXPECT_EQ(ComparisonRegionStyle(view, QStringLiteral("UMB"), ComparisonPage::ByCrop), red);
  EXPECT_TRUE(ComparisonRegionStyle(view, QStringLiteral("LOM"), ComparisonPage::ByCrop).isNone());

  const MemTable &byAdversity = a.data->kColtAvv;
  ASSERT_GT(byAdversity.recordCount(), 0);
  bool alone = false, pair = false;
  for (int r = 0; r < byAdversity.recordCount(); ++r) {
    const QString pa1 = byAdversity.recordValue(r, QStringLiteral("CODICE_PA1")).toString();
    const QString pa2 = byAdversity.recordValue(r, QStringLiteral("CODICE_PA2")).toString();
    if (pa1 == QLatin1String("SA0026") && pa2.isEmpty()) {
      alone = true;
      EXPECT_EQ(byAdversity.recordValue(r, QStringLiteral("LOM")).toString(), QStringLiteral("X"));
      EXPECT_TRUE(byAdversity.recordValue(r, QStringLiteral("UMB")).toString().isEmpty());
      EXPECT_EQ(byAdversity.recordValue(r, QStringLiteral("SostAtt1")).toString(),
                QStringLiteral("Lambda-cialotrina"));
    }
    pair = pair || !pa2.isEmpty();
  }
  EXPECT_TRUE(alone);
  // Sorted by the substance names.
  for (int r = 1; r < byAdversity.recordCount(); ++r)
    EXPECT_LE(byAdversity.recordValue(r - 1, QStringLiteral("SostAtt1"))
                  .toString()
                  .compare(byAdversity.recordValue(r, QStringLiteral("SostAtt1")).toString(),
                           Qt::CaseInsensitive),
              0);
  EXPECT_GT(a.data->kColt.recordCount(), byAdversity.recordCount());
  // Apples are the archive's crop: no second table.
  EXPECT_FALSE(view.diverse);
  EXPECT_EQ(a.data->kColtVEK.recordCount(), 0);
}

TEST(DisciplineDemoArchive, AGreenhouseCropComparesEveryRuleCropOfItsPlantProduct) {
  VEKTEST_REQUIRE_DEMO(archive);
  const Applied a =
      apply(filterOf(QStringLiteral("CD0005"), {QStringLiteral("03")}), archive->connectionName());
  EXPECT_TRUE(a.data->comparison().diverse);
  EXPECT_FALSE(a.data->comparison().archiveCropName.isEmpty());
  // The tomato rules of the three rule crops, each combination once.
  EXPECT_GE(a.data->kColtVEK.recordCount(), a.data->kColt.recordCount());
  EXPECT_GT(a.data->kColt.recordCount(), 0);
}

TEST(DisciplineDemoArchive, TheConstraintsOfARowWithALimitOfEveryKind) {
  VEKTEST_REQUIRE_DEMO(archive);
  const Applied a =
      apply(filterOf(QStringLiteral("CD0001"), {QStringLiteral("03")}), archive->connectionName());
  MemTable &list = a.data->kDisc;
  list.moveTo(
      recordOf(list, QStringLiteral("SA0026"), QStringLiteral("AC0003"), QStringLiteral("03")));
  TVincoliDisc constraints(archive->connectionName());
  constraints.setContext(list);
  constraints.build();
  const QString html = constraints.html();
  const QStringList expected = {
      QStringLiteral("<b>Regione: Lombardia</b><br>"),
      QStringLiteral("<b>Sostanze Attive: Lambda-cialotrina</b><br>"),
      // combination, group of substances, adversity, group of adversities,
      // chemical group, type
      QStringLiteral(
          "<tr><td>3</td><td>Anno</td><td>Lambda-cialotrina</td><td>Massimo 1 intervento "
          "contro la carpocapsa</td></tr>"),
      QStringLiteral(
          "<tr><td>1</td><td>Anno</td><td>Lambda-cialotrina, deltametrina</td><td>Piretroidi "
          "complessivamente</td></tr>"),
      QStringLiteral(
          "<tr><td>4</td><td>Anno</td><td>Carpocapsa</td><td>Contro la carpocapsa</td></tr>"),
      QStringLiteral("<tr><td>6</td><td>Anno</td><td>Lepidotteri del melo</td><td>Lepidotteri "
                     "complessivamente</td></tr>"),
      QStringLiteral("<tr><td>8</td><td>Anno</td><td>Insetticida</td><td>Insetticidi "
                     "complessivamente</td></tr>"),
      QStringLiteral("<tr><td>1</td><td>Anno</td><td>Piretroidi e piretrine</td><td></td></tr>"),
      QStringLiteral("<tr><th>Scadenza Max</th><th>Dettaglio</th><th>Note</th></tr>"),
      QStringLiteral("<tr><td>31/03/2026</td><td>Lambda-cialotrina</td><td>Fino alla scadenza "
                     "dell'approvazione</td></tr>"),
  };
  for (const QString &line : expected)
    EXPECT_TRUE(constraints.Lines.contains(line)) << line.toStdString() << "\n"
                                                  << html.toStdString();
  EXPECT_EQ(constraints.windowHeight(), 200 + 50 * constraints.RowCount);
  EXPECT_EQ(constraints.RowCount, 7);

  // The copper row of the same rules lists its maximum dose.
  list.moveTo(
      recordOf(list, QStringLiteral("SA0011"), QStringLiteral("AC0001"), QStringLiteral("03")));
  TVincoliDisc copper(archive->connectionName());
  copper.setContext(list);
  copper.build();
  EXPECT_TRUE(copper.html().contains(
      QStringLiteral("<tr><td>4</td><td>kg/ha</td><td>Rame "
                     "ossicloruro</td><td></td><td></td><td>Rame metallo per anno</td></tr>")))
      << copper.html().toStdString();
}

TEST(DisciplineDemoArchive, EveryMarkOfTheComparisonTablesIsARuleOfThatRegion) {
  VEKTEST_REQUIRE_DEMO(archive);
  const QString connection = archive->connectionName();
  const Applied a = apply(filterOf(QStringLiteral("CD0005"), {QStringLiteral("03")}), connection);
  const int plantProduct = cropOf(QStringLiteral("CD0005"), connection).plantProductId;
  // The rules as combination and region: of the crop, and of every rule
  // crop of its plant product.
  const auto rulesOf = [&connection](const QString &where) {
    QSet<QString> rules;
    SqlQuery q(QStringLiteral("qRules"), nullptr, connection);
    q.setSql(
        {QStringLiteral("select distinct coalesce(d.CODICE_PA1, ''), coalesce(d.CODICE_PA2, ''), "
                        "coalesce(d.CODICE_PA3, ''), r.SIGLA from DISCIPLINARI d join REGIONI r on "
                        "r.COD_REGIONE = d.COD_REGIONE join COLTURE_DISC cd on cd.COD_COLT_DISC = "
                        "d.COD_COLT_DISC where ") +
         where});
    q.forEachRow([&rules](const QSqlQuery &r) {
      const QString codes = r.value(0).toString() + QLatin1Char('+') + r.value(1).toString() +
                            QLatin1Char('+') + r.value(2).toString();
      rules << codes + QLatin1Char('@') + r.value(3).toString();
      // The short match: the first substance alone, the first two.
      rules << QStringLiteral("1:") + r.value(0).toString() + QLatin1Char('@') +
                   r.value(3).toString();
      rules << QStringLiteral("2:") + r.value(0).toString() + QLatin1Char('+') +
                   r.value(1).toString() + QLatin1Char('@') + r.value(3).toString();
    });
    return rules;
  };
  const QSet<QString> ofCrop = rulesOf(QStringLiteral("d.COD_COLT_DISC = 'CD0005'"));
  const QSet<QString> ofPlant = rulesOf(QStringLiteral("cd.ID_PV = %1").arg(plantProduct));
  const std::vector<ComparisonRegion> &regions = a.data->comparison().regions;
  int marks = 0, shortOnly = 0;
  for (const auto &[table, full] :
       {std::pair{&a.data->kColt, true}, std::pair{&a.data->kColtVEK, false}}) {
    ASSERT_GT(table->recordCount(), 0);
    for (int r = 0; r < table->recordCount(); ++r) {
      const QString pa1 = table->recordValue(r, QStringLiteral("CODICE_PA1")).toString();
      const QString pa2 = table->recordValue(r, QStringLiteral("CODICE_PA2")).toString();
      const QString pa3 = table->recordValue(r, QStringLiteral("CODICE_PA3")).toString();
      for (const ComparisonRegion &region : regions) {
        const QString at = QLatin1Char('@') + region.sigla;
        const QString whole = pa1 + QLatin1Char('+') + pa2 + QLatin1Char('+') + pa3 + at;
        bool expected;
        if (full || !pa3.isEmpty())
          expected = (full ? ofCrop : ofPlant).contains(whole);
        else if (!pa2.isEmpty())
          expected = ofPlant.contains(QStringLiteral("2:") + pa1 + QLatin1Char('+') + pa2 + at);
        else
          expected = ofPlant.contains(QStringLiteral("1:") + pa1 + at);
        const bool marked = table->recordValue(r, region.sigla).toString() == QLatin1String("X");
        EXPECT_EQ(marked, expected) << (whole + (full ? " crop" : " plant")).toStdString();
        marks += marked;
        shortOnly += !full && marked && !ofPlant.contains(whole);
      }
    }
  }
  EXPECT_GT(marks, 0);
  // The short match marked a substance alone where a region admits it only
  // with a partner.
  EXPECT_GT(shortOnly, 0);
}

TEST(DisciplineDemoArchive, TheSaveQueryFlagSavesTheRuleStatementToDiscSqlAndStaysSet) {
  VEKTEST_REQUIRE_DEMO(archive);
  QStringList opened;
  SetShellOpenHandler([&](const QString &path) {
    opened << path;
    return true;
  });
  DisciplinePageData data(archive->connectionName());
  bool saveQuery = true;
  data.applyFilter(filterOf(QStringLiteral("CD0001"), {QStringLiteral("03")}),
                   cropOf(QStringLiteral("CD0001"), archive->connectionName()), saveQuery);
  SetShellOpenHandler({});
  EXPECT_TRUE(saveQuery);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/Disc.sql")));
  QFile saved(opened[0]);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(saved.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral(" and d.COD_COLT_DISC = 'CD0001'")));
  EXPECT_TRUE(text.contains(
      QStringLiteral("order by r.DECODIFICA, cd.DECODIFICA, ti.DECODIFICA, a.NOME_ITA")));
  saved.close();
  QFile::remove(opened[0]);
}

TEST(DisciplineDemoArchive, TheAdversitySearchChoosesTheOneAdversityOfTheCropWithThatName) {
  VEKTEST_REQUIRE_DEMO(archive);
  EXPECT_EQ(
      AdversityOfCropByNameStatement(QStringLiteral(" carpo'capsa "), QStringLiteral("CD0001")),
      (QStringList{QStringLiteral("select a.COD_AVV_COLT, a.NOME_ITA"),
                   QStringLiteral(" from AVVERSITA_PER_COLTURA a"),
                   QStringLiteral(" left join COLTURE_DISC cd on "),
                   QStringLiteral("   a.ID_PV = cd.ID_PV "), QStringLiteral(" where 1 = 1 "),
                   QStringLiteral(" and cd.COD_COLT_DISC = 'CD0001'"),
                   QStringLiteral(" and a.DISCIPLINARI = 'S' "),
                   QStringLiteral(" AND UPPER(a.NOME_ITA) = 'CARPO''CAPSA'"),
                   QStringLiteral(" order by a.NOME_ITA")}));
  const QString connection = archive->connectionName();
  const auto search = [&](const QString &text, const QString &crop) {
    return UniqueAdversity(text, AdversityOfCropByNameStatement(text, crop), connection);
  };
  const auto apples = search(QStringLiteral("carpocapsa"), QStringLiteral("CD0001"));
  ASSERT_TRUE(apples.has_value());
  EXPECT_EQ(apples->first, QStringLiteral("AC0003"));
  EXPECT_EQ(apples->second, QStringLiteral("Carpocapsa"));
  // Not an adversity of peaches; no text.
  EXPECT_FALSE(search(QStringLiteral("Carpocapsa"), QStringLiteral("CD0008")).has_value());
  EXPECT_FALSE(search(QString(), QStringLiteral("CD0001")).has_value());
  // The chosen kind of intervention narrows the search: the codling moth is
  // an adversity of defence, not of weeding.
  const auto ofKind = [&](const QString &kind) {
    return UniqueAdversity(QStringLiteral("Carpocapsa"),
                           AdversityOfCropByNameStatement(QStringLiteral("Carpocapsa"),
                                                          QStringLiteral("CD0001"), kind),
                           connection);
  };
  EXPECT_EQ(AdversityOfCropByNameStatement(QStringLiteral("x"), QStringLiteral("CD0001"),
                                           QStringLiteral("DIS"))[7],
            QStringLiteral(" and a.COD_TIPO_INT = 'DIS'"));
  EXPECT_TRUE(ofKind(QStringLiteral("DIF")).has_value());
  EXPECT_FALSE(ofKind(QStringLiteral("DIS")).has_value());
}
