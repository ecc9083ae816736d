/*
 * Turns the list of fertilisers into a cross table in memory, with one row per fertiliser and one
 * column per title group. The first build after forgetValues reads the values of all fertilisers
 * into a hash; later builds only look them up there, so a new filter needs no query. A build
 * collects the groups of the listed fertilisers, gives the lowest keys the column numbers, then
 * fills the rows and emits rebuilt. The column numbers in tmpListTitoli and the COL_TIT fields of
 * tmpTitoli must agree, as groupOfColumn translates one into the other.
 */
#include "fertilisers/FertiliserTitles.h"

#include <QSqlQuery>
#include <algorithm>

#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "fertilisers/FertiliserTitleStatements.h"

namespace {

// Same order as the first six fields of tmpTitoli: build writes the field at position i of this
// array into cell i of the row.
const char *const kCopiedFields[] = {"ID_FERT_PROD", "NOME_COMM", "BIO",
                                     "ELIMINATO",    "NumReg",    "DecoTipo"};

}  // namespace

FertiliserTitles::FertiliserTitles(const QString &connectionName, QObject *parent)
    : QObject(parent),
      tmpTitoli(QStringLiteral("tmpTitoli"), this),
      tmpListTitoli(QStringLiteral("tmpListTitoli"), this),
      connectionName_(connectionName) {
  tmpTitoli.addField(QStringLiteral("ID_FERT_PROD"), FieldType::Integer);
  tmpTitoli.addField(QStringLiteral("NOME_COMM"), FieldType::String, 250)
      ->setDisplayLabel(QStringLiteral("Nome Commerciale"));
  tmpTitoli.addField(QStringLiteral("BIO"), FieldType::Boolean)
      ->setDisplayLabel(QStringLiteral("Bio"));
  tmpTitoli.addField(QStringLiteral("ELIMINATO"), FieldType::Boolean);
  tmpTitoli.addField(QStringLiteral("NumReg"), FieldType::String, 30)
      ->setDisplayLabel(QStringLiteral("Num. Reg."));
  tmpTitoli.addField(QStringLiteral("DecoTipo"), FieldType::String, 250)
      ->setDisplayLabel(QStringLiteral("Denominazione del Tipo"));
  // The value fields must stay next to each other and in number order, because build finds them by
  // their distance from COL_TIT1.
  for (int n = 1; n <= kMaxColumns; ++n) tmpTitoli.addField(ColumnField(n), FieldType::Float);
  tmpTitoli.setSortOrder({QStringLiteral("NOME_COMM")});
  // groups() reads these three fields by position, so their order matters.
  tmpListTitoli.addField(QStringLiteral("SEQ"), FieldType::Integer);
  tmpListTitoli.addField(QStringLiteral("ID_FERT_TIT_RAGGR1"), FieldType::Integer);
  tmpListTitoli.addField(QStringLiteral("DESCRIZIONE"), FieldType::String, 50);
}

QString FertiliserTitles::ColumnField(int n) {
  return QStringLiteral("COL_TIT") + QString::number(n);
}

// The values read from the archive stay in memory, so a build after this needs no new query.
void FertiliserTitles::clear() {
  EmptyMemTable(tmpTitoli);
  EmptyMemTable(tmpListTitoli);
  emit rebuilt();
}

void FertiliserTitles::forgetValues() {
  values_.clear();
  groupNames_.clear();
  valuesRead_ = false;
}

void FertiliserTitles::loadValues() {
  forgetValues();
  SqlQuery query(QStringLiteral("tmpFertTitRaggr"), nullptr, connectionName_);
  query.setSql(AllTitleValuesStatement());
  // The rows come by fertiliser, group and kind of element: the first row
  // of a pair is the one that counts.
  query.forEachRow([this](const QSqlQuery &row) {
    const int group = row.value(1).toInt();
    std::vector<GroupValue> &groups = values_[row.value(0).toInt()];
    // Comparing with the last group alone is enough because the rows are sorted. If fertiliser 5
    // has group 3 with ranks 1 and 2, the second row is dropped. The first row counts even when
    // its value is null.
    if (!groups.empty() && groups.back().group == group) return;
    groups.push_back({group, row.value(3)});
    if (!groupNames_.contains(group)) groupNames_.insert(group, row.value(2).toString());
  });
  // Set only after the last row: if the query throws midway, the flag stays false and the next
  // build starts over from empty hashes.
  valuesRead_ = true;
}

