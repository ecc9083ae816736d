/*
 * Builds a table with one row per combination of up to three active substances and one column per
 * region, marked X where the region's rules admit the combination. PrepareComparisonTable lays out
 * the fields from the regions and must run before LoadComparison, which fills rows by field
 * position. The substance names are loaded separately and passed in. Codes are compared through
 * key and combination, so both passes of LoadComparison use the same form.
 */
#include "disciplines/DisciplineComparison.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "Common/SqlQuery.h"
#include "Common/TextCodec.h"
#include "Common/VEKUtils.h"
#include "data/QueryParams.h"
#include "disciplines/DisciplineQueries.h"

namespace {

// Gives codes one form for comparison: " ab1 " becomes "AB1". A null becomes the empty string, so
// null and blank both mean no substance.
QString key(const QVariant &code) {
  return code.toString().trimmed().toUpper();
}

// The separator keeps the parts apart: without it "A" with "BC" and "AB" with "C" would both read
// "ABC". Empty parts keep their place, so a missing substance or region is part of the key.
QString combination(const QString &a, const QString &b, const QString &c, const QString &region) {
  return a + QLatin1Char('\x1f') + b + QLatin1Char('\x1f') + c + QLatin1Char('\x1f') + region;
}

}  // namespace

std::vector<ComparisonRegion> LoadComparisonRegions(const QString &connectionName) {
  SqlQuery query(QStringLiteral("qRegioniConfronto"), nullptr, connectionName);
  query.setSql(ComparisonRegionsStatement());
  std::vector<ComparisonRegion> regions;
  query.forEachRow([&regions](const QSqlQuery &row) {
    const QString sigla = row.value(1).toString().trimmed();
    // The code becomes a field name in the comparison table, so a region without one cannot have a
    // column.
    if (sigla.isEmpty()) return;
    regions.push_back({sigla, sigla + QStringLiteral(" ") + row.value(2).toString().trimmed()});
  });
  return regions;
}

void PrepareComparisonTable(MemTable &table, const std::vector<ComparisonRegion> &regions) {
  // The order matters: the table is closed before its fields change, and the sort order is dropped
  // before the fields it names are removed.
  table.close();
  table.setSortOrder({});
  for (const QString &name : table.fieldNames()) table.removeField(name);
  // These three codes and the three names after them take positions 0 to 5. LoadComparison writes
  // them by index, so their order must not change, and the region columns have to follow.
  for (const char *name : {"CODICE_PA1", "CODICE_PA2", "CODICE_PA3"})
    table.addField(QLatin1String(name), FieldType::String, 10);
  for (int i = 1; i <= 3; ++i)
    table.addField(QStringLiteral("SostAtt%1").arg(i), FieldType::String, 50)
        ->setDisplayLabel(QStringLiteral("Sost. attiva %1").arg(i));
  for (const ComparisonRegion &region : regions) {
    // Two regions with one SIGLA would make one column.
    if (table.findField(region.sigla)) continue;
    table.addField(region.sigla, FieldType::String, 1)->setDisplayLabel(region.caption);
  }
  table.setSortOrder(
      {QStringLiteral("SostAtt1"), QStringLiteral("SostAtt2"), QStringLiteral("SostAtt3")});
  table.open();
}

ComparisonSubstanceNames LoadComparisonSubstanceNames(const QString &connectionName) {
  SqlQuery query(QStringLiteral("qNomiSostanzeConfronto"), nullptr, connectionName);
  query.setSql(ComparisonSubstanceNamesStatement());
  ComparisonSubstanceNames names;
  query.forEachRow([&names](const QSqlQuery &row) {
    // The key is upper case but not trimmed, just as LoadComparison looks it up. The name is kept
    // as stored and decoded only when it goes into a row.
    names.insert(row.value(0).toString().toUpper(), row.value(1));
  });
  return names;
}

