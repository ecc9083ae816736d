#pragma once
// Facts of a finished archive that must agree with each other, checked
// after the build so that hand-written and generated rows are held alike:
// - the use detail of a dose belongs to the dose's crop (a detail such as
//   "Uva da vino" only on the crops of its line of the plant-product tree;
//   DETTAGLIO_IMPIEGHI_COLTURE.csv of the sources says which details belong
//   to which crop);
// - every product's holder is a company the companies page lists;
// - a fertiliser whose name states its grade ("20-20-20", "12.12.17")
//   declares those N, P2O5 and K2O titles, and no other value of them.
#include <QString>

class SqliteDb;

// The temporary table (never part of the archive) that holds the crops of
// the use details while the archive is built.
inline constexpr char kCropDetailsTable[] = "DETTAGLIO_COLTURE";

// True once LoadCropDetails made the temporary table on this connection.
bool HasCropDetails(SqliteDb &db);

// Reads DETTAGLIO_IMPIEGHI_COLTURE.csv of the sources folder, when present,
// into the temporary table.
void LoadCropDetails(SqliteDb &db, const QString &sourcesDir);

// VekError naming each row that breaks a rule, with its table and key;
// nothing when all hold.
void CheckArchiveConsistency(SqliteDb &db);

// The grade a fertiliser's name states: three whole numbers joined by the
// same mark, "-" or "." ("Hydro 20-20-20", "Fert-Plus 12.12.17"); false
// when the name states none.
bool StatedGrade(const QString &name, int &n, int &p, int &k);
