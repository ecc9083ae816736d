#include "fertilisers/FertiliserTitles.h"

#include <QHash>

#include "Common/VEKUtils.h"
#include "fertilisers/FertiliserTitleStatements.h"

namespace {

const char *const kCopiedFields[] = {"ID_FERT_PROD", "NOME_COMM", "BIO",
                                     "ELIMINATO",    "NumReg",    "DecoTipo"};

}  // namespace

FertiliserTitles::FertiliserTitles(const QString &connectionName, QObject *parent)
    : QObject(parent),
      tmpTitoli(QStringLiteral("tmpTitoli"), this),
      tmpListTitoli(QStringLiteral("tmpListTitoli"), this),
      tmpFertTitRaggr(QStringLiteral("tmpFertTitRaggr"), this, connectionName),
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
  for (int n = 1; n <= kMaxColumns; ++n) tmpTitoli.addField(ColumnField(n), FieldType::Float);
  tmpTitoli.setSortOrder({QStringLiteral("NOME_COMM")});
  tmpListTitoli.addField(QStringLiteral("SEQ"), FieldType::Integer);
  tmpListTitoli.addField(QStringLiteral("ID_FERT_TIT_RAGGR1"), FieldType::Integer);
  tmpListTitoli.addField(QStringLiteral("DESCRIZIONE"), FieldType::String, 50);
  tmpFertTitRaggr.setReadOnly(true);
}

QString FertiliserTitles::ColumnField(int n) {
  return QStringLiteral("COL_TIT") + QString::number(n);
}

void FertiliserTitles::clear() {
  EmptyMemTable(tmpTitoli);
  EmptyMemTable(tmpListTitoli);
  tmpFertTitRaggr.close();
  emit rebuilt();
}

void FertiliserTitles::loadGroups(const QStringList &conditions) {
  EmptyMemTable(tmpListTitoli);
  SqlQuery groups(QStringLiteral("qTitRaggr"), nullptr, connectionName_);
  groups.setSql(TitleGroupsStatement(conditions));
  groups.open();
  std::vector<MemTable::Row> rows;
  for (int record = 0; record < groups.recordCount() && record < kMaxColumns; ++record)
    rows.push_back({record + 1, groups.recordValue(record, 0).toInt(),
                    groups.recordValue(record, 1).toString()});
  tmpListTitoli.appendRows(rows);
}

void FertiliserTitles::build(const MemTable &list, const QStringList &conditions) {
  EmptyMemTable(tmpTitoli);
  EmptyMemTable(tmpListTitoli);
  if (list.isEmpty()) {
    emit rebuilt();
    return;
  }
  loadGroups(conditions);

  QList<int> groupIds;
  QHash<int, int> columnOfGroup;
  for (const TitleGroup &group : groups()) {
    groupIds << group.id;
    columnOfGroup.insert(group.id, group.seq);
  }
  tmpFertTitRaggr.setSql(TitleValuesStatement(groupIds));
  tmpFertTitRaggr.open();
  // The first row of each pair counts (the statement orders the tables).
  QHash<QPair<int, int>, QVariant> values;
  for (int record = 0; record < tmpFertTitRaggr.recordCount(); ++record) {
    const QPair<int, int> pair(tmpFertTitRaggr.recordValue(record, 0).toInt(),
                               tmpFertTitRaggr.recordValue(record, 1).toInt());
    if (!values.contains(pair)) values.insert(pair, tmpFertTitRaggr.recordValue(record, 2));
  }

  std::vector<int> from;
  for (const char *field : kCopiedFields) from.push_back(list.fieldIndex(QLatin1String(field)));
  const int firstColumn = tmpTitoli.fieldIndex(ColumnField(1));
  std::vector<MemTable::Row> rows;
  rows.reserve(size_t(list.recordCount()));
  for (int record = 0; record < list.recordCount(); ++record) {
    MemTable::Row row(tmpTitoli.fieldCount());
    for (size_t i = 0; i < from.size(); ++i)
      if (from[i] >= 0) row[int(i)] = list.recordValue(record, from[i]);
    const int fertiliser = row[0].toInt();
    for (auto group = columnOfGroup.cbegin(); group != columnOfGroup.cend(); ++group) {
      const auto value = values.constFind(qMakePair(fertiliser, group.key()));
      if (value != values.cend()) row[firstColumn + group.value() - 1] = *value;
    }
    rows.push_back(row);
  }
  tmpTitoli.appendRows(rows);
  tmpTitoli.first();
  emit rebuilt();
}

std::vector<TitleGroup> FertiliserTitles::groups() const {
  std::vector<TitleGroup> list;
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
