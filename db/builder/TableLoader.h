#pragma once
// Loads a hand-written source into the table of the same name.
//
// A header column is either a column of the table, or "COLUMN<TABLE.KEY":
// the field then holds a value of TABLE.KEY and the row stores the COLUMN of
// the TABLE row that has it (for instance "ID_PV<PRODOTTI_VEGETALI.CODICE"
// stores the id of the plant product whose code the field names), so that
// sources refer to rows by readable keys. Fields are trimmed; an empty field
// is null.
#include <QString>

class SqliteDb;
struct CsvSource;

// Inserts every row; returns the number of rows. VekError names the source
// line of a row that cannot be stored or a key that matches no row.
int LoadCsvIntoTable(SqliteDb &db, const CsvSource &csv, const QString &table);

// The single value of "select COLUMN from TABLE where KEY = value"; VekError
// when no row or several rows match.
QVariant LookupKey(SqliteDb &db, const QString &table, const QString &key, const QString &column,
                   const QString &value);
