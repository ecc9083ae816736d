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
  setStatusText(blank ? QString() : PageFilter::StatusText(descriptions));
  reportLines_ = filter.reportLines();
  OpenFilteredQuery(list_, statement, rules_.queryName, saveQueryFlag, rules_.keepSaveQueryFlag,
                    composed);
  if (opened) opened();
  return FilterRunOutcome::Applied;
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
