// "Applica Filtro" on the fertilisers page over the full-size archive, each
// case beside the best plain statements for the same rows: the filter
// composed, the list opened, the titles table built (its groups, values
// and rows), the list grid and the titles grid ordered and their first
// screen of cells computed. The title values are read once while the
// archive is open; the case "widest-node-first-apply" reads them in every
// run, as the first apply after connecting does.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

#include "Common/GridData.h"
#include "fertilisers/FertiliserListGrid.h"
#include "fertilisers/FertiliserPageData.h"
#include "fertilisers/FertiliserTrees.h"
#include "harness/PairedHarness.h"

namespace {

// The page as the client holds it: page data, list and titles grids.
struct FertilisersPage {
  explicit FertilisersPage(const QString &connection) : data(connection) {
    DefineFertiliserListColumns(list);
    list.setTable(&data.qFert);
    DefineFertiliserTitleColumns(titles);
    titles.setTable(&data.titles.tmpTitoli);
  }

  // What "Applica Filtro" does before the user sees the rows: the list and
  // the titles table filled, both grids ordered and their first screen of
  // cells computed.
  void apply(const FertiliserFilterState &state) {
    bool saveQuery = false;
    data.applyFilter(state, saveQuery);
    ShowTitleColumns(data.titles.groups(), titles);
    bench::ComputeFirstScreen(list);
    bench::ComputeFirstScreen(titles);
    if (qEnvironmentVariableIsSet("VEK_BENCH_SHOW_SQL"))
      std::fprintf(stderr, "%s\n", qPrintable(data.qFert.sqlText()));
  }

  // The keys of the listed fertilisers and of every filled title cell.
  QStringList keys() const {
    QStringList keys = bench::RowKeys(data.qFert, {"ID_FERT_PROD", "NumReg", "ClassPadre"});
    const MemTable &t = data.titles.tmpTitoli;
    for (int r = 0; r < t.recordCount(); ++r)
      for (const TitleGroup &group : data.titles.groups()) {
        const QVariant value = t.recordValue(r, FertiliserTitles::ColumnField(group.seq));
        if (!value.isNull())
          keys << QStringLiteral("tit %1|%2|%3")
                      .arg(t.recordValue(r, QStringLiteral("ID_FERT_PROD")).toString())
                      .arg(group.id)
                      .arg(value.toString());
      }
    return keys;
  }

