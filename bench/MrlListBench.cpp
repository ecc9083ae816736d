// "Applica Filtro" on the MRL page over the full-size archive, each case
// beside the best plain statement for the same rows: the filter composed,
// the limit list opened with the uses of its substances, the list grid's
// rows ordered and its first screen of cells (with their calculated fields)
// computed.
#include <QCoreApplication>
#include <cstdio>

#include "Common/GridData.h"
#include "harness/PairedHarness.h"
#include "mrl/LimitListGrid.h"
#include "mrl/LimitPageData.h"

namespace {

struct LimitsPage {
  explicit LimitsPage(const QString &connection) : data(connection) {
    DefineLimitListColumns(grid);
    grid.setTable(&data.qLmr);
  }

  QStringList apply(const LimitFilterState &state) {
    bool saveQuery = false;
    data.applyFilter(state, saveQuery);
    bench::ComputeFirstScreen(grid);
    if (qEnvironmentVariableIsSet("VEK_BENCH_SHOW_SQL"))
      std::fprintf(stderr, "%s\n", qPrintable(data.qLmr.sqlText()));
    return {};
  }

  static inline const QStringList kListKey{"CODICE_PA", "ID_PV", "CODICE_MOA"};
  LimitPageData data;
  GridData grid;
};

// The best plain statement for the rows of a condition on the limits: the
// columns the list reads and the substance's name, in the order the grid
// shows them (by substance name), the MoA codes of each substance read
// once. The list computes its calculated fields (the uses of each row
// walked up the plant tree, the regulations, types and chemical groups)
// only for the rows on screen and for a column it is sorted by, so the
// statement computes none of them either; a statement that computed them
// all for the 89.284 rows of "Ortaggi" took 1,7 s. The uses are checked by
// the tests on the demo archive, not here.
QString bestStatement(const QString &limitCondition) {
  return QStringLiteral(
             "with m as materialized (select distinct mppa.COD_PA, moa.CODICE, gm.DESCRIZIONE "
             "from MOA_PER_PRINC_ATT mppa left join MOA moa on mppa.COD_MOA = moa.COD_MOA left "
             "join GRUPPI_MOA gm on gm.COD_GRUPPO_MOA = moa.COD_GRUPPO_MOA) "
             "select L.CODICE_PA, PV.CODICE as CODICE_PV, L.LMR, coalesce(L.DET_ANA, 0) as "
             "DET_ANA, L.PROVV_A, L.PROVV_B, L.IMPIEGO_ITALIA, L.LMR2, L.ID_NORM_LMR, L.ID_PV, "
             "coalesce(L.DET_ANA2, 0) as DET_ANA2, PV.DECO_ITA as ProdottoVegetale, m.CODICE as "
             "CODICE_MOA, m.DESCRIZIONE as DECO_GRUPPO_MOA, L.LMR_FUTURO, L.LMR_PREC, "
             "L.DATA_FUTURO, L.DATA_PREC, L.ID_NORM_LMR_PREC, L.ID_NORM_LMR_FUTURO, L.LOD_PREC, "
             "L.LOD_FUTURO, L.ARTICOLO_2, pa.DECODIFICA as DecoPA from LMR L join "
             "PRODOTTI_VEGETALI PV on PV.ID_PV = L.ID_PV join PRINCIPI_ATTIVI pa on pa.CODICE = "
             "L.CODICE_PA left join m on m.COD_PA = L.CODICE_PA where PV.RICERCA = 1 and ") +
         limitCondition + QStringLiteral(" order by pa.DECODIFICA, L.CODICE_PA, PV.CODICE");
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  bench::BenchArchive &archive = bench::BenchArchive::instance();
  LimitsPage page(archive.connectionName());
  const QStringList key = LimitsPage::kListKey;
  std::vector<bench::PairedCase> cases;

  // One substance: its limits on every plant product of the MRL pages.
  cases.push_back({"mrl",
                   "substance-SA0005",
                   [&] {
                     LimitFilterState state;
                     state.cbPrincAtt_Lmr = {QStringLiteral("SA0005"), QStringLiteral("Sostanza")};
                     return page.apply(state);
                   },
                   {{bestStatement(QStringLiteral("L.CODICE_PA = 'SA0005'")), key}}});

  // A level-1 node of the tree, the widest list the filter allows: every
  // limit on the vegetables and on the products below them.
  cases.push_back(
      {"mrl",
       "node-Ortaggi",
       [&] {
         LimitFilterState state;
         state.cbFiltroProdVegeLmr = true;
         state.TvLmr = {true, 2, QStringLiteral("Ortaggi freschi o congelati"), 1};
         return page.apply(state);
       },
       {{bestStatement(QStringLiteral("L.ID_PV in (select ID_PV from GET_LISTA_PV_FIGLI(2))")),
         key}}});
  // The keys of the listed rows, read outside the timing.
  for (bench::PairedCase &c : cases)
    c.keys = [&page] { return bench::RowKeys(page.data.qLmr, LimitsPage::kListKey); };
  return bench::RunPairedCases(cases);
}
