#include "data/PageFilterRun.h"

#include "Common/SqlQuery.h"

PageFilterRun::PageFilterRun(SqlQuery &list, FilterRunRules rules, QObject *parent)
    : QObject(parent), list_(list), rules_(std::move(rules)) {}

FilterRunOutcome PageFilterRun::run(const PageFilter &filter, const QStringList &statement,
                                    bool &saveQueryFlag, const std::function<void()> &opened,
                                    const QStringList &composed) {
  if (!filter.hasConditions() && rules_.refuseEmptyFilter) return FilterRunOutcome::NoFilter;
  const QStringList descriptions =
      filter.descriptions().isEmpty() && !rules_.emptyFilterDescription.isEmpty()
          ? QStringList{rules_.emptyFilterDescription}
          : filter.descriptions();
  const bool blank = descriptions.isEmpty() && rules_.blankStatusWithoutDescriptions;
  const QStringList previousStatement = list_.sql();
  const bool previousOpen = list_.isOpen();
  try {
    OpenFilteredQuery(list_, statement, rules_.queryName, saveQueryFlag, rules_.keepSaveQueryFlag,
                      composed);
  } catch (...) {
    // The status line and the list still tell of the last filter that ran,
    // so what the user sees never claims a filter that failed.
    restoreList(previousStatement, previousOpen);
    throw;
  }
  setStatusText(blank ? QString() : PageFilter::StatusText(descriptions));
  reportLines_ = filter.reportLines();
  if (opened) opened();
  return FilterRunOutcome::Applied;
}

void PageFilterRun::restoreList(const QStringList &statement, bool wasOpen) {
  list_.close();
  list_.setSql(statement);
  if (!wasOpen) return;
  try {
    list_.open();
  } catch (...) {
    // The statement that ran before fails now too (the archive went away):
    // the list stays closed and the run's own error is the one reported.
    list_.close();
  }
}

void PageFilterRun::reset() {
  list_.close();
  reportLines_.clear();
  setStatusText(QString());
}

void PageFilterRun::setStatusText(const QString &text) {
  statusText_ = text;
  emit statusTextChanged(text);
}
