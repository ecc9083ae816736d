#include "data/PageFilter.h"

#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"

void PageFilter::Clear() {
  conditions_.clear();
  pageConditions_.clear();
  descriptions_.clear();
  reportLines_.clear();
}

QString PageFilter::NoFilterMessage() {
  return QStringLiteral("Selezionare almeno un filtro.");
}

QString PageFilter::StatusText() const {
  return StatusText(descriptions_);
}

QString PageFilter::StatusText(const QStringList &descriptions) {
  return QStringLiteral("Filtro applicato: ") + descriptions.join(QStringLiteral(", "));
}

QStringList PageFilter::ReplaceMarkers(QStringList lines,
                                       const std::vector<MarkerReplacement> &markers) {
  for (const auto &[marker, replacement] : markers) {
    for (QString &line : lines) {
      const qsizetype at = line.indexOf(marker);
      if (at < 0) continue;
      line.replace(at, marker.size(), replacement);
      break;
    }
  }
  return lines;
}

QStringList PageFilter::Statement(const std::vector<MarkerReplacement> &markers,
                                  const QStringList &joinLines,
                                  const QStringList &closingLines) const {
  QStringList lines = ReplaceMarkers(base_, markers);
  lines << joinLines;
  lines << QStringLiteral("where 1 = 1");
  for (const QString &condition : conditions_) lines << QStringLiteral(" and ") + condition;
  for (const QString &condition : pageConditions_) lines << QStringLiteral(" and ") + condition;
  lines << closingLines;
  return lines;
}

void OpenFilteredQuery(SqlQuery &query, const QStringList &statement, const QString &pageName,
                       bool &saveQueryFlag) {
  query.close();
  query.setSql(statement);
  SaveQueryIfRequested(query, pageName, saveQueryFlag);
  query.open();
}
