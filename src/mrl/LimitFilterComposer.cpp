/*
 * Describes the controls of the MRL filter as a table of small closures and runs that table over a
 * given state. An entry tells when its control counts, what it adds to the filter, and which line
 * it gives the report; some entries serve the report alone. The closures keep no state of their
 * own, so one table serves all composers. compose starts from a fresh result, lets the table add
 * conditions and descriptions, then takes the report lines and finally the statement.
 */
#include "mrl/LimitFilterComposer.h"

#include "Common/VEKUtils.h"
#include "data/FilterControls.h"
#include "mrl/LimitQueries.h"

namespace {

using S = LimitFilterState;
using R = LimitFilterResult;
using Control = FilterControl<S, R>;

bool always(const S &) {
  return true;
}

// A lookup combo: its key in one condition, its text as description (no
// report line: the report names only the substance and the plant product).
Control lookup(ComboChoice S::*box, const QString &conditionPrefix) {
  // The member pointer lets one function serve the three combos; the closures read the state
  // handed to them, not the one at building time.
  return {.filled = [box](const S &s) { return (s.*box).Filled(); },
          .compose =
              [box, conditionPrefix](const S &s, R &r) {
                AddFiltered(r.filter, conditionPrefix + QuotedStr((s.*box).key), (s.*box).text);
              }};
}

// A switch: a fixed condition, its caption as description and its report
// line.
Control check(bool S::*box, const QString &condition, const QString &caption, int reportOrder,
              const QString &reportLine) {
  return {.filled = [box](const S &s) { return s.*box; },
          .compose = [condition, caption](const S &,
                                          R &r) { AddFiltered(r.filter, condition, caption); },
          .reportOrder = reportOrder,
          .report = [reportLine](const S &) { return QStringList{reportLine}; }};
}

std::vector<Control> limitControls() {
  std::vector<Control> c;
  c.push_back(lookup(&S::cbPrincAtt_Lmr, QStringLiteral("l.CODICE_PA = ")));
  // The substance's report line is there also without a substance.
  c.push_back({.filled = always, .reportOrder = 1, .report = [](const S &s) {
                 const QString text = s.cbPrincAtt_Lmr.text;
                 return QStringList{QStringLiteral("Sostanza attiva: ") +
                                    (IsBlank(text) ? QStringLiteral("Tutte") : text)};
               }});
  c.push_back(lookup(&S::cbTipologiaLmr, QStringLiteral("tp.COD_TIPO = ")));
  c.push_back(lookup(&S::cbGruppiChimiciLmr, QStringLiteral("gctp.COD_GRUPPOCHIMICO = ")));
  // The tree: the node's text as description (also for a node without a
  // plant product), its subtree as condition.
  c.push_back({.filled = [](const S &s) { return s.cbFiltroProdVegeLmr && s.TvLmr.present; },
               .compose =
                   [](const S &s, R &r) {
                     // A node with id 42 gives "L.ID_PV in (select ID_PV from
                     // dbo.GET_LISTA_PV_FIGLI(42))". With id 0 there is no condition and
                     // plantProductId stays 0, so such a node alone does not make a filter.
                     if (s.TvLmr.id > 0) {
                       r.plantProductId = s.TvLmr.id;
                       r.filter.addCondition(
                           QStringLiteral("L.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_FIGLI(") +
                           QString::number(s.TvLmr.id) + QStringLiteral("))"));
                     }
                     if (!IsBlank(s.TvLmr.text)) r.filter.addDescription(s.TvLmr.text);
                   }});
  // The line follows the switch, not the tree: with the switch off it reads "Tutti" even while a
  // node is current.
  c.push_back({.filled = always, .reportOrder = 2, .report = [](const S &s) {
                 return QStringList{
                     QStringLiteral("Prodotto Vegetale: ") +
                     (s.cbFiltroProdVegeLmr ? s.TvLmr.text : QStringLiteral("Tutti"))};
               }});
  // "Impiego in Italia" is a row filter of the opened list, not a condition.
  // Its description is the caption without the blanks that pad it on the
  // panel.
  c.push_back({.filled = [](const S &s) { return s.cbImpiegoItalia; },
               .compose =
                   [](const S &, R &r) {
                     // ImpiegoAutorizzato is calculated in memory as rows load, so the statement
                     // cannot test it. The flag carries the wish to the list instead, and this
                     // switch alone leaves the filter without a condition.
                     r.authorisedUseOnly = true;
                     r.filter.addDescription(LimitCaptions::ImpiegoItalia.trimmed());
                   },
               .reportOrder = 3,
               .report =
                   [](const S &) {
                     return QStringList{
                         QStringLiteral("Solo con impiego autorizzato alla coltura")};
                   }});
  // A missing mark counts as 0 here, so rows with a null DET_ANA stay in the list.
  c.push_back(check(&S::cbEscludiDetAna, QStringLiteral("Coalesce(DET_ANA, 0) = 0"),
                    LimitCaptions::EscludiDetAna, 4,
                    QStringLiteral("Escludi i limiti inferiori di determinazione analitica")));
  // The same for REVOCATO: null becomes 0, which differs from 1, and the substance stays.
  c.push_back(check(
      &S::cbEsclSARev, QStringLiteral("Coalesce(pa.REVOCATO, 0) <> 1"), LimitCaptions::EsclSARev, 5,
      QStringLiteral("Escludi le sostanze attive revocate o non autorizzate in Italia")));
  // Here null works the other way: it becomes 0, fails the test and drops the substance.
  c.push_back(check(&S::cbIncludiSAUE, QStringLiteral("Coalesce(pa.ISCR_ALLEGATO_I, 0) = 1"),
                    LimitCaptions::IncludiSAUE, 6,
                    QStringLiteral("Includi solo le sostanze attive approvate UE")));
  c.push_back(check(&S::cbIncludiLMRFuturi, QStringLiteral(" coalesce(L.LMR_FUTURO, 0) <> 0"),
                    LimitCaptions::IncludiLMRFuturi, 7,
                    QStringLiteral("Includi solo gli LMR futuri")));
  // Without Coalesce a null BIOLOGICO makes the comparison unknown, which also leaves the row out.
  c.push_back(check(&S::cbBioLMR, QStringLiteral(" pa.BIOLOGICO = 1"), LimitCaptions::BioLMR, 8,
                    LimitCaptions::BioLMR));
  return c;
}

const FilterControlTable<S, R> &limitControlTable() {
  // Built at the first call and shared from then on.
  static const FilterControlTable<S, R> table(limitControls());
  return table;
}

}  // namespace

LimitFilterComposer::LimitFilterComposer() : LimitFilterComposer(LimitListBaseStatement()) {}

// The conditions name the aliases l, tp, gctp and pa, so a base statement given here has to fit
// them.
LimitFilterComposer::LimitFilterComposer(QStringList listBase) : listBase_(std::move(listBase)) {}

LimitFilterResult LimitFilterComposer::compose(const LimitFilterState &state) const {
  LimitFilterResult result;
  result.filter.setBaseStatement(listBase_);
  result.filter.setWhereLine(LimitListWhereLine());
  limitControlTable().Compose(state, result);
  result.filter.setReportLines(limitControlTable().ReportLines(state));
  // Taken last, because it is put together from the conditions that Compose has just added.
  result.statement = result.filter.statement({}, {}, {LimitListOrderLine()});
  return result;
}
