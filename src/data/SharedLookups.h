#pragma once
// The shared lookup queries of the data module: their statements, line by
// line as held, and their fields (type, size, display label). The data
// module creates one query per definition; the filter panels of every page
// fill their combo boxes from them.
#include <QString>
#include <QStringList>
#include <vector>

#include "Common/MemTable.h"

struct LookupFieldSpec {
  QString name;
  FieldType type;
  int size = 0;
  QString label;  // empty: the field name
};

struct LookupSpec {
  QString name;  // component name, e.g. "Tipologie"
  QStringList sql;
  std::vector<LookupFieldSpec> fields;
  // Named parameters of the statement (":COD_TIPO" → "COD_TIPO").
  QStringList params;
};

// Every shared lookup of the data module, in the order connect-and-open
// opens them, followed by the ones opened on demand (qProdVegAss, qAvvColt,
// TipiComp, the fertiliser lookups and Info).
const std::vector<LookupSpec> &SharedLookupSpecs();
// The definition of one lookup; VekError for an unknown name.
const LookupSpec &SharedLookupSpec(const QString &name);

// Names of the lookups that connect-and-open opens, in its order, before
// the memory tables are loaded; then the fertiliser lookups, opened after
// them.
const QStringList &ConnectionLookupNames();
const QStringList &FertiliserLookupNames();

// Adds the fields of a definition to a table that has none of them yet.
void AddLookupFields(MemTable &table, const LookupSpec &desc);
