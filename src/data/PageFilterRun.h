#pragma once
// One run of "Applica Filtro" on an archive page, after the page's composer
// has turned the panel's state into a filter and a statement:
//   1. an empty filter is refused (the page's panel shows
//      "Selezionare almeno un filtro."), unless the page lists everything
//      then;
//   2. the status text "Filtro applicato: ..." is set;
//   3. the statement goes into the page's list query, is saved to a ".sql"
//      file when the save-query flag is set (with the composed statement
//      above it as a comment when the page runs a reshaped form of it), and
//      the list opens;
//   4. what the page opens after its list runs (the dose list, the sheet).
// A database error reaches the caller with the list and the status text of
// the filter that ran before (the list runs its previous statement again).
// What else survives an error is the page's: the
// substance page keeps its pending substance condition (it clears it in
// step 4), the discipline page keeps its compiled list (it compiles it in
// step 4).
//
// The panel's side of the run (controls disabled, wait cursor, the error
// box) is FilterPanelBase's, in windows/widgets.
#include <QObject>
#include <QStringList>
#include <functional>

#include "data/PageFilter.h"

class SqlQuery;

enum class FilterRunOutcome {
  NoFilter,  // no control filled: nothing changed
  Applied,   // the list was opened
  Refused,   // refused for a reason of the page, which its panel tells the user
};

// How the pages differ in the run.
struct FilterRunRules {
  // The name of the ".sql" file the save-query flag writes ("Prodotti").
  QString queryName;
  // False: an empty filter lists everything, with this description in the
  // status text.
  bool refuseEmptyFilter = true;
  QString emptyFilterDescription;
  // True: the save-query flag stays set after the statement was saved.
  bool keepSaveQueryFlag = false;
  // True: a run without descriptions leaves the status text empty (a page
  // whose statement always has a condition of its own).
  bool blankStatusWithoutDescriptions = false;
};

class PageFilterRun : public QObject {
  Q_OBJECT
 public:
  PageFilterRun(SqlQuery &list, FilterRunRules rules, QObject *parent = nullptr);

  const FilterRunRules &rules() const { return rules_; }
  SqlQuery &list() const { return list_; }

  // The run over a composed filter and its statement; `opened` runs after
  // the list opened (step 4). composed: the statement as the page composed
  // it, when the statement that runs is a reshaped form of it (the saved
  // ".sql" file then shows both).
  FilterRunOutcome run(const PageFilter &filter, const QStringList &statement, bool &saveQueryFlag,
                       const std::function<void()> &opened = {}, const QStringList &composed = {});
  // Closes the list and forgets the last run's texts.
  void reset();

  // The status text of the last run that had a filter (empty after a
  // reset), and its report filter lines.
  QString statusText() const { return statusText_; }
  QStringList reportLines() const { return reportLines_; }

 signals:
  void statusTextChanged(const QString &text);

 private:
  void setStatusText(const QString &text);
  // After a failed run: the list runs the statement it had before, and is
  // open again only when it was open.
  void restoreList(const QStringList &statement, bool wasOpen);

  SqlQuery &list_;
  FilterRunRules rules_;
  QString statusText_;
  QStringList reportLines_;
};
