// "Applica Filtro" on the discipline page over the full-size archive: the
// filter composed, the rule list kDisc built with its per-row rules (uses,
// coadjuvants, treatment limits), both treatment-count lists, the three
// comparison tables, and the first screen of the list and count grids and
// of both comparison grids; beside the plain statements for the rows of
// the list and of the two counts.
#include <QCoreApplication>
#include <cstdio>

#include "Common/GridData.h"
#include "Common/SqlQuery.h"
#include "disciplines/DisciplineListGrid.h"
#include "disciplines/DisciplinePageData.h"
#include "harness/PairedHarness.h"

namespace {

struct DisciplinesPage {
  explicit DisciplinesPage(const QString &connection) : data(connection) {
    DefineDisciplineListColumns(list);
    list.setTable(&data.kDisc);
    DefineTreatmentCountColumns(counts);
    counts.setTable(&data.qDiscNMaxTrattSa);
    DefineGroupCountColumns(groups);
    groups.setTable(&data.qTrattXGrpSa);
  }

  QStringList apply(const DisciplineFilterState &state, const DisciplineCrop &crop) {
    bool saveQuery = false;
    data.applyFilter(state, crop, saveQuery);
    for (auto [grid, table, page] :
         {std::tuple{&byAdversity, &data.kColtAvv, ComparisonPage::ByAdversity},
          std::tuple{&byCrop, &data.kColt, ComparisonPage::ByCrop}}) {
      grid->setTable(nullptr);
      DefineComparisonColumns(*grid, QStringLiteral("dbgConfronto"), data.comparison(), page);
      grid->setTable(table);
    }
    for (GridData *grid : {&list, &counts, &groups, &byAdversity, &byCrop})
      bench::ComputeFirstScreen(*grid);
    return {};
  }

  QStringList keys() const {
    QStringList keys;
    for (const QString &k : bench::RowKeys(data.kDisc, kListKey)) keys << QStringLiteral("L|") + k;
    for (const QString &k : bench::RowKeys(data.qDiscNMaxTrattSa, kCountKey))
      keys << QStringLiteral("C|") + k;
    for (const QString &k : bench::RowKeys(data.qTrattXGrpSa, kGroupKey))
      keys << QStringLiteral("G|") + k;
    return keys;
  }

  static inline const QStringList kListKey{"COD_REGIONE", "COD_AVV_COLT", "CODICE_PA1",
                                           "CODICE_PA2",  "CODICE_PA3",   "NUM_MAX_TRATT"};
  static inline const QStringList kCountKey{"COD_REGIONE", "CODICE_PA1", "CODICE_PA2", "CODICE_PA3",
                                            "NUM_MAX_TRATT"};
  static inline const QStringList kGroupKey{"COD_REGIONE", "ID_GRUPPO_SA_DISC", "NUM_MAX_TRATT"};

