#pragma once
// What the page data of every archive page shares: the page's list query,
// the shared filter run over it with the page's rules, and what the last
// run left for the status bar and the printed legend.
//
// A page's data class derives from this, owns its queries and memory
// tables, composes its filter state with its composer and hands the result
// to run() (see PageFilterRun.h).
#include <QObject>
#include <QStringList>

#include "data/PageFilterRun.h"

class SqlQuery;

class ArchivePageData : public QObject {
  Q_OBJECT
 public:
  // list: the page's list query (a member of the derived class).
  ArchivePageData(SqlQuery &list, FilterRunRules rules, QObject *parent = nullptr);

  PageFilterRun &run() { return run_; }
  // The report filter lines and the status text of the last run.
  QStringList reportFilterLines() const { return run_.reportLines(); }
  QString statusText() const { return run_.statusText(); }

  // Closes the list and forgets the last run; a page that keeps more state
  // clears it too.
  virtual void resetFilter();

 signals:
  void filterReset();

 private:
  PageFilterRun run_;
};
