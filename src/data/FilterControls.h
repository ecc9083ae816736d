#pragma once
// The composer side of a filter control: what one control of a filter
// panel adds to a run. A page's composer is a table of these, in the order
// the controls are visited; adding a control to a filter is one entry here
// and one binding in the panel.
//
//   FilterControl<State, Result>{
//       .filled = [](const State &s) { return s.cbTipologiaPa.Filled(); },
//       .compose = [](const State &s, Result &r) {
//         AddFiltered(r.filter, "tp.COD_TIPO = " + QuotedStr(s.cbTipologiaPa.key),
//                     s.cbTipologiaPa.text);
//       },
//       .reportOrder = 2,
//       .report = [](const State &s) { return QStringList{"Tipologia: " + s.cbTipologiaPa.text}; },
//   }
//
// `filled` is the one rule for the control: its conditions and
// descriptions, and its report line, come only when it holds. The report
// filter lines follow their own order (`reportOrder`, ascending; controls
// without a report line leave it 0), which differs from the order of the
// conditions on every page.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

#include "data/PageFilter.h"

template <class State, class Result>
struct FilterControl {
  std::function<bool(const State &)> filled;
  // Conditions, descriptions and whatever else the control gives the run
  // (Result has a PageFilter `filter`).
  std::function<void(const State &, Result &)> compose;
  // The place of the control's report lines among the page's (0: none).
  int reportOrder = 0;
  std::function<QStringList(const State &)> report;
};

// The text of the report filter lines when no control gave one.
inline QString NoFilterReportLine() {
  return QStringLiteral("Nessun filtro impostato.");
}

template <class State, class Result>
class FilterControlTable {
 public:
  using Control = FilterControl<State, Result>;

  explicit FilterControlTable(std::vector<Control> controls) : controls_(std::move(controls)) {}

  const std::vector<Control> &controls() const { return controls_; }

  // Visits the filled controls in table order.
  void Compose(const State &state, Result &result) const {
    for (const Control &control : controls_)
      if (control.compose && control.filled(state)) control.compose(state, result);
  }

  // The report filter lines of the filled controls in report order, or
  // "Nessun filtro impostato." when there are none.
  QStringList ReportLines(const State &state) const {
    std::vector<const Control *> reporting;
    for (const Control &control : controls_)
      if (control.reportOrder > 0 && control.report) reporting.push_back(&control);
    std::stable_sort(reporting.begin(), reporting.end(), [](const Control *a, const Control *b) {
      return a->reportOrder < b->reportOrder;
    });
    QStringList lines;
    for (const Control *control : reporting)
      if (control->filled(state)) lines << control->report(state);
    if (lines.isEmpty()) lines << NoFilterReportLine();
    return lines;
  }

 private:
  std::vector<Control> controls_;
};

// A condition and its description, as most controls add them.
inline void AddFiltered(PageFilter &filter, const QString &condition, const QString &description) {
  filter.addCondition(condition);
  filter.addDescription(description);
}
