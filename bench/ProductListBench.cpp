// "Applica Filtro" on the products page over the full-size archive, each
// case beside the best plain statement for the same rows: the filter
// composed, the product list (and with the dose display the dose list)
// opened with its calculated fields, the list grid's rows ordered and its
// first screen of cells computed.
#include <QCoreApplication>
#include <cstdio>

#include "Common/GridData.h"
#include "Common/SqlQuery.h"
#include "Common/TextCodec.h"
#include "data/TDM.h"
#include "harness/PairedHarness.h"
#include "products/ProductDataPages.h"
#include "products/ProductDoseGrid.h"
#include "products/ProductListGrid.h"
#include "products/ProductListShape.h"
#include "products/ProductPageData.h"

namespace {

// The page as the client holds it: page data, calculated fields, grids.
struct ProductsPage {
  // The callbacks given to pages capture this object and dm by reference, and both grids point at
  // tables inside data. The page must therefore stay at one address while in use, and dm must
  // outlive it.
  ProductsPage(TDM &dm, const QString &connection)
      : data(connection),
        pages(data, ProductListContext{
                        [this] {
                          // Evaluated at each call, so it returns the substance that the latest
                          // apply stored in first, not the one present at construction.
                          return MixtureChoice{data.groupByMixture(), first.key, first.text};
                        },
                        [&dm](const QString &c) { return dm.ProductPictograms(c); },
                        [&dm](const QString &c) { return dm.ProductHPhrases(c); }}) {
    DefineProductListColumns(grid);
    grid.setTable(&data.qPr);
    DefineProductDoseColumns(doseGrid);
    doseGrid.setTable(&data.qPrDosi);
  }

  // What "Applica Filtro" does before the user sees the rows.
  QStringList apply(const ProductFilterState &state, const QString &adversity) {
    // Stored before the filter is applied, because the mixture callback reads first and would
    // otherwise still return the choice of the previous case. The adversity code goes straight
    // into the page data, as the filter state passed in carries just its text.
    first = state.cbPrincAtt_Pr;
    data.SelectedAdversityCode = adversity;
    doses = state.cbRicercaDosi;
    bool saveQuery = false;
    data.applyFilter(state, saveQuery);
    // Reads the result left by applyFilter, so it has to follow that call. The columns and the
    // grouping are settled before the first screen is computed, so that the cells belong to the
    // final layout.
    ShowFilterColumns(data.lastResult().columns, grid, doseGrid);
    // Set on every apply, since all cases share one page: without the -1 a grouping from an
    // earlier case would stay in place.
    grid.setGroupIndex(QStringLiteral("dbGridPrMiscela"), data.groupByMixture() ? 0 : -1);
    bench::ComputeFirstScreen(grid);
    // The printing happens inside the measured apply, so timings taken with this variable set
    // include it.
    if (qEnvironmentVariableIsSet("VEK_BENCH_SHOW_SQL"))
      std::fprintf(stderr, "%s\n;\n%s\n;\n",
                   qPrintable(ProductListRunStatement(data.lastResult(), state).join('\n')),
                   qPrintable(data.qPrDosi.sqlText()));
    if (doses) bench::ComputeFirstScreen(doseGrid);
    return {};
  }

  // The keys of the listed rows (and doses).
  QStringList keys() const {
    // These five columns must stay the same as kListKey, by which the rows of the plain statements
    // are identified; a column added on one side alone would make equal rows look different.
    QStringList keys = bench::RowKeys(
        data.qPr, {"COD_PRODOTTO", "CARENZA", "CARENZA_P", "TIPO_IMP", "COD_AVVERSITA"});
    // The flag is the one of the latest apply, so the keys have to be read before another case
    // runs. The prefix keeps dose keys apart from list keys and matches the one given with the
    // dose statement.
    if (doses)
      for (const QString &dose : bench::RowKeys(data.qPrDosi, {"ID_DOSE"}))
        keys << QStringLiteral("dose ") + dose;
    return keys;
  }

