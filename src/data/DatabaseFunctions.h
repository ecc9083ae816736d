#pragma once
// The database functions of the archive on the embedded engine. The server
// has them as functions of the database; on SQLite they are registered on
// every connection (Database does it when it opens one):
//
//   GET_TIPI_PR(COD_PRODOTTO)      the names (TIPOLOGIE.DECODIFICA) of the
//                                  product's types (TIPI_PER_PR)
//   GET_TIPI_PA(CODICE)            the names of the substance's types
//                                  (TIPI_PER_PA)
//   GET_GRUPPICHIMICI_PA(CODICE)   the names (GRUPPICHIMICI.DECODIFICA) of the
//                                  substance's chemical groups
//                                  (GRUPPICHIMICI_PER_PA)
//     Each text: the distinct trimmed names in alphabetical order joined
//     with ", " ("Acaricida, Insetticida"); null when there is none or the
//     code is null.
//   IMPIEGO_PA_NEW(CODICE, ID_PV)  1 when the substance has an authorised use
//                                  on the plant product: a row of IMPIEGHI_PA
//                                  on that plant product or on one above it
//                                  in the tree, with IMPIEGO = 1 and REVOCATO
//                                  not 1 (null counts as not revoked); else 0
//   the table functions of TreeTableFunctions.h
//   upper(text), lower(text)       replaced by versions that know accented
//                                  letters ('perché' -> 'PERCHÉ'), as the
//                                  server's do
#include <QSqlDatabase>

struct sqlite3;

// The SQLite handle of an open QSQLITE connection; VekError otherwise.
sqlite3 *SqliteHandle(const QSqlDatabase &db);

// Registers every function on the connection; VekError on failure.
void RegisterDatabaseFunctions(const QSqlDatabase &db);
void RegisterDatabaseFunctions(sqlite3 *db);
