// "Applica Filtro" on the active-substances page over the full-size
// archive, each case beside the best plain statement for the same rows: the
// filter composed, the substance list opened with its calculated fields,
// the list grid's rows ordered and its first screen of cells computed.
#include <QCoreApplication>
#include <cstdio>

#include "Common/GridData.h"
#include "harness/PairedHarness.h"
#include "substances/SubstanceListGrid.h"
#include "substances/SubstancePageData.h"

namespace {

struct SubstancesPage {
  explicit SubstancesPage(const QString &connection) : data(connection) {
    DefineSubstanceListColumns(grid);
    grid.setTable(&data.qPa);
  }

  QStringList apply(const SubstanceFilterState &state) {
    bool saveQuery = false;
    data.applyFilter(state, saveQuery);
    ShowFilterColumns(data.lastResult().columns, grid);
    bench::ComputeFirstScreen(grid);
    if (qEnvironmentVariableIsSet("VEK_BENCH_SHOW_SQL"))
      std::fprintf(stderr, "%s\n", qPrintable(data.qPa.sqlText()));
    return {};
  }

  SubstancePageData data;
  GridData grid;
};

const QStringList kListKey{"CODICE", "CODICE_MOA", "TIPO_IMP", "CARENZA"};

// The columns of the list, as the best statements select them.
const QString kColumns = QStringLiteral(
    "pa.CODICE, pa.DECODIFICA, pa.REVOCATO, GET_TIPI_PA(pa.CODICE) as Tipologia, "
    "GET_GRUPPICHIMICI_PA(pa.CODICE) as GruppoChimico, pa.BIOLOGICO, moa.CODICE as CODICE_MOA, "
    "gm.DESCRIZIONE as DECO_GRUPPO_MOA, case when pa.BIOLOGICO = 1 then 'Si' else '' end as Bio, "
    "case when pa.NO_ISCR_ALLEGATO_I = 1 then 2 when pa.ISCR_ALLEGATO_I = 1 then 1 else 0 end as "
    "RevisioneEu, case when coalesce(pa.SCORTE, 0) = 1 then 1 when coalesce(pa.REVOCATO, 0) = 1 "
    "then 2 else 0 end as Uso, pa.DATA_REVOCA_AUT, pa.SCADENZA_COMMERCIO, pa.DATA_ULTIMO_IMP, "
    "pa.SCORTE, pa.CODICE_UE, pa.CANDIDATA_SOST, pa.SCAD_ISCR_ALLEGATO_I, pa.SOST_BASE, "
    "pa.SOST_BASSO_RISCHIO, pa.CORROBORANTI");

const QString kMechanisms = QStringLiteral(
    " left join MOA_PER_PRINC_ATT mppa on mppa.COD_PA = pa.CODICE left join MOA moa on "
    "moa.COD_MOA = mppa.COD_MOA left join GRUPPI_MOA gm on gm.COD_GRUPPO_MOA = "
    "moa.COD_GRUPPO_MOA");

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  bench::BenchArchive &archive = bench::BenchArchive::instance();
  SubstancesPage page(archive.connectionName());
  std::vector<bench::PairedCase> cases;

  // A crop of the use tree: its substances on their deepest uses, with the
  // limits on the crop or on its limit parent.
  cases.push_back(
      {"substances",
       "crop-Melo",
       [&] {
         SubstanceFilterState state;
         state.cbFiltroProdVegePa = true;
         state.TvPa = {true, 107, QStringLiteral("Melo"), 4};
         return page.apply(state);
       },
       {{QStringLiteral("select distinct ") + kColumns +
             QStringLiteral(
                 ", 'Melo' as NOME_COLTURA, 'Melo' as NOME_DERRATA, 'Melo' as NOME_CONCIA, "
                 "'Melo' as NOME_ALTRO, i.TIPO_IMP, i.CARENZA, i.CARENZA_DIVERSA, "
                 "i.SCADENZA_IMP, case when l.LMR is null then lr.DET_ANA else l.DET_ANA end as "
                 "DetAna, case when l.LMR is null then lr.LMR else l.LMR end as Lmr"
                 " from PRODOTTI_VEGETALI pv join IMPIEGHI_PA i on i.ID_PV = pv.ID_PV and "
                 "i.IMPIEGO = 1 and coalesce(i.REVOCATO, 0) <> 1 join PRINCIPI_ATTIVI pa on "
                 "pa.CODICE = i.CODICE_PA left join LMR l on l.CODICE_PA = pa.CODICE and l.ID_PV "
                 "= 107 left join LMR lr on lr.CODICE_PA = pa.CODICE and lr.ID_PV = (select "
                 "ID_PADRE_LMR from PRODOTTI_VEGETALI where ID_PV = 107)") +
             kMechanisms +
             QStringLiteral(
                 " where pa.SCHEDA = 1 and pv.ID_PV in (select ID_PV from "
                 "GET_LISTA_PV_PADRE(107)) and coalesce(pv.LIVELLO, 0) = (select "
                 "max(coalesce(pv2.LIVELLO, 0)) from IMPIEGHI_PA i2 join PRODOTTI_VEGETALI pv2 on "
                 "pv2.ID_PV = i2.ID_PV where i2.IMPIEGO = 1 and i2.CODICE_PA = pa.CODICE and "
                 "i2.TIPO_IMP = i.TIPO_IMP and i2.ID_PV in (select ID_PV from "
                 "GET_LISTA_PV_PADRE(107)))"),
         kListKey}}});

  // A type: every substance of the type that has a sheet.
  cases.push_back(
      {"substances",
       "type-0001",
       [&] {
         SubstanceFilterState state;
         state.cbTipologiaPa = {QStringLiteral("0001"), QStringLiteral("Tipo")};
         return page.apply(state);
       },
       {{QStringLiteral("select distinct ") + kColumns +
             QStringLiteral(
                 ", '' as NOME_COLTURA, '' as NOME_DERRATA, '' as NOME_CONCIA, '' as "
                 "NOME_ALTRO, 0 as CARENZA, 0 as CARENZA_DIVERSA, null as SCADENZA_IMP, 0 as "
                 "DetAna, 0.0 as LMR, '' as TIPO_IMP from TIPI_PER_PA tp join PRINCIPI_ATTIVI pa "
                 "on pa.CODICE = tp.COD_PA") +
             kMechanisms + QStringLiteral(" where pa.SCHEDA = 1 and tp.COD_TIPO = '0001'"),
         kListKey}}});
  // The keys of the listed rows, read outside the timing.
  for (bench::PairedCase &c : cases)
    c.keys = [&page] { return bench::RowKeys(page.data.qPa, kListKey); };
  return bench::RunPairedCases(cases);
}