  // Members are initialised in declaration order: data comes before pages, which is constructed
  // from it, and first comes before pages because a callback of pages reads it.
  ProductPageData data;
  ComboChoice first;
  bool doses = false;
  ProductDataPages pages;
  GridData grid;
  GridData doseGrid;
};

// The columns of the list, as the best statements select them.
const QString kColumns = QStringLiteral(
    "pr.COD_PRODOTTO, pr.NOME_COMMERCIALE, pr.BIO, pr.REVOCATO, pr.IN_VENDITA, pr.PA1, pr.PA2, "
    "pr.PA3, pr.PA4, pr.PA5, pr.PA6, pr.SA1, pr.SA2, pr.SA3, pr.SA4, pr.SA5, pr.SA6, pr.P_SA1, "
    "pr.P_SA2, pr.P_SA3, pr.P_SA4, pr.P_SA5, pr.P_SA6, pr.INDICAZIONI_PERICOLO, pr.DISTRIBUTORI, "
    "pr.COD_AVVERTENZA_CLP, pr.SCORTE, a.RAGIONE_SOCIALE as TitolareRegistrazione, "
    "GET_TIPI_PR(pr.COD_PRODOTTO) as Tipologia, pr.NUM_REG, case when coalesce(pr.DATA_REG, 0) > "
    "0 then pr.DATA_REG end as DataReg, f.SIGLA as Formulaz, case when coalesce(pr.SCORTE, 0) = 1 "
    "then 1 when coalesce(pr.REVOCATO, 0) = 1 then 2 else 0 end as Uso, pr.REVOCA_AUTORIZZAZIONE, "
    "pr.SCADENZA_COMMERCIO, pr.SCADENZA_UTILIZZO, pr.SCADENZA_AUT_STR, pr.PPO, pr.USO_NON_PROF");

// The columns that tell the rows of the product list apart.
const QStringList kListKey{"COD_PRODOTTO", "CARENZA", "CARENZA_P", "TIPO_IMP", "COD_AVVERSITA"};

// Needed after every use of kColumns, which reads the aliases a and f. The left joins keep a
// product that has no matching company or formulation; its columns are then null. The text starts
// with a space so that it can be appended directly to a join.
const QString kCompanyAndFormulation = QStringLiteral(
    " left join AZIENDE a on a.COD_AZIENDA = pr.TITOLARE_REGISTRAZIONE"
    " left join FORMULAZIONE f on f.COD_FORMULAZIONE = pr.COD_FORMULAZIONE");

// The one argument fills all four name columns, so Melo appears as crop, commodity, treatment and
// other name alike. The remaining columns come from alias i, so the statement that uses this text
// must join IMPIEGHI_PR under that name.
QString nodeUseColumns(const QString &node) {
  return QStringLiteral(
             ", '%1' as NOME_COLTURA, '%1' as NOME_DERRATA, '%1' as NOME_CONCIA, '%1' "
             "as NOME_ALTRO, i.CARENZA, i.CARENZA_P, i.CARENZA_DIVERSA, i.SCADENZA_IMP")
      .arg(node);
}

// Constants for the statements without a plant node, which join no use table. They supply the
// CARENZA and CARENZA_P columns that kListKey needs, both as 0.
const QString kPlainUseColumns = QStringLiteral(
    ", '' as NOME_COLTURA, '' as NOME_DERRATA, '' as NOME_CONCIA, '' as NOME_ALTRO, 0.0 as LMR, 0 "
    "as CARENZA, 0 as CARENZA_P, 0 as CARENZA_DIVERSA, null as SCADENZA_IMP");

// The uses of a node, on its deepest level per product and use type,
// starting from the node's plant products.
QString nodeStatement(int node, const QString &text) {
  // The level test works per product and use type. If a product has uses of one type on levels 3
  // and 4 of the node's list, the row on level 4 stays and the one on level 3 goes; a use of
  // another type on level 3 is judged separately. A null level counts as 0. The inner query does
  // not look at REVOCATO, so a revoked use also counts towards the deepest level. The node number
  // is filled into the last literal alone, leaving the joined texts untouched.
  return QStringLiteral("select distinct ") + kColumns + nodeUseColumns(text) +
         QStringLiteral(
             ", '' as COD_AVVERSITA, '' as NOME_ITA, '' as NOME_SCI, i.TIPO_IMP"
             " from PRODOTTI_VEGETALI pv join IMPIEGHI_PR i on i.ID_PV = pv.ID_PV and i.IMPIEGO = "
             "1 and coalesce(i.REVOCATO, 0) <> 1 join PRODOTTI pr on pr.COD_PRODOTTO = "
             "i.COD_PRODOTTO") +
         kCompanyAndFormulation +
         QStringLiteral(
             " where pv.ID_PV in (select ID_PV from GET_LISTA_PV_PADRE(%1)) and "
             "coalesce(pv.LIVELLO, 0) = (select max(coalesce(pv2.LIVELLO, 0)) from IMPIEGHI_PR i2 "
             "join PRODOTTI_VEGETALI pv2 on pv2.ID_PV = i2.ID_PV where i2.IMPIEGO = 1 and "
             "i2.COD_PRODOTTO = pr.COD_PRODOTTO and i2.TIPO_IMP = i.TIPO_IMP and i2.ID_PV in "
             "(select ID_PV from GET_LISTA_PV_PADRE(%1)))")
             .arg(node);
}

// The products the node's list shows.
QString listedProducts(int node) {
  // Built from nodeStatement so that the dose statement restricts itself to the same products as
  // the list, by the same level rule. The name columns are cut away below, so an empty text is
  // enough here.
  QString statement = nodeStatement(node, QString());
  statement.replace(QStringLiteral("select distinct ") + kColumns,
                    QStringLiteral("select pr.COD_PRODOTTO"));
  // Finds where the select list ends. The search text, with its leading space, has to match the
  // start of the FROM clause in nodeStatement, so a change to the first table there must be
  // repeated here.
  const int from = statement.indexOf(QStringLiteral(" from PRODOTTI_VEGETALI"));
  // Keeps the FROM and WHERE clauses behind a single column, in parentheses, ready to follow an
  // IN. Repeated product codes do not matter there, so distinct is not needed.
  return QStringLiteral("(select pr.COD_PRODOTTO") + statement.mid(from) + QStringLiteral(")");
}

// Fills just the plant filter and the current day; cases that need an adversity or the doses add
// them to the returned copy.
ProductFilterState nodeState(int node, const QString &text, int level) {
  ProductFilterState state;
  state.cbFiltroProdVegePr = true;
  state.TvPr = {true, node, text, level};
  state.today = QDate::currentDate();
  return state;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  bench::BenchArchive &archive = bench::BenchArchive::instance();
  ProductsPage page(archive.dm(), archive.connectionName());
  // The ISO form puts year, month and day in order, so the statement can compare expiry dates as
  // text. The comparison is strict: a dose that expires today is left out, while one with a null
  // or empty date is kept.
  const QString today = QDate::currentDate().toString(Qt::ISODate);

  std::vector<bench::PairedCase> cases;
  // No key reader is given here or in the cases below; the loop at the end of main sets the same
  // one on all of them.
  cases.push_back({"products",
                   "crop-Melo",
                   [&] { return page.apply(nodeState(107, "Melo", 4), QString()); },
                   {{nodeStatement(107, "Melo"), kListKey}}});

  // A crop and an adversity: the doses against it (or a sub-adversity)
  // that are not expired, with the use of the crop's subtree.
  cases.push_back(
      {"products",
       "crop-adversity-Carpocapsa",
       [&] {
         ProductFilterState state = nodeState(107, "Melo", 4);
         // The state carries the name and apply receives the code. In the plain statement the
         // conditions on the use stand in the left join, so a dose without a matching use remains,
         // with null CARENZA, and passes the REVOCATO test as 0.
         state.edAvversita = QStringLiteral("Carpocapsa");
         return page.apply(state, QStringLiteral("AV0040"));
       },
       {{QStringLiteral("select distinct ") + kColumns + nodeUseColumns("Melo") +
             QStringLiteral(
                 ", d.COD_AVVERSITA, av.NOME_ITA, av.NOME_SCI, d.TIPO_IMP from DOSI d join "
                 "PRODOTTI pr on pr.COD_PRODOTTO = d.COD_PRODOTTO") +
             kCompanyAndFormulation +
             QStringLiteral(
                 " left join AVVERSITA av on av.COD_AVVERSITA = d.COD_AVVERSITA left join "
                 "IMPIEGHI_PR i on i.COD_PRODOTTO = pr.COD_PRODOTTO and i.IMPIEGO = 1 and i.ID_PV "
                 "in (select ID_PV from GET_LISTA_PV_PADRE(107)) and i.TIPO_IMP = d.TIPO_IMP "
                 "where d.ID_PV in (select ID_PV from GET_LISTA_PV_PADRE(107)) and "
                 "coalesce(i.REVOCATO, 0) <> 1 and (d.COD_AVVERSITA = 'AV0040' or "
                 "d.COD_AVVERSITA in (select COD_AVV_DETT from AVVERSITA_PER_AVVERSITA where "
                 "COD_AVV_PADRE = 'AV0040')) and (coalesce(d.SCADENZA_DOSI, '') = '' or "
                 "d.SCADENZA_DOSI > '") +
             today + QStringLiteral("')"),
         kListKey}}});

  // A group of crops: the archive registers uses on crops and on their
  // groups one level up, so a group lists the uses on it and above it.
  cases.push_back({"products",
                   "group-Pomacee",
                   [&] { return page.apply(nodeState(53, "Pomacee", 3), QString()); },
                   {{nodeStatement(53, "Pomacee"), kListKey}}});

  // A substance with at least one other in the product.
  cases.push_back(
      {"products",
       "substance-in-mixtures",
       [&] {
         // No plant node is set, so the statement takes the constant use columns. Its count of
         // composition rows must exceed 1: a product made of SA0046 alone is dropped, one with a
         // second substance is kept.
         ProductFilterState state;
         state.cbPrincAtt_Pr = {QStringLiteral("SA0046"), QStringLiteral("Sostanza")};
         state.saMix = SubstanceMix::InMiscela;
         state.today = QDate::currentDate();
         return page.apply(state, QString());
       },
       {{QStringLiteral("select distinct ") + kColumns + kPlainUseColumns +
             QStringLiteral(", '' as COD_AVVERSITA, '' as NOME_ITA, '' as NOME_SCI, '' as "
                            "TIPO_IMP from COMPOSIZIONE c join PRODOTTI pr on pr.COD_PRODOTTO = "
                            "c.COD_PR") +
             kCompanyAndFormulation +
             QStringLiteral(" where c.COD_PA = 'SA0046' and (select count(*) from COMPOSIZIONE "
                            "c2 where c2.COD_PR = pr.COD_PRODOTTO) > 1"),
         kListKey}}});

  // A commercial name: every product that has it.
  SqlQuery first(QStringLiteral("qFirst"), nullptr, archive.connectionName());
  // The smallest product code gives the same name on every run over the same archive.
  first.setSql(
      {QStringLiteral("select NOME_COMMERCIALE from PRODOTTI where COD_PRODOTTO = "
                      "(select min(COD_PRODOTTO) from PRODOTTI)")});
  first.open();
  // The filter takes the decoded name, while the plain statement compares with the stored form and
  // so encodes it again. Quotes are doubled after encoding, turning a name such as L'Orto into
  // L''Orto inside the SQL literal.
  const QString stored = DecodeText(first.recordValue(0, 0).toString());
  cases.push_back(
      {"products",
       "name",
       [&] {
         ProductFilterState state;
         state.cbNomePr = {QStringLiteral("x"), stored};
         state.today = QDate::currentDate();
         return page.apply(state, QString());
       },
       {{QStringLiteral("select distinct ") + kColumns + kPlainUseColumns +
             QStringLiteral(", '' as COD_AVVERSITA, '' as NOME_ITA, '' as NOME_SCI, '' as "
                            "TIPO_IMP from PRODOTTI pr") +
             kCompanyAndFormulation + QStringLiteral(" where pr.NOME_COMMERCIALE = '") +
             EncodeText(stored).replace(QLatin1Char('\''), QStringLiteral("''")) +
             QStringLiteral("'"),
         kListKey}}});

  // A crop with the dose display on: the list and the label doses of the
  // listed products on the crop's subtree.
  cases.push_back(
      {"products",
       "crop-Melo-doses",
       [&] {
         ProductFilterState state = nodeState(107, "Melo", 4);
         // Makes apply compute the dose grid and keys add the dose rows, hence the second
         // statement with its own prefix. That statement joins the uses with an inner join, so a
         // dose without a matching use is absent, and a null IMPIEGO counts as 1, unlike in
         // nodeStatement.
         state.cbRicercaDosi = true;
         return page.apply(state, QString());
       },
       {{nodeStatement(107, "Melo"), kListKey},
        {QStringLiteral(
             "select distinct d.*, p.NOME_COMMERCIALE, p.BIO, a.NOME_SCI, a.NOME_ITA, "
             "s.DECODIFICA as DECO_SITO, md.DECODIFICA as DECO_METODO_DIST, sa.DECODIFICA as "
             "DECO_STADIO_AVV, sc.DECODIFICA as DECO_STADIO_COLT, ud.DECODIFICA as DECO_UM_DOSE, "
             "ud2.DECODIFICA as DECO_UM_DOSE_2, ud3.DECODIFICA as DECO_UM_QTA_MAX, p.SA1, p.SA2, "
             "p.SA3, p.PA1, p.PA2, p.PA3, p.P_SA1, p.P_SA2, p.P_SA3, p.NUM_REG, p.DISTRIBUTORI, "
             "f.SIGLA as Formulaz, di.DESCRIZIONE as DECO_DETTAGLIO_IMP, i.CARENZA, i.CARENZA_P "
             "from DOSI d join PRODOTTI p on p.COD_PRODOTTO = d.COD_PRODOTTO join TIPI_PER_PR tpp "
             "on tpp.COD_PRODOTTO = p.COD_PRODOTTO join IMPIEGHI_PR i on i.COD_PRODOTTO = "
             "d.COD_PRODOTTO and i.ID_PV in (select ID_PV from GET_LISTA_PV_PADRE(107)) and "
             "coalesce(i.IMPIEGO, 1) = 1 and i.TIPO_IMP = d.TIPO_IMP and i.COD_TIPO = "
             "tpp.COD_TIPO left join FORMULAZIONE f on f.COD_FORMULAZIONE = p.COD_FORMULAZIONE "
             "left join AVVERSITA a on a.COD_AVVERSITA = d.COD_AVVERSITA left join SITI s on "
             "s.COD_SITO = d.COD_SITO left join METODI_DIST md on md.COD_METODO_DIST = "
             "d.COD_METODO_DIST left join STADI_AVV sa on sa.COD_STADIO_AVV = d.COD_STADIO_AVV "
             "left join STADI_COLT sc on sc.COD_STADIO_COLT = d.COD_STADIO_COLT left join "
             "DETTAGLIO_IMPIEGHI di on di.ID_DETTAGLIO_IMP = d.ID_DETTAGLIO_IMP left join UM_DOSE "
             "ud on ud.COD_UM_DOSE = d.COD_UM_DOSE left join UM_DOSE ud3 on ud3.COD_UM_DOSE = "
             "d.COD_UM_QTA_MAX left join UM_DOSE ud2 on ud2.COD_UM_DOSE = d.COD_UM_DOSE_2 where "
             "d.ID_PV in (select ID_PV from GET_LISTA_PV_PADRE(107)) and d.COD_PRODOTTO in ") +
             listedProducts(107),
         {QStringLiteral("ID_DOSE")},
         QStringLiteral("dose ")}}});
  // Runs after the last case is added, so that none is left without a reader. The lambdas refer to
  // page and other locals of main, which live until the cases have run.
  for (bench::PairedCase &c : cases) c.keys = [&page] { return page.keys(); };
  return bench::RunPairedCases(cases);
}