  FertiliserPageData data;
  GridData list;
  GridData titles;
};

// The list's columns and joins, for the fertilisers of a condition.
QString listStatement(const QString &from, const QString &where) {
  return QStringLiteral(
             "select fp.NOME_COMM, fp.ID_FERT_PROD, case when fp.NUM_REG = '9999' then 'Non "
             "presente nel Sian' else fp.NUM_REG end as NumReg, fp.ANNO, fp.BIO, fp.CATALOGO, "
             "fp.DISTRIBUTORI, fp.ELIMINATO, ft.DESCRIZIONE as DecoTipo, ff.RAG_SOC as DecoFabb, "
             "fn.DESCRIZIONE as DecoNormRif, fcc.DESCRIZIONE as ClassPadre from ") +
         from +
         QStringLiteral(
             " left join FERT_CLASSIFICAZIONE fc on fc.ID_FERT_CLASSIFICAZIONE = "
             "ft.ID_FERT_CLASSIFICAZIONE left join FERT_CLASSIFICAZIONE fcc on "
             "fcc.ID_FERT_CLASSIFICAZIONE = fc.ID_PADRE2 left join FERT_FABB ff on "
             "ff.ID_FERT_FABB = fp.ID_FERT_FABB left join FERT_NORM_RIF fn on "
             "fn.ID_FERT_NORM_RIF = fp.ID_FERT_NORM_RIF where ") +
         where;
}

// The filled title cells of the same fertilisers: the first sixteen groups
// by key that they have, the value of a pair from the main titles before
// the meso and the micro elements. The listed fertilisers and their title
// rows are read once each (materialized), the title rows by the tables'
// keys; this form is the fastest of those tried (about 26 ms for the
// widest node, against 45 ms with "in listed" on every table).
QString titlesStatement(const QString &listed) {
  return QStringLiteral(
             "with listed as materialized (%1), "
             "t as materialized (select x.ID_FERT_PROD p, x.ID_FERT_TIT_RAGGR1 g, x.VALORE v, 1 r "
             "from listed l join FERT_TIT_PER_PROD x on x.ID_FERT_PROD = l.ID_FERT_PROD union all "
             "select x.ID_FERT_PROD, x.ID_FERT_TIT_RAGGR1, x.VALORE, 2 from listed l join "
             "FERT_MESO_PER_PROD x on x.ID_FERT_PROD = l.ID_FERT_PROD union all select "
             "x.ID_FERT_PROD, x.ID_FERT_TIT_RAGGR1, x.VALORE, 3 from listed l join "
             "FERT_MICRO_PER_PROD x on x.ID_FERT_PROD = l.ID_FERT_PROD), "
             "grp as materialized (select distinct g from t where g > 0 order by g limit 16), "
             "val as materialized (select p, g, max(v) v, r from t where g in grp group by p, g, "
             "r) "
             "select p, g, v from val a where v is not null and not exists (select 1 from val b "
             "where b.p = a.p and b.g = a.g and b.r < a.r)")
      .arg(listed);
}

// The classification of the archive whose branch lists the most
// fertilisers, in the "Normativa" hierarchy.
int widestNode(const QString &connection, QString &text) {
  QSqlQuery q(QSqlDatabase::database(connection));
  q.exec(QStringLiteral(
      "select c.ID_FERT_CLASSIFICAZIONE, c.DESCRIZIONE, (select count(*) from FERT_PROD p join "
      "FERT_TIPO t on t.ID_FERT_TIPO = p.ID_FERT_TIPO where t.ID_FERT_CLASSIFICAZIONE in (select "
      "ID_FERT_CLASSIFICAZIONE from GET_LISTA_FERT_FIGLI(c.ID_FERT_CLASSIFICAZIONE))) as n from "
      "FERT_CLASSIFICAZIONE c where c.VISIBILE = 1 order by n desc limit 1"));
  q.next();
  text = q.value(1).toString();
  return q.value(0).toInt();
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  bench::BenchArchive &archive = bench::BenchArchive::instance();
  FertilisersPage page(archive.connectionName());
  const QStringList listKey{"ID_FERT_PROD", "NumReg", "ClassPadre"};
  const QStringList titleKey{"p", "g", "v"};
  const QString fertiliser =
      QStringLiteral("FERT_PROD fp join FERT_TIPO ft on ft.ID_FERT_TIPO = fp.ID_FERT_TIPO");

  std::vector<bench::PairedCase> cases;

  // The widest branch of the "Normativa" tree.
  QString nodeText;
  const int node = widestNode(archive.connectionName(), nodeText);
  const QString inBranch = QStringLiteral(
                               "ft.ID_FERT_CLASSIFICAZIONE in (select ID_FERT_CLASSIFICAZIONE from "
                               "GET_LISTA_FERT_FIGLI(%1)) and fp.NON_VIS <> 1")
                               .arg(node);
  FertiliserFilterState widest;
  widest.cbFiltraTipologiaFert = true;
  widest.rgTipoClass = kNormativa;
  widest.node = {true, node, nodeText, 0};
  const std::vector<bench::BestStatement> widestBest = {
      {listStatement(fertiliser, inBranch), listKey},
      {titlesStatement(QStringLiteral("select fp.ID_FERT_PROD from ") + fertiliser +
                       QStringLiteral(" where ") + inBranch),
       titleKey, QStringLiteral("tit ")}};
  // The keys are read after each apply, outside the timing.
  const auto keys = [&] { return page.keys(); };
  cases.push_back({"fertilisers", "widest-node",
                   [&] {
                     page.apply(widest);
                     return QStringList();
                   },
                   widestBest, keys});
  // The same, as the first apply after connecting: the title values read.
  cases.push_back({"fertilisers", "widest-node-first-apply",
                   [&] {
                     page.data.titles.forgetValues();
                     page.apply(widest);
                     return QStringList();
                   },
                   widestBest, keys});

  // A word of the name (without spelling variants).
  const QString named = QStringLiteral("fp.NOME_COMM like '%agro%' and fp.NON_VIS <> 1");
  const QString anyType =
      QStringLiteral("FERT_PROD fp left join FERT_TIPO ft on ft.ID_FERT_TIPO = fp.ID_FERT_TIPO");
  cases.push_back({"fertilisers",
                   "name-word",
                   [&] {
                     FertiliserFilterState state;
                     state.edFiltroNomeFert = QStringLiteral("agro");
                     page.apply(state);
                     return QStringList();
                   },
                   {{listStatement(anyType, named), listKey},
                    {titlesStatement(QStringLiteral("select fp.ID_FERT_PROD from FERT_PROD fp "
                                                    "where ") +
                                     named),
                     titleKey, QStringLiteral("tit ")}},
                   keys});
  return bench::RunPairedCases(cases);
}
