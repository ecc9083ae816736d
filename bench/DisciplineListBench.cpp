// "Applica Filtro" on the discipline page over the full-size archive, in
// its two halves, each beside the plain statements that compute the same
// thing:
//   <case>-list: the rule list kDisc with its per-row rules (uses,
//     coadjuvants, treatment limits) and the first screen of its grid,
//     beside one statement that gives the rows with the same rules;
//   <case>-counts: both treatment-count lists and the comparison tables
//     (with the regions that have no rule), and the first screen of their
//     grids, beside the statements of the counts and of the comparisons.
#include <QCoreApplication>
#include <cstdio>
#include <tuple>

#include "Common/GridData.h"
#include "Common/SqlQuery.h"
#include "disciplines/DisciplineComparison.h"
#include "disciplines/DisciplineFilterComposer.h"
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

  // The list half of the apply: the rule list with its per-row rules.
  void applyList(const DisciplineFilterState &state) {
    data.loadList(composer.compose(state));
    bench::ComputeFirstScreen(list);
  }

  // The other half: the counts and the comparison tables.
  void applyCounts(const DisciplineFilterState &state, const DisciplineCrop &crop) {
    data.loadCountsAndComparisons(state, crop, composer.compose(state));
    for (auto [grid, table, page] :
         {std::tuple{&byAdversity, &data.kColtAvv, ComparisonPage::ByAdversity},
          std::tuple{&byCrop, &data.kColt, ComparisonPage::ByCrop}}) {
      grid->setTable(nullptr);
      DefineComparisonColumns(*grid, QStringLiteral("dbgConfronto"), data.comparison(), page);
      grid->setTable(table);
    }
    for (GridData *grid : {&counts, &groups, &byAdversity, &byCrop})
      bench::ComputeFirstScreen(*grid);
  }

  QStringList listKeys() const { return bench::RowKeys(data.kDisc, kListKey); }

  QStringList countKeys() const {
    QStringList keys;
    for (const QString &k : bench::RowKeys(data.qDiscNMaxTrattSa, kCountKey))
      keys << QStringLiteral("C|") + k;
    for (const QString &k : bench::RowKeys(data.qTrattXGrpSa, kGroupKey))
      keys << QStringLiteral("G|") + k;
    comparisonKeys(data.kColtAvv, QStringLiteral("A"), keys);
    comparisonKeys(data.kColt, QStringLiteral("K"), keys);
    for (const QString &sigla : data.comparison().noAdversity)
      keys << QStringLiteral("NA|") + sigla;
    for (const QString &sigla : data.comparison().noCrop) keys << QStringLiteral("NK|") + sigla;
    return keys;
  }

  // A comparison table's combinations, and each region cell marked "X".
  static void comparisonKeys(const MemTable &table, const QString &prefix, QStringList &keys) {
    for (int r = 0; r < table.recordCount(); ++r) {
      const QString combination =
          QStringList{table.recordValue(r, 0).toString(), table.recordValue(r, 1).toString(),
                      table.recordValue(r, 2).toString()}
              .join(QLatin1Char('|'));
      keys << prefix + QStringLiteral("|") + combination;
      for (int f = kComparisonRegionField; f < table.fieldCount(); ++f)
        if (table.recordValue(r, f).toString() == QLatin1String("X"))
          keys << prefix + QStringLiteral("X|") + combination + QStringLiteral("|") +
                      table.field(f)->fieldName();
    }
  }

  static inline const QStringList kListKey{
      "COD_REGIONE",   "COD_AVV_COLT",      "CODICE_PA1",         "CODICE_PA2",       "CODICE_PA3",
      "NUM_MAX_TRATT", "ImpiegoAutorizPA1", "ImpiegoRevocatoPA1", "ImpiegoScortePA1", "Vincoli"};
  static inline const QStringList kCountKey{"COD_REGIONE", "CODICE_PA1", "CODICE_PA2", "CODICE_PA3",
                                            "NUM_MAX_TRATT"};
  static inline const QStringList kGroupKey{"COD_REGIONE", "ID_GRUPPO_SA_DISC", "NUM_MAX_TRATT"};

  DisciplineFilterComposer composer;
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

// A partner substance of a rule row matched in a limit row: the same code,
// or blank in both.
QString samePartner(const QString &column) {
  return QStringLiteral(
             "(case when coalesce(trim(ru.%1), '') = '' then coalesce(trim(x.%1), '') = '' else "
             "x.%1 = ru.%1 end)")
      .arg(column);
}

