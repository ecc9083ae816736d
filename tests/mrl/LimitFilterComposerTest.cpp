// The MRL filter as data: control states in; conditions, descriptions,
// the statement text, the report lines of the MRL report and the row
// filter of "Impiego in Italia" out.
#include <gtest/gtest.h>

#include "mrl/LimitFilterComposer.h"
#include "mrl/LimitQueries.h"

namespace {

// Expected text for node 2 of the plant tree. The tests compare statement text and run no SQL, so
// the capital L here and the lowercase l of the substance condition must both match exactly.
const QString kSubtree2 =
    QStringLiteral("L.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_FIGLI(2))");

// The key goes into the condition and the name into the description. The tests with several
// controls set copy this same pair.
LimitFilterState substance() {
  LimitFilterState s;
  s.cbPrincAtt_Lmr = {QStringLiteral("SA0005"), QStringLiteral("Azoxystrobin")};
  return s;
}

// Sets both the box and the node, because compose() uses the node only when both are present. The
// cases "tree node without the box" and "tree box without a node" cover each half alone.
LimitFilterState treeNode(int id, const QString &text) {
  LimitFilterState s;
  s.cbFiltroProdVegeLmr = true;
  s.TvLmr = {true, id, text, 1};
  return s;
}

// One control state with what compose() must give for it. Conditions are written without the
// leading " and ", which the test adds when it builds the statement. A case that leaves out
// authorisedUseOnly expects false.
struct Case {
  const char *name;
  LimitFilterState state;
  QStringList conditions;
  QStringList descriptions;
  bool authorisedUseOnly = false;
};

// Builds the table of cases, first one control at a time, then all together. The lists are
// compared whole, so the order of their entries counts as much as their text.
std::vector<Case> cases() {
  std::vector<Case> c;
  c.push_back({"substance", substance(), {"l.CODICE_PA = 'SA0005'"}, {"Azoxystrobin"}});
  LimitFilterState type;
  type.cbTipologiaLmr = {QStringLiteral("0003"), QStringLiteral("Fungicida")};
  c.push_back({"type", type, {"tp.COD_TIPO = '0003'"}, {"Fungicida"}});
  LimitFilterState group;
  group.cbGruppiChimiciLmr = {QStringLiteral("0011"), QStringLiteral("Strobilurine")};
  c.push_back({"chemical group", group, {"gctp.COD_GRUPPOCHIMICO = '0011'"}, {"Strobilurine"}});
  c.push_back({"tree node", treeNode(2, QStringLiteral("Ortaggi")), {kSubtree2}, {"Ortaggi"}});
  // A node without a plant product is described but adds no condition.
  c.push_back({"tree node 0", treeNode(0, QStringLiteral("Radice")), {}, {"Radice"}});
  LimitFilterState treeOff;
  treeOff.TvLmr = {true, 2, QStringLiteral("Ortaggi"), 1};
  c.push_back({"tree node without the box", treeOff, {}, {}});
  LimitFilterState noNode;
  noNode.cbFiltroProdVegeLmr = true;
  c.push_back({"tree box without a node", noNode, {}, {}});
  LimitFilterState italy;
  italy.cbImpiegoItalia = true;
  // This choice leaves the SQL unchanged: it yields a description and sets authorisedUseOnly, so
  // hasFilter() is expected to be false here.
  c.push_back({"Impiego in Italia alone",
               italy,
               {},
               {"Solo con impiego autorizzato in Italia (non utilizzare per Prodotti baby leaf)"},
               true});
  // Each box is a pointer to member, so one table serves the single-switch cases, ticks the boxes
  // in "every control" and supplies its expected texts. The entries must stay in the order
  // compose() emits them. The leading space in two conditions is part of the expected text: their
  // lines start with " and " followed by a second space.
  const struct {
    bool LimitFilterState::*box;
    const char *condition;
    const char *caption;
  } switches[] = {
      {&LimitFilterState::cbEscludiDetAna, "Coalesce(DET_ANA, 0) = 0",
       "Escludi i limiti inferiori di determinazione analitica"},
      {&LimitFilterState::cbEsclSARev, "Coalesce(pa.REVOCATO, 0) <> 1",
       "Escludi le sostanze attive revocate o non autorizzate in Italia"},
      {&LimitFilterState::cbIncludiSAUE, "Coalesce(pa.ISCR_ALLEGATO_I, 0) = 1",
       "Includi solo le sostanze attive approvate UE"},
      {&LimitFilterState::cbIncludiLMRFuturi, " coalesce(L.LMR_FUTURO, 0) <> 0",
       "Includi solo gli LMR futuri"},
      {&LimitFilterState::cbBioLMR, " pa.BIOLOGICO = 1",
       "Solo sostanze attive ammesse in agricoltura biologica"},
  };
  for (const auto &s : switches) {
    LimitFilterState state;
    // Member access binds tighter than .*, so this reads s.box first and then sets that member of
    // state.
    state.*s.box = true;
    c.push_back({s.caption, state, {s.condition}, {s.caption}});
  }
  // Everything at once, in the order of the controls.
  LimitFilterState all = treeNode(2, QStringLiteral("Ortaggi"));
  all.cbPrincAtt_Lmr = substance().cbPrincAtt_Lmr;
  all.cbTipologiaLmr = type.cbTipologiaLmr;
  all.cbGruppiChimiciLmr = group.cbGruppiChimiciLmr;
  all.cbImpiegoItalia = true;
  for (const auto &s : switches) all.*s.box = true;
  // Four conditions stand against five descriptions, since "Impiego in Italia" adds only a
  // description. The loop below appends five of each, giving nine conditions and ten descriptions.
  Case every{"every control",
             all,
             {"l.CODICE_PA = 'SA0005'", "tp.COD_TIPO = '0003'", "gctp.COD_GRUPPOCHIMICO = '0011'",
              kSubtree2},
             {"Azoxystrobin", "Fungicida", "Strobilurine", "Ortaggi",
              "Solo con impiego autorizzato in Italia (non utilizzare per Prodotti baby leaf)"},
             true};
  for (const auto &s : switches) {
    every.conditions << QLatin1String(s.condition);
    every.descriptions << QString::fromUtf8(s.caption);
  }
  c.push_back(every);
  // A key is quoted: its quotes doubled, nothing else of it reaches the
  // statement.
  LimitFilterState quoted;
  quoted.cbPrincAtt_Lmr = {QStringLiteral("X' or 1=1 --"), QStringLiteral("X")};
  c.push_back({"quoted key", quoted, {"l.CODICE_PA = 'X'' or 1=1 --'"}, {"X"}});
  // A blank key is no choice.
  LimitFilterState blank;
  blank.cbPrincAtt_Lmr = {QStringLiteral("   "), QStringLiteral("")};
  c.push_back({"blank key", blank, {}, {}});
  return c;
}

}  // namespace

