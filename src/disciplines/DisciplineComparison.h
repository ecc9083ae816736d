#pragma once
// The comparison of the regions ("Confronto per Avversità/Target",
// "Confronto per Coltura" and its table "Coltura VEK:"): one memory table
// per page, rebuilt with its structure at every application of the filter,
// holding each substance combination that some region admits and, per
// region, "X" where that region admits it.
//
// The region columns follow the region list (every region, by name, then
// code: the regions query asks for no order); each is named by the
// region's SIGLA.
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <vector>

class MemTable;
class SqlQuery;

struct ComparisonRegion {
  QString sigla;    // the field and column name
  QString caption;  // SIGLA + " " + AGGIORNAMENTO trimmed
};

// How a table row finds the rules of a region: the full match asks for the
// same combination (a missing second or third substance missing in the
// rule too); the short match takes every rule that starts with the row's
// substances.
enum class ComparisonMatch { Full, Short };

// Every region of the archive in the order of the region list.
std::vector<ComparisonRegion> LoadComparisonRegions(const QString &connectionName);

// Closes the table and gives it the fields CODICE_PA1..3, SostAtt1..3 and
// one per region, then opens it (empty) sorted by the substance names.
void PrepareComparisonTable(MemTable &table, const std::vector<ComparisonRegion> &regions);

// The stored name of every substance by code (upper case, as the
// statement's join matches codes without regard to case).
using ComparisonSubstanceNames = QHash<QString, QVariant>;
ComparisonSubstanceNames LoadComparisonSubstanceNames(const QString &connectionName);

// Fills the table from the rows of the comparison statement run with the
// parameters: one row per distinct combination (the substances' names
// decoded from `names`), marked for each region by the match.
void LoadComparison(MemTable &table, const SqlQuery &query, const QVariantMap &params,
                    ComparisonMatch match, const ComparisonSubstanceNames &names);

// The SIGLA of every region the statement returns (the regions without
// rules for the crop, or for the crop and adversity).
QSet<QString> RegionsOf(const QStringList &statement, const QVariantMap &params,
                        const QString &connectionName);

// The fields a comparison table gives before its region fields.
inline constexpr int kComparisonRegionField = 6;