// The rule list of a crop (and an adversity) over the regions, with the
// rules of each row: a row whose first substance is not a coadjuvant is
// authorised when one of its substances has an authorised use on the crop
// or a parent of it, revoked and "scorte" when every such use is; its
// limit is the text of the positive limits of its exact combination, in key
// order (every row has the crop, so the limits of that crop).
bench::BestStatement listBest(const QString &crop, int plantProductId, const QString &adversity,
                              const QString &regions) {
  const QString periodText = QStringLiteral(
      "case when x.MAX_TRATT_PER = 'A' collate binary then 'Anno' when x.MAX_TRATT_PER = 'C' "
      "collate binary then 'Ciclo' when x.MAX_TRATT_PER = 'T' collate binary then 'Taglio' when "
      "x.MAX_TRATT_PER = 'S' collate binary then 'Stagione' when x.MAX_TRATT_PER = 'L' collate "
      "binary then 'Ciclo lungo' when x.MAX_TRATT_PER = 'N' collate binary then 'Ogni 3 anni' "
      "when x.MAX_TRATT_PER = 'B' collate binary then 'Ogni 2 anni' else '' end");
  QString sql =
      QStringLiteral(
          "with ru as materialized (select d.ID_DISCIPLINARE as rid, d.COD_REGIONE, "
          "d.COD_COLT_DISC, a.COD_AVV_COLT, d.CODICE_PA1, d.CODICE_PA2, d.CODICE_PA3, "
          "d.NUM_MAX_TRATT, r.DECODIFICA as DecoRegione, cd.DECODIFICA as DecoColtura, "
          "ti.DECODIFICA as DecoTipo, a.NOME_ITA, pa1.DECODIFICA as DecoPa1, pa1.REVOCATO, "
          "pa1.SCORTE, pa2.DECODIFICA as DecoPa2, pa3.DECODIFICA as DecoPa3, d.NOTE, cd.ID_PV "
          "from DISCIPLINARI d left join REGIONI r on r.COD_REGIONE = d.COD_REGIONE left join "
          "COLTURE_DISC cd on cd.COD_COLT_DISC = d.COD_COLT_DISC left join AVVERSITA_PER_COLTURA "
          "a on a.COD_AVV_COLT = d.COD_AVVERSITA left join TIPI_INT ti on ti.COD_TIPO_INT = "
          "a.COD_TIPO_INT left join PRINCIPI_ATTIVI pa1 on pa1.CODICE = d.CODICE_PA1 left join "
          "PRINCIPI_ATTIVI pa2 on pa2.CODICE = d.CODICE_PA2 left join PRINCIPI_ATTIVI pa3 on "
          "pa3.CODICE = d.CODICE_PA3 where d.COD_COLT_DISC = '%1' and d.COD_REGIONE in (%2)")
          .arg(crop, regions);
  if (!adversity.isEmpty()) sql += QStringLiteral(" and d.COD_AVVERSITA = '%1'").arg(adversity);
  sql += QStringLiteral(
             "), "
             "look as materialized (select rid, ID_PV, CODICE_PA1, CODICE_PA2, CODICE_PA3 from ru "
             "where coalesce(trim(CODICE_PA1), '') <> '' and CODICE_PA1 not in (select COD_PA "
             "from TIPI_PER_PA where COD_TIPO = '0013')), "
             "line as materialized (select ID_PV as pv from GET_LISTA_PV_PADRE(%1) where %1 > 0), "
             "found as materialized (select l.rid, min(coalesce(i.REVOCATO, 0) <> 0) as rv, "
             "min(coalesce(i.CARENZA_DIVERSA, 0) <> 0) as od from look l join IMPIEGHI_PA i on "
             "i.CODICE_PA in (l.CODICE_PA1, l.CODICE_PA2, l.CODICE_PA3) and i.IMPIEGO = 1 and "
             "i.ID_PV in (select pv from line) where l.ID_PV = %1 group by l.rid) "
             "select ru.*, case when ru.rid in (select rid from look) and not exists (select 1 "
             "from found f where f.rid = ru.rid) then 'false' else 'true' end as "
             "ImpiegoAutorizPA1, case when (select rv from found f where f.rid = ru.rid) then "
             "'true' else 'false' end as ImpiegoRevocatoPA1, case when (select od from found f "
             "where f.rid = ru.rid) then 'true' else 'false' end as ImpiegoScortePA1, "
             "coalesce((select group_concat(t, ', ') from (select "
             "x.NUM_MAX_TRATT || ' ' || %2 as t from DISC_N_MAX_TRATT_X_SA x where "
             "x.COD_REGIONE = ru.COD_REGIONE and x.CODICE_PA1 = ru.CODICE_PA1 and "
             "x.COD_COLT_DISC = '%5' and %3 and %4 and x.NUM_MAX_TRATT > 0 order by x.ID)), '') as "
             "Vincoli from ru")
             .arg(QString::number(plantProductId), periodText,
                  samePartner(QStringLiteral("CODICE_PA2")),
                  samePartner(QStringLiteral("CODICE_PA3")), crop);
  return {sql, DisciplinesPage::kListKey};
}

