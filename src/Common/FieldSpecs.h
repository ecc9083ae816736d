#pragma once
// Declaring the fields of a memory table or query before it first loads, so
// that the grids over it know its columns, headers and types from the
// start (a query's own columns then keep these types).
#include <QString>
#include <initializer_list>

#include "Common/MemTable.h"

struct FieldSpec {
  const char *name;
  FieldType type;
  int size;           // a display hint: values are never cut
  const char *label;  // empty: the field name
  const char *format = "";
};

// Adds the fields, named as components after the table ("qPaCODICE").
void AddFields(MemTable &table, std::initializer_list<FieldSpec> specs);

// Adds a calculated text field computed from each row.
Field *AddCalculatedText(MemTable &table, const QString &name, int size, const QString &label,
                         Field::CalcFunction calc);