  DisciplinePageData data;
  GridData list, counts, groups, byAdversity, byCrop;
};

DisciplineCrop cropOf(const QString &code, const QString &connection) {
  SqlQuery q(QStringLiteral("qCrop"), nullptr, connection);
  q.setSql({QStringLiteral(
                "select DIVERSA, CODICE_PV, ID_PV from COLTURE_DISC where COD_COLT_DISC = '") +
            code + QStringLiteral("'")});
  q.open();
  if (q.isEmpty()) return {};
  return {code, code, q.recordValue(0, 0).toBool(), q.recordValue(0, 1).toString(),
          q.recordValue(0, 2).toInt()};
}

QString scalar(const QString &sql, const QString &connection) {
  SqlQuery q(QStringLiteral("qScalar"), nullptr, connection);
  q.setSql({sql});
  q.open();
  return q.isEmpty() ? QString() : q.recordValue(0, 0).toString();
}

// The plain statements of the list and the two counts for a crop (and an
// adversity) over the regions.
std::vector<bench::BestStatement> best(const QString &crop, const QString &adversity,
                                       const QString &regions) {
  const QString rules =
      QStringLiteral(
          "select d.COD_REGIONE, a.COD_AVV_COLT, d.CODICE_PA1, d.CODICE_PA2, d.CODICE_PA3, "
          "d.NUM_MAX_TRATT, r.DECODIFICA, cd.DECODIFICA, ti.DECODIFICA, a.NOME_ITA, "
          "pa1.DECODIFICA, "
          "pa1.REVOCATO, pa1.SCORTE, pa2.DECODIFICA, pa3.DECODIFICA, d.NOTE, cd.ID_PV from "
          "DISCIPLINARI d left join REGIONI r on r.COD_REGIONE = d.COD_REGIONE left join "
          "COLTURE_DISC cd on cd.COD_COLT_DISC = d.COD_COLT_DISC left join AVVERSITA_PER_COLTURA a "
          "on a.COD_AVV_COLT = d.COD_AVVERSITA left join TIPI_INT ti on ti.COD_TIPO_INT = "
          "a.COD_TIPO_INT left join PRINCIPI_ATTIVI pa1 on pa1.CODICE = d.CODICE_PA1 left join "
          "PRINCIPI_ATTIVI pa2 on pa2.CODICE = d.CODICE_PA2 left join PRINCIPI_ATTIVI pa3 on "
          "pa3.CODICE = d.CODICE_PA3 where d.COD_COLT_DISC = '%1' and d.COD_REGIONE in (%2)")
          .arg(crop, regions) +
      (adversity.isEmpty() ? QString()
                           : QStringLiteral(" and d.COD_AVVERSITA = '%1'").arg(adversity));
  const QString counts =
      QStringLiteral(
          "select COD_REGIONE, CODICE_PA1, CODICE_PA2, CODICE_PA3, NUM_MAX_TRATT from "
          "DISC_N_MAX_TRATT_X_SA where COD_COLT_DISC = '%1' and COD_REGIONE in (%2)")
          .arg(crop, regions);
  const QString groups =
      QStringLiteral(
          "select distinct d.COD_REGIONE, d.ID_GRUPPO_SA_DISC, d.NUM_MAX_TRATT, d.MAX_TRATT_PER, "
          "cast(d.NOTE as varchar(255)), d.ANNO, d.COD_COLT_DISC from DISC_N_MAX_TRATT_X_GRUPPO_SA "
          "d where d.COD_COLT_DISC = '%1' and d.COD_REGIONE in (%2)")
          .arg(crop, regions);
  return {
      {rules,
       {"COD_REGIONE", "COD_AVV_COLT", "CODICE_PA1", "CODICE_PA2", "CODICE_PA3", "NUM_MAX_TRATT"},
       QStringLiteral("L|")},
      {counts,
       {"COD_REGIONE", "CODICE_PA1", "CODICE_PA2", "CODICE_PA3", "NUM_MAX_TRATT"},
       QStringLiteral("C|")},
      {groups, {"COD_REGIONE", "ID_GRUPPO_SA_DISC", "NUM_MAX_TRATT"}, QStringLiteral("G|")}};
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  bench::BenchArchive &archive = bench::BenchArchive::instance();
  const QString connection = archive.connectionName();
  DisciplinesPage page(connection);

  // The rule crop with the most rules, and its most ruled adversity.
  const QString crop =
      scalar(QStringLiteral("select COD_COLT_DISC from DISCIPLINARI group by "
                            "COD_COLT_DISC order by count(*) desc, COD_COLT_DISC limit 1"),
             connection);
  const QString adversity =
      scalar(QStringLiteral("select COD_AVVERSITA from DISCIPLINARI where "
                            "COD_COLT_DISC = '%1' group by COD_AVVERSITA order by "
                            "count(*) desc, COD_AVVERSITA limit 1")
                 .arg(crop),
             connection);
  QStringList codes, quoted;
  SqlQuery regions(QStringLiteral("qRegions"), nullptr, connection);
  regions.setSql({QStringLiteral("select COD_REGIONE from REGIONI order by DECODIFICA")});
  regions.open();
  for (int r = 0; r < regions.recordCount(); ++r) {
    codes << regions.recordValue(r, 0).toString();
    quoted << QStringLiteral("'") + codes.last() + QStringLiteral("'");
  }
  const DisciplineCrop chosen = cropOf(crop, connection);

  std::vector<bench::PairedCase> cases;
  cases.push_back({"disciplines", "crop-all-regions",
                   [&] {
                     DisciplineFilterState state;
                     state.cbColtura_Disc = {crop, crop};
                     state.cbTutteReg = true;
                     state.regionCodes = codes;
                     return page.apply(state, chosen);
                   },
                   best(crop, QString(), quoted.join(QLatin1Char(',')))});
  cases.push_back({"disciplines", "crop-adversity-all-regions",
                   [&] {
                     DisciplineFilterState state;
                     state.cbColtura_Disc = {crop, crop};
                     state.CodAvversitaDisc = adversity;
                     state.edAvversitaDisc = adversity;
                     state.cbTutteReg = true;
                     state.regionCodes = codes;
                     return page.apply(state, chosen);
                   },
                   best(crop, adversity, quoted.join(QLatin1Char(',')))});
  for (bench::PairedCase &c : cases) c.keys = [&page] { return page.keys(); };
  return bench::RunPairedCases(cases);
}