// The statements of the two counts and of the comparisons for a crop (and
// an adversity) over the regions: the counts as the page composes them
// (their columns and order are what the grids show), the comparisons' rows
// with the names of their substances, their regions with a rule and the
// regions without one.
std::vector<bench::BestStatement> countsBest(const DisciplineFilterState &state,
                                             const QString &crop, const QString &adversity) {
  const DisciplineFilterResult composed = DisciplineFilterComposer().compose(state);
  const QString counts = composed.treatmentCounts.join(QLatin1Char('\n')) +
                         QStringLiteral("\norder by r.DECODIFICA, cd.DECODIFICA, d.ID");
  const QString groups = composed.groupTreatmentCounts.join(QLatin1Char('\n')) +
                         QStringLiteral(
                             "\norder by r.DECODIFICA, cd.DECODIFICA, d.ID_GRUPPO_SA_DISC, "
                             "d.NUM_MAX_TRATT, d.ANNO");
  // Without an adversity the comparison by adversity has no rule: every
  // region lacks one.
  const QString byAdversity =
      QStringLiteral("d.COD_COLT_DISC = '%1' and d.COD_AVVERSITA = %2")
          .arg(crop, adversity.isEmpty() ? QStringLiteral("null")
                                         : QStringLiteral("'%1'").arg(adversity));
  const QString byCrop = QStringLiteral("d.COD_COLT_DISC = '%1'").arg(crop);
  std::vector<bench::BestStatement> statements{
      {counts,
       {"COD_REGIONE", "CODICE_PA1", "CODICE_PA2", "CODICE_PA3", "NUM_MAX_TRATT"},
       QStringLiteral("C|")},
      {groups, {"COD_REGIONE", "ID_GRUPPO_SA_DISC", "NUM_MAX_TRATT"}, QStringLiteral("G|")}};
  for (const auto &[prefix, condition] :
       {std::pair{QStringLiteral("A"), byAdversity}, std::pair{QStringLiteral("K"), byCrop}}) {
    statements.push_back({QStringLiteral("select distinct d.CODICE_PA1, d.CODICE_PA2, "
                                         "d.CODICE_PA3, pa1.DECODIFICA, pa2.DECODIFICA, "
                                         "pa3.DECODIFICA from DISCIPLINARI d left join "
                                         "PRINCIPI_ATTIVI pa1 on pa1.CODICE = d.CODICE_PA1 left "
                                         "join PRINCIPI_ATTIVI pa2 on pa2.CODICE = d.CODICE_PA2 "
                                         "left join PRINCIPI_ATTIVI pa3 on pa3.CODICE = "
                                         "d.CODICE_PA3 where ") +
                              condition,
                          {"CODICE_PA1", "CODICE_PA2", "CODICE_PA3"},
                          prefix + QStringLiteral("|")});
    statements.push_back(
        {QStringLiteral("select distinct d.CODICE_PA1, d.CODICE_PA2, d.CODICE_PA3, trim(r.SIGLA) "
                        "as SIGLA from DISCIPLINARI d join REGIONI r on r.COD_REGIONE = "
                        "d.COD_REGIONE where trim(r.SIGLA) <> '' and (coalesce(trim(d.CODICE_PA1), "
                        "'') <> '' or coalesce(trim(d.CODICE_PA2), '') <> '' or "
                        "coalesce(trim(d.CODICE_PA3), '') <> '') and ") +
             condition,
         {"CODICE_PA1", "CODICE_PA2", "CODICE_PA3", "SIGLA"},
         prefix + QStringLiteral("X|")});
    statements.push_back(
        {QStringLiteral("select distinct trim(r.SIGLA) as SIGLA from REGIONI r where "
                        "r.COD_REGIONE not in (select d.COD_REGIONE from DISCIPLINARI d where ") +
             condition + QStringLiteral(")"),
         {"SIGLA"},
         prefix == QLatin1String("A") ? QStringLiteral("NA|") : QStringLiteral("NK|")});
  }
  return statements;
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
  const QString regionList = quoted.join(QLatin1Char(','));
  const DisciplineCrop chosen = cropOf(crop, connection);

  DisciplineFilterState allRegions;
  allRegions.cbColtura_Disc = {crop, crop};
  allRegions.cbTutteReg = true;
  allRegions.regionCodes = codes;
  DisciplineFilterState withAdversity = allRegions;
  withAdversity.CodAvversitaDisc = adversity;
  withAdversity.edAvversitaDisc = adversity;

  std::vector<bench::PairedCase> cases;
  for (const auto &[name, state, adversityCode] :
       {std::tuple{QStringLiteral("crop-all-regions"), allRegions, QString()},
        std::tuple{QStringLiteral("crop-adversity-all-regions"), withAdversity, adversity}}) {
    cases.push_back({"disciplines",
                     name + QStringLiteral("-list"),
                     [&page, state] {
                       page.applyList(state);
                       return QStringList();
                     },
                     {listBest(crop, chosen.plantProductId, adversityCode, regionList)},
                     [&page] { return page.listKeys(); }});
    cases.push_back({"disciplines", name + QStringLiteral("-counts"),
                     [&page, state, chosen] {
                       page.applyCounts(state, chosen);
                       return QStringList();
                     },
                     countsBest(state, crop, adversityCode), [&page] { return page.countKeys(); }});
  }
  if (qEnvironmentVariableIsSet("VEK_BENCH_SHOW_SQL"))
    for (const bench::PairedCase &c : cases)
      for (const bench::BestStatement &best : c.best)
        std::fprintf(stderr, "%s: %s\n;\n", qPrintable(c.name), qPrintable(best.sql));
  return bench::RunPairedCases(cases);
}
