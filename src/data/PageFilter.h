#pragma once
// The filter of an archive page (products, active substances, MRL,
// disciplines, fertilisers): every filled control of the panel adds one or
// more SQL conditions and a human-readable description; the conditions are
// appended to the page's base statement, the descriptions become the status
// text and the report filter lines the legend of the printed list.
//
// A filter run:
//   filter.Clear();
//   ... AddCondition / AddDescription per filled control ...
//   if (!filter.HasConditions()) { MsgErrore(PageFilter::NoFilterMessage()); return; }
//   status = filter.StatusText();  ... AddReportLine ...
//   filter.AddPageCondition(...);  // consultation mode and the like
//   OpenFilteredQuery(query, filter.Statement(markers, joins, closing), "Prodotti", flag);
//
// Conditions are complete boolean expressions in the server dialect, whose
// values were quoted with QuotedStr or parsed as numbers by the page; each
// becomes its own line " and <condition>" after "where 1 = 1", in the order
// they were added (two adjacent entries may together form one expression,
// the first opening what the second closes).
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class SqlQuery;

class PageFilter {
 public:
  // A marker line of the base statement and the text that replaces it.
  using MarkerReplacement = std::pair<QString, QString>;

  PageFilter() = default;
  explicit PageFilter(QStringList baseStatement) : base_(std::move(baseStatement)) {}

  // The design-time statement of the page's list query, kept unchanged.
  const QStringList &BaseStatement() const { return base_; }
  void SetBaseStatement(const QStringList &lines) { base_ = lines; }

  // Empties conditions, page conditions, descriptions and report lines.
  void Clear();

  void AddCondition(const QString &condition) { conditions_ << condition; }
  void AddDescription(const QString &description) { descriptions_ << description; }
  void AddReportLine(const QString &line) { reportLines_ << line; }
  // A condition that does not come from a filter control (consultation
  // mode): it narrows the statement but does not count as a filter.
  void AddPageCondition(const QString &condition) { pageConditions_ << condition; }

  const QStringList &Conditions() const { return conditions_; }
  const QStringList &PageConditions() const { return pageConditions_; }
  const QStringList &Descriptions() const { return descriptions_; }
  const QStringList &ReportLines() const { return reportLines_; }

  // True when at least one control added a condition.
  bool HasConditions() const { return !conditions_.isEmpty(); }
  // "Selezionare almeno un filtro.": what a run without conditions shows.
  static QString NoFilterMessage();

  // "Filtro applicato: " followed by the descriptions joined with ", ".
  QString StatusText() const;
  static QString StatusText(const QStringList &descriptions);

  // The statement to open: the base statement with the first occurrence of
  // each marker replaced, the join lines, "where 1 = 1", one line
  // " and <condition>" per condition and then per page condition, and the
  // closing lines.
  QStringList Statement(const std::vector<MarkerReplacement> &markers = {},
                        const QStringList &joinLines = {},
                        const QStringList &closingLines = {}) const;

  // The base statement with the first occurrence of each marker (in any
  // line) replaced; a marker that does not occur is ignored.
  static QStringList ReplaceMarkers(QStringList lines,
                                    const std::vector<MarkerReplacement> &markers);

 private:
  QStringList base_;
  QStringList conditions_;
  QStringList pageConditions_;
  QStringList descriptions_;
  QStringList reportLines_;
};

// Closes the query, gives it the statement, saves the statement to a ".sql"
// file named after the page when the save-query flag is set (clearing it),
// and opens the query. Errors of the database reach the caller; the query
// then stays closed.
void OpenFilteredQuery(SqlQuery &query, const QStringList &statement, const QString &pageName,
                       bool &saveQueryFlag);
