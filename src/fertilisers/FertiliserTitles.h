#pragma once
// The titles table of the fertiliser page (BuildTitoliFert): the listed
// fertilisers side by side with one column per title group their main
// titles, meso and micro elements give, at most sixteen, the first sixteen
// by ascending group key.
//
//   tmpTitoli        ID_FERT_PROD, NOME_COMM, BIO, ELIMINATO, NumReg,
//                    DecoTipo and the floats COL_TIT1 ... COL_TIT16, by
//                    NOME_COMM
//   tmpListTitoli    SEQ (the column's number), ID_FERT_TIT_RAGGR1,
//                    DESCRIZIONE: the group of each column
//
// The values (tmpFertTitRaggr: fertiliser, group, value) are read once
// while the archive is open, with the names of their groups, in one
// statement (AllTitleValuesStatement); each filter then finds the groups
// and values of its fertilisers in memory. They are the groups and values
// that the groups and values statements of FertiliserTitleStatements.h
// give for the filter's conditions.
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

#include "Common/MemTable.h"

struct TitleGroup {
  int seq = 0;  // column number, from 1
  int id = 0;   // ID_FERT_TIT_RAGGR1
  QString description;
};

class FertiliserTitles : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxColumns = 16;

  explicit FertiliserTitles(const QString &connectionName, QObject *parent = nullptr);

  MemTable tmpTitoli;
  MemTable tmpListTitoli;

  // Empties the table and copies the rows of the list into it (the fields
  // of the same name); the groups of the listed fertilisers become its
  // columns and their values its cells: of a pair (fertiliser, group) that
  // several tables give, the main title counts, then the meso, then the
  // micro element. The values are read on the first build after
  // forgetValues(). Database errors reach the caller.
  void build(const MemTable &list);
  // Empties the titles table and the groups.
  void clear();
  // Forgets the values read: the next build reads them again (a new
  // connection may be another archive).
  void forgetValues();

  // The groups of the columns, by column number.
  std::vector<TitleGroup> groups() const;
  // The group of column n (an id of 0 when the column has none).
  TitleGroup groupOfColumn(int n) const;
  // The field of column n: "COL_TIT" followed by n.
  static QString ColumnField(int n);

 signals:
  // The table and its groups were built again (or emptied).
  void rebuilt();

 private:
  // A title group of a fertiliser and its value (null when the archive
  // gives none).
  struct GroupValue {
    int group = 0;
    QVariant value;
  };
  void loadValues();

  QString connectionName_;
  bool valuesRead_ = false;
  // By fertiliser, its groups in ascending key order, one value each.
  QHash<int, std::vector<GroupValue>> values_;
  QHash<int, QString> groupNames_;
};
