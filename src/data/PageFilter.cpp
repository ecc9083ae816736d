#include "data/PageFilter.h"

#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"

void PageFilter::clear() {
  conditions_.clear();
  pageConditions_.clear();
  descriptions_.clear();
  reportLines_.clear();
}

QString PageFilter::NoFilterMessage() {
  return QStringLiteral("Selezionare almeno un filtro.");
}

QString PageFilter::statusText() const {
  return StatusText(descriptions_);
}

QString PageFilter::StatusText(const QStringList &descriptions) {
  return QStringLiteral("Filtro applicato: ") + descriptions.join(QStringLiteral(", "));
}

QStringList PageFilter::ReplaceMarkers(QStringList lines,
                                       const std::vector<MarkerReplacement> &markers) {
  for (const MarkerReplacement &m : markers) {
    for (QString &line : lines) {
      if (m.everywhere) {
        line.replace(m.marker, m.replacement);
        continue;
      }
      const qsizetype at = line.indexOf(m.marker);
      if (at < 0) continue;
      line.replace(at, m.marker.size(), m.replacement);
      break;
    }
  }
  return lines;
}

QStringList PageFilter::statement(const std::vector<MarkerReplacement> &markers,
                                  const QStringList &joinLines,
                                  const QStringList &closingLines) const {
  QStringList lines = ReplaceMarkers(base_, markers);
  lines << joinLines;
  lines << whereLine_;
  for (const QString &condition : conditions_) lines << QStringLiteral(" and ") + condition;
  for (const QString &condition : pageConditions_) lines << QStringLiteral(" and ") + condition;
  lines << closingLines;
  return lines;
}

QStringList DiagnosticSqlLines(const QStringList &composed, const QStringList &runs) {
  if (composed.isEmpty() || composed == runs) return runs;
  QStringList lines{QStringLiteral("-- Istruzione composta dal filtro:")};
  for (const QString &line : composed)
    for (const QString &part : QString(line)
                                   .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                   .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                   .split(QLatin1Char('\n')))
      lines << QStringLiteral("-- ") + part;
  lines << QStringLiteral("-- Istruzione eseguita:");
  lines << runs;
  return lines;
}

void OpenFilteredQuery(SqlQuery &query, const QStringList &statement, const QString &pageName,
                       bool &saveQueryFlag, bool keepSaveQueryFlag, const QStringList &composed) {
  query.close();
  query.setSql(statement);
  if (saveQueryFlag) {
    SaveSqlText(DiagnosticSqlLines(composed, statement), pageName);
    if (!keepSaveQueryFlag) saveQueryFlag = false;
  }
  query.open();
}