// Works in two passes, because the rules of one combination for different regions arrive as
// separate query rows: the first collects keys and distinct rows, the second sets the marks once
// every rule is known.
void LoadComparison(MemTable &table, const SqlQuery &query, const QVariantMap &params,
                    ComparisonMatch match, const ComparisonSubstanceNames &substanceNames) {
  // The rules as keys: the whole combination, and its first one or two
  // substances (the short match).
  QSet<QString> whole, firstTwo, firstOne;
  std::vector<MemTable::Row> rows;
  QSet<QString> combinations;
  bool located = false;
  int q1 = -1, q2 = -1, q3 = -1, region = -1;
  ForEachRowWithParams(query, params, [&](const QSqlRecord &columns, const QVariant *row) {
    // The positions are looked up on the first row only; a column the query lacks stays at -1 and
    // reads as null.
    if (!located) {
      located = true;
      q1 = columns.indexOf(QStringLiteral("CODICE_PA1"));
      q2 = columns.indexOf(QStringLiteral("CODICE_PA2"));
      q3 = columns.indexOf(QStringLiteral("CODICE_PA3"));
      region = columns.indexOf(QStringLiteral("SIGLA"));
    }
    const auto value = [row](int column) { return column < 0 ? QVariant() : row[column]; };
    const QVariant codes[3] = {value(q1), value(q2), value(q3)};
    const QString a = key(codes[0]);
    const QString b = key(codes[1]);
    const QString c = key(codes[2]);
    const QString sigla = key(value(region));
    // A rule A+B+C of region R is stored three times: as A, B, C, R in full, as A, B, R in
    // firstTwo and as A, R in firstOne. This has to happen before the duplicate check below, or
    // further regions of a known combination would be lost.
    whole.insert(combination(a, b, c, sigla));
    firstTwo.insert(combination(a, b, QString(), sigla));
    firstOne.insert(combination(a, QString(), QString(), sigla));
    // The region is left empty in this key, so the same substances in several regions give a
    // single row.
    if (combinations.contains(combination(a, b, c, QString()))) return;
    combinations.insert(combination(a, b, c, QString()));
    // Sized for all fields, so the region columns start out null and stay so unless marked.
    MemTable::Row values(table.fieldCount());
    for (int i = 0; i < 3; ++i) {
      // Null stays null, as a loaded query would hold it.
      values[i] = codes[i].isNull() ? QVariant() : codes[i];
      const QVariant stored =
          codes[i].isNull() ? QVariant() : substanceNames.value(codes[i].toString().toUpper());
      values[3 + i] = stored.isNull() ? QVariant() : QVariant(DecodeText(stored.toString()));
    }
    rows.push_back(std::move(values));
  });
  for (MemTable::Row &row : rows) {
    const QString a = key(row[0]), b = key(row[1]), c = key(row[2]);
    // A rule without any substance keeps its row but gets no mark.
    if (a.isEmpty() && b.isEmpty() && c.isEmpty()) continue;
    for (int f = kComparisonRegionField; f < table.fieldCount(); ++f) {
      const QString sigla = table.field(f)->fieldName().toUpper();
      // Three substances need the whole combination in either mode; the mode matters for one or
      // two. With a region whose only rule is A+B, a row with A alone gets no X under Full, but
      // gets one under the short match, since A is the first substance of that rule.
      bool admitted;
      if (!c.isEmpty())
        admitted = whole.contains(combination(a, b, c, sigla));
      else if (!b.isEmpty())
        admitted = match == ComparisonMatch::Full
                       ? whole.contains(combination(a, b, QString(), sigla))
                       : firstTwo.contains(combination(a, b, QString(), sigla));
      else
        admitted = match == ComparisonMatch::Full
                       ? whole.contains(combination(a, QString(), QString(), sigla))
                       : firstOne.contains(combination(a, QString(), QString(), sigla));
      if (admitted) row[f] = QStringLiteral("X");
    }
  }
  table.appendRows(rows);
  table.first();
}

QSet<QString> RegionsOf(const QStringList &statement, const QVariantMap &params,
                        const QString &connectionName) {
  SqlQuery query(QStringLiteral("qRegNoDisc"), nullptr, connectionName);
  query.setSql(statement);
  OpenWithParams(query, params);
  QSet<QString> regions;
  // Reads the first column only; the set merges repeated values. They are trimmed but keep their
  // case, unlike the keys used for the comparison.
  for (int r = 0; r < query.recordCount(); ++r)
    regions.insert(query.recordValue(r, 0).toString().trimmed());
  return regions;
}