TEST(LimitFilterComposer, EachControlAddsItsConditionAndDescriptionInTheOrderOfTheControls) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.name);
    const LimitFilterResult r = LimitFilterComposer().compose(c.state);
    EXPECT_EQ(r.filter.conditions(), c.conditions);
    EXPECT_EQ(r.filter.descriptions(), c.descriptions);
    EXPECT_EQ(r.authorisedUseOnly, c.authorisedUseOnly);
    // Only conditions count as a filter: tree node 0 has a description yet expects false.
    EXPECT_EQ(r.hasFilter(), !c.conditions.isEmpty());
    // The statement: the base statement, the where line, one line per
    // condition, the order.
    QStringList expected = LimitListBaseStatement();
    // The where line is present even without conditions, which lets each condition simply start
    // with " and ". For the substance case the text ends with this line, " and l.CODICE_PA =
    // 'SA0005'" and the order line.
    expected << QStringLiteral("where PV.RICERCA = 1");
    for (const QString &condition : c.conditions) expected << QStringLiteral(" and ") + condition;
    expected << QStringLiteral("order by L.CODICE_PA, PV.CODICE");
    EXPECT_EQ(r.statement, expected);
  }
}

// Checks literal pieces of the SQL. The test above takes its expected start from
// LimitListBaseStatement() itself, so a changed column or join would go unnoticed there.
TEST(LimitFilterComposer, TheStatementIsTheListOfLimitsWithTheirSubstanceAndPlantProduct) {
  // Joining with line feeds lets a piece span several lines, so it also proves that those lines
  // follow one another directly.
  const QString text = LimitFilterComposer().compose(substance()).statement.join(QLatin1Char('\n'));
  for (const char *piece :
       {"select distinct\nL.CODICE_PA,\nPV.CODICE as CODICE_PV,\nL.LMR,\n",
        "IsNull(L.DET_ANA2, Cast(0 as Bit)) as DET_ANA2,",
        "dbo.IMPIEGO_PA_NEW( L.CODICE_PA, L.ID_PV) as ImpiegoAutorizzato,",
        "RevisioneEu =\nCASE\nWHEN pa.NO_ISCR_ALLEGATO_I = 1 THEN 2\nWHEN pa.ISCR_ALLEGATO_I = 1 "
        "THEN 1\nELSE 0\nEND,",
        "cast(pa.SC_LMR as varchar(1000)) as NoteLMR,",
        "from\nLMR L\njoin PRODOTTI_VEGETALI PV on\nPV.ID_PV = L.ID_PV\njoin PRINCIPI_ATTIVI pa "
        "on\npa.CODICE = L.CODICE_PA\nleft join TIPI_PER_PA tp on\ntp.COD_PA = pa.CODICE\n",
        "left join NORMATIVA_LMR N3 on\nN3.ID_NORM_LMR = L.ID_NORM_LMR_FUTURO\n",
        "left join GRUPPI_MOA gm on\ngm.COD_GRUPPO_MOA = moa.COD_GRUPPO_MOA\nwhere PV.RICERCA = "
        "1\n and l.CODICE_PA = 'SA0005'\norder by L.CODICE_PA, PV.CODICE"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece;
}

TEST(LimitFilterComposer, ReportLinesNameTheSubstanceThePlantProductAndTheSwitches) {
  // With nothing chosen, the substance and plant product lines remain and read "Tutte" and
  // "Tutti". The parentheses around the list keep the macro from splitting it at its commas.
  EXPECT_EQ(LimitFilterComposer().compose(LimitFilterState()).filter.reportLines(),
            (QStringList{"Sostanza attiva: Tutte", "Prodotto Vegetale: Tutti"}));

  LimitFilterState all = treeNode(2, QStringLiteral("Ortaggi"));
  all.cbPrincAtt_Lmr = substance().cbPrincAtt_Lmr;
  all.cbTipologiaLmr = {QStringLiteral("0003"), QStringLiteral("Fungicida")};
  all.cbGruppiChimiciLmr = {QStringLiteral("0011"), QStringLiteral("Strobilurine")};
  // Six switches add six lines to the two fixed ones. The line for "Impiego in Italia" has its own
  // wording, different from the description used in the status text.
  all.cbImpiegoItalia = all.cbEscludiDetAna = all.cbEsclSARev = all.cbIncludiSAUE =
      all.cbIncludiLMRFuturi = all.cbBioLMR = true;
  // Type and chemical group have no line.
  EXPECT_EQ(
      LimitFilterComposer().compose(all).filter.reportLines(),
      (QStringList{"Sostanza attiva: Azoxystrobin", "Prodotto Vegetale: Ortaggi",
                   "Solo con impiego autorizzato alla coltura",
                   "Escludi i limiti inferiori di determinazione analitica",
                   "Escludi le sostanze attive revocate o non autorizzate in Italia",
                   "Includi solo le sostanze attive approvate UE", "Includi solo gli LMR futuri",
                   "Solo sostanze attive ammesse in agricoltura biologica"}));
}

// The tree node is set before the substance, yet the substance comes first: the order follows the
// controls, not the assignments.
TEST(LimitFilterComposer, StatusTextJoinsTheDescriptions) {
  LimitFilterState s = treeNode(2, QStringLiteral("Ortaggi"));
  s.cbPrincAtt_Lmr = substance().cbPrincAtt_Lmr;
  EXPECT_EQ(LimitFilterComposer().compose(s).statusText(),
            QStringLiteral("Filtro applicato: Azoxystrobin, Ortaggi"));
}
