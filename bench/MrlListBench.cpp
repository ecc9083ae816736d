// "Applica Filtro" on the MRL page over the full-size archive, each case
// beside the best plain statement for the same rows: the filter composed,
// the limit list opened with its calculated fields and the uses of its rows,
// the list grid's rows ordered and its first screen of cells computed.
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

  static inline const QStringList kListKey{"CODICE_PA", "ID_PV", "CODICE_MOA", "TipoImpiego",
                                           "ImpiegoAutorizzato"};
  LimitPageData data;
  GridData grid;
};

// The best plain statement for the rows of a condition on the limits: the
// uses of every plant product walked up the tree once, the letters of
// each substance on each plant product in the order of the use table's
// key, the types and chemical groups once per substance.
QString bestStatement(const QString &limitCondition) {
  return QStringLiteral("with recursive sel as (select L.CODICE_PA, L.ID_PV from LMR L where ") +
         limitCondition +
         QStringLiteral(
             "), pvs as (select distinct ID_PV from sel), "
             "anc(pv, a) as (select ID_PV, ID_PV from pvs union select anc.pv, p.ID_PADRE from "
             "anc join PRODOTTI_VEGETALI p on p.ID_PV = anc.a where p.ID_PADRE is not null and "
             "p.ID_PADRE <> 0), "
             "uses as (select anc.pv, i.CODICE_PA, i.ID_IMPIEGO_PA as k, i.TIPO_IMP, i.IMPIEGO, "
             "i.REVOCATO from anc join IMPIEGHI_PA i on i.ID_PV = anc.a where i.CODICE_PA in "
             "(select CODICE_PA from sel)), "
             "auth as (select distinct pv, CODICE_PA from uses where IMPIEGO = 1 and "
             "coalesce(REVOCATO, 0) <> 1), "
             "letters as (select pv, CODICE_PA, group_concat(l, ',') as TipoImpiego from (select "
             "pv, CODICE_PA, case upper(TIPO_IMP) when 'O' then 'S' else upper(TIPO_IMP) end as "
             "l, min(k) as k from uses where TIPO_IMP in ('C', 'D', 'O', 'T') and "
             "coalesce(IMPIEGO, 1) = 1 and coalesce(REVOCATO, 0) = 0 group by 1, 2, 3 order by "
             "1, 2, 4) group by 1, 2), "
             "types as (select COD_PA, group_concat(d, ', ') as Tipologia from (select distinct "
             "tp.COD_PA, trim(t.DECODIFICA) as d from TIPI_PER_PA tp join TIPOLOGIE t on "
             "t.COD_TIPO = tp.COD_TIPO order by 1, 2) group by 1), "
             "groups as (select COD_PA, group_concat(d, ', ') as GruppoChimico from (select "
             "distinct gp.COD_PA, trim(g.DECODIFICA) as d from GRUPPICHIMICI_PER_PA gp join "
             "GRUPPICHIMICI g on g.COD_GRUPPOCHIMICO = gp.COD_GRUPPOCHIMICO order by 1, 2) group "
             "by 1), "
             "moas as (select distinct mppa.COD_PA, moa.CODICE, gm.DESCRIZIONE from "
             "MOA_PER_PRINC_ATT mppa left join MOA moa on moa.COD_MOA = mppa.COD_MOA left join "
             "GRUPPI_MOA gm on gm.COD_GRUPPO_MOA = moa.COD_GRUPPO_MOA) "
             "select L.CODICE_PA, PV.CODICE as CODICE_PV, L.LMR, L.DET_ANA, L.PROVV_A, L.PROVV_B, "
             "L.IMPIEGO_ITALIA, L.LMR2, L.ID_NORM_LMR, L.ID_PV, L.DET_ANA2, N.DESCRIZIONE as "
             "RiferimentoNormativo, N.NOMEFILE as FilePDF, N2.NOMEFILE as FilePDFPrec, "
             "N3.NOMEFILE as FilePDFFuturo, case when auth.pv is null then 'false' else "
             "'true' end as ImpiegoAutorizzato, "
             "types.Tipologia, groups.GruppoChimico, pa.BIOLOGICO, pa.CODICE_UE, case when "
             "pa.NO_ISCR_ALLEGATO_I = 1 then 2 when pa.ISCR_ALLEGATO_I = 1 then 1 else 0 end as "
             "RevisioneEu, PV.DECO_ITA as ProdottoVegetale, PV.DECO_ENG, PV.NOME_SCIENTIFICO, "
             "PV.ESEMPI, PV.APPLICAZIONI, pa.DECODIFICA as DecoPA, pa.REVOCATO, "
             "pa.ISCR_ALLEGATO_I, pa.SC_LMR as NoteLMR, moas.CODICE as CODICE_MOA, "
             "moas.DESCRIZIONE as DECO_GRUPPO_MOA, L.LMR_FUTURO, L.LMR_PREC, L.DATA_FUTURO, "
             "L.DATA_PREC, L.ID_NORM_LMR_PREC, L.ID_NORM_LMR_FUTURO, L.LOD_PREC, L.LOD_FUTURO, "
             "L.ARTICOLO_2, coalesce(letters.TipoImpiego, '') as TipoImpiego "
             "from sel join LMR L on L.CODICE_PA = sel.CODICE_PA and L.ID_PV = sel.ID_PV "
             "join PRODOTTI_VEGETALI PV on PV.ID_PV = L.ID_PV join PRINCIPI_ATTIVI pa on "
             "pa.CODICE = L.CODICE_PA left join NORMATIVA_LMR N on N.ID_NORM_LMR = L.ID_NORM_LMR "
             "left join NORMATIVA_LMR N2 on N2.ID_NORM_LMR = L.ID_NORM_LMR_PREC left join "
             "NORMATIVA_LMR N3 on N3.ID_NORM_LMR = L.ID_NORM_LMR_FUTURO left join moas on "
             "moas.COD_PA = pa.CODICE left join auth on auth.pv = L.ID_PV and auth.CODICE_PA = "
             "L.CODICE_PA left join letters on letters.pv = L.ID_PV and letters.CODICE_PA = "
             "L.CODICE_PA left join types on types.COD_PA = pa.CODICE left join groups on "
             "groups.COD_PA = pa.CODICE where PV.RICERCA = 1");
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