void FertiliserTitles::build(const MemTable &list) {
  EmptyMemTable(tmpTitoli);
  EmptyMemTable(tmpListTitoli);
  if (list.isEmpty()) {
    emit rebuilt();
    return;
  }
  // Comes after the check for an empty list, so an empty filter result never causes the read. If
  // it throws, both tables have already been emptied.
  if (!valuesRead_) loadValues();

  const int idField = list.fieldIndex(QStringLiteral("ID_FERT_PROD"));
  // One slot per record of the list, null for a fertiliser without groups. The slots point into
  // values_, which must not change until the rows are filled.
  std::vector<const std::vector<GroupValue> *> listed(size_t(list.recordCount()), nullptr);
  std::vector<int> present;
  for (int record = 0; record < list.recordCount(); ++record) {
    const auto found = values_.constFind(list.recordValue(record, idField).toInt());
    if (found == values_.cend()) continue;
    listed[size_t(record)] = &*found;
    for (const GroupValue &value : *found) present.push_back(value.group);
  }
  // The first sixteen groups by ascending key become the columns.
  std::sort(present.begin(), present.end());
  // Unique removes only neighbouring duplicates, so it needs the sort before it. Groups 7, 2, 7, 5
  // become 2, 5, 7 and take columns 1, 2 and 3.
  present.erase(std::unique(present.begin(), present.end()), present.end());
  if (present.size() > size_t(kMaxColumns)) present.resize(size_t(kMaxColumns));
  QHash<int, int> columnOfGroup;
  std::vector<MemTable::Row> columns;
  for (size_t i = 0; i < present.size(); ++i) {
    const int seq = int(i) + 1;
    columnOfGroup.insert(present[i], seq);
    columns.push_back({seq, present[i], groupNames_.value(present[i])});
  }
  tmpListTitoli.appendRows(columns);

  std::vector<int> from;
  for (const char *field : kCopiedFields) from.push_back(list.fieldIndex(QLatin1String(field)));
  const int firstColumn = tmpTitoli.fieldIndex(ColumnField(1));
  std::vector<MemTable::Row> rows;
  rows.reserve(size_t(list.recordCount()));
  for (int record = 0; record < list.recordCount(); ++record) {
    MemTable::Row row(tmpTitoli.fieldCount());
    // A field that the list lacks has a negative index and leaves its cell unset.
    for (size_t i = 0; i < from.size(); ++i)
      if (from[i] >= 0) row[int(i)] = list.recordValue(record, from[i]);
    if (const auto *values = listed[size_t(record)])
      for (const GroupValue &value : *values) {
        // A group beyond the sixteenth is not in the hash and gives 0, so its value is left out.
        // Six fields precede the columns, so seq 3 lands in cell 6 + 3 - 1 = 8, COL_TIT3.
        const int seq = columnOfGroup.value(value.group);
        if (seq > 0) row[firstColumn + seq - 1] = value.value;
      }
    rows.push_back(row);
  }
  tmpTitoli.appendRows(rows);
  tmpTitoli.first();
  // Emitted last, so that listeners calling groups() find both tables complete.
  emit rebuilt();
}

std::vector<TitleGroup> FertiliserTitles::groups() const {
  std::vector<TitleGroup> list;
  // Gives an empty list while the table is closed.
  for (int record = 0; tmpListTitoli.isOpen() && record < tmpListTitoli.recordCount(); ++record)
    list.push_back({tmpListTitoli.recordValue(record, 0).toInt(),
                    tmpListTitoli.recordValue(record, 1).toInt(),
                    tmpListTitoli.recordValue(record, 2).toString()});
  return list;
}

TitleGroup FertiliserTitles::groupOfColumn(int n) const {
  for (const TitleGroup &group : groups())
    if (group.seq == n) return group;
  return {n, 0, QString()};
}
