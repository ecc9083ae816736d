#pragma once
// The filter of an archive page (products, active substances, MRL,
// disciplines, fertilisers): every filled control of the panel adds one or
// more SQL conditions and a human-readable description; the conditions are
// appended to the page's base statement, the descriptions become the status
// text and the report filter lines the legend of the printed list.
//
// A page's composer fills one PageFilter per run (see FilterControls.h),
// PageFilterRun (PageFilterRun.h) opens the statement in the page's list.
//
// Conditions are complete boolean expressions in the server dialect, whose
// values were quoted with QuotedStr or parsed as numbers by the page; each
// becomes its own line " and <condition>" after the where line, in the
// order they were added (two adjacent entries may together form one
// expression, the first opening what the second closes).
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class SqlQuery;

// A marker line of the base statement and the text that replaces it: its
// first occurrence, or every one.
struct MarkerReplacement {
  QString marker;
  QString replacement;
  bool everywhere = false;
};

class PageFilter {
 public:
  PageFilter() = default;
  explicit PageFilter(QStringList baseStatement) : base_(std::move(baseStatement)) {}

  // The design-time statement of the page's list query, kept unchanged.
  const QStringList &baseStatement() const { return base_; }
  void setBaseStatement(const QStringList &lines) { base_ = lines; }
  // The line that opens the conditions ("where 1 = 1" unless set).
  void setWhereLine(const QString &line) { whereLine_ = line; }

  // Empties conditions, page conditions, descriptions and report lines.
  void clear();

  void addCondition(const QString &condition) { conditions_ << condition; }
  void addDescription(const QString &description) { descriptions_ << description; }
  void addReportLine(const QString &line) { reportLines_ << line; }
  void setReportLines(const QStringList &lines) { reportLines_ = lines; }
  // A condition that does not come from a filter control (consultation
  // mode): it narrows the statement but does not count as a filter.
  void addPageCondition(const QString &condition) { pageConditions_ << condition; }

  const QStringList &conditions() const { return conditions_; }
  const QStringList &pageConditions() const { return pageConditions_; }
  const QStringList &descriptions() const { return descriptions_; }
  const QStringList &reportLines() const { return reportLines_; }

  // True when at least one control added a condition.
  bool hasConditions() const { return !conditions_.isEmpty(); }
  // "Selezionare almeno un filtro.": what a run without conditions shows.
  static QString NoFilterMessage();

  // "Filtro applicato: " followed by the descriptions joined with ", ".
  QString statusText() const;
  static QString StatusText(const QStringList &descriptions);

  // The statement to open: the base statement with its markers replaced,
  // the join lines, the where line, one line " and <condition>" per
  // condition and then per page condition, and the closing lines.
  QStringList statement(const std::vector<MarkerReplacement> &markers = {},
                        const QStringList &joinLines = {},
                        const QStringList &closingLines = {}) const;

  // Lines with each marker replaced (in any line); a marker that does not
  // occur is ignored.
  static QStringList ReplaceMarkers(QStringList lines,
                                    const std::vector<MarkerReplacement> &markers);

 private:
  QStringList base_;
  QString whereLine_ = QStringLiteral("where 1 = 1");
  QStringList conditions_;
  QStringList pageConditions_;
  QStringList descriptions_;
  QStringList reportLines_;
};

// The text of the diagnostic ".sql" file: the statement that runs, and,
// when the page composed another one and reshaped it for the engine, the
// composed statement above it, each of its lines commented out with "-- "
// (a line break inside a value starts a commented line too), so that the
// file still runs as it is.
QStringList DiagnosticSqlLines(const QStringList &composed, const QStringList &runs);

// Closes the query, gives it the statement, saves it to a ".sql" file named
// after the page when the save-query flag is set (clearing it unless told
// to keep it; with the composed statement above it, DiagnosticSqlLines),
// and opens the query. Errors of the database reach the caller; the query
// then stays closed.
void OpenFilteredQuery(SqlQuery &query, const QStringList &statement, const QString &pageName,
                       bool &saveQueryFlag, bool keepSaveQueryFlag = false,
                       const QStringList &composed = {});
