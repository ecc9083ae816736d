#pragma once
// The working side of the multi-selection dialog: the table of codes with
// their include and exclude ticks, filled from the kind's statement and
// read back into include and exclude lists.
//
// Lists are codes in single quotes separated by "," without blanks
// ('GHS02','GHS07'), ready to follow "in (" in a condition; an empty text
// means no code. Include and exclude are exclusive: ticking one clears the
// other on the same row.
#include <QString>

#include "Common/MemTable.h"
#include "Common/SqlQuery.h"

class SelCodici {
 public:
  explicit SelCodici(const QString &connectionName = SqlQuery::defaultConnectionName());

  // CODICE "Codice", DECODIFICA "Decodifica", INCLUDI "Includi", ESCLUDI
  // "Escludi", DECO2, DECO3 and the hidden DECO4; rows in code order.
  MemTable tmpSel{QStringLiteral("tmpSel")};
  SqlQuery qSel;

  // Empties tmpSel and fills it with the rows of the statement (codes
  // trimmed, nothing ticked; DECO2..DECO4 only when asked), in code order.
  void Load(const QString &statement, bool withDeco);
  // Ticks INCLUDI or ESCLUDI (the field name) on the rows of the listed
  // codes; codes the table does not have are ignored.
  void Tick(const QString &list, const QString &fieldName);
  // Posts a pending edit and gives the codes of every row (filtered or
  // not) ticked INCLUDI and ESCLUDI, in code order.
  void ReadLists(QString &include, QString &exclude);
};

// The codes of a list text: quotes removed, cut at "," and line breaks,
// blanks around each code dropped, empty pieces skipped.
QStringList CodesOfList(const QString &list);
