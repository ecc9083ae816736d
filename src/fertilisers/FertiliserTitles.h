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
//   tmpFertTitRaggr  ID_FERT_PROD, ID_FERT_TIT_RAGGR1, VALORE: the values
#include <QObject>
#include <QString>
#include <vector>

#include "Common/MemTable.h"
#include "Common/SqlQuery.h"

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
  SqlQuery tmpFertTitRaggr;

  // Empties the table and copies the rows of the list into it (the fields
  // of the same name), then the groups of the fertilisers the conditions
  // choose become its columns and their values its cells: of a pair
  // (fertiliser, group) that several tables give, the main title counts,
  // then the meso, then the micro element. Database errors reach the
  // caller.
  void build(const MemTable &list, const QStringList &conditions);
  // Empties the titles table and the groups.
  void clear();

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
  void loadGroups(const QStringList &conditions);
  QString connectionName_;
};
