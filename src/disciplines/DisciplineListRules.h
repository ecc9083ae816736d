#pragma once
// The per-row rules of the rule list kDisc: whether the row's substances
// have an authorised use on its crop or the crop's parents (the uses of
// TImpieghiPA), whether its first substance is a coadjuvant (type "0013",
// which needs no use of its own), and the treatment limit of its
// combination (Vincoli).
//
// The rules are stated per row (the statements below); the list computes
// them for all its rows at once with a few statements
// (ComputeDisciplineRows), and a test on the demo archive keeps the two
// equal. The limit rows of a combination are taken in the order of the key
// (ID) of DISC_N_MAX_TRATT_X_SA, in both forms and in the constraints
// window.
#include <QString>
#include <QStringList>
#include <vector>

// What a row of the list gives the rules.
struct DisciplineRuleRow {
  QString region;          // COD_REGIONE
  QString crop;            // COD_COLT_DISC
  int plantProductId = 0;  // ID_PV of the crop
  QString pa1, pa2, pa3;   // CODICE_PA1..CODICE_PA3
};

// What the rules give the row.
struct DisciplineRowOutcome {
  bool authorised = true;  // ImpiegoAutorizPA1
  bool revoked = false;    // ImpiegoRevocatoPA1
  bool stocks = false;     // ImpiegoScortePA1: every use has a different interval
  QString limit;           // Vincoli
  bool operator==(const DisciplineRowOutcome &) const = default;
};

// The type codes the rules and the row actions ask about.
inline const QString kCoadjuvantType = QStringLiteral("0013");
inline const QString kGrowthRegulatorType = QStringLiteral("0003");

// The order of the limit rows of a combination.
inline const QString kLimitFirstRowOrder = QStringLiteral("order by ID");

// HaTipologia: " select COD_TIPO from TIPI_PER_PA ", " where COD_PA = ...",
// " and COD_TIPO = ...".
QStringList HasTypeStatement(const QString &substance, const QString &type);
// Calcola of TImpieghiPA: the authorised uses of the three substances on
// the plant product and its parents.
QStringList SubstanceUsesStatement(const QString &pa1, const QString &pa2, const QString &pa3,
                                   int plantProductId);
// The treatment limits of the row's exact combination (without their
// order): the limit rows of its region (and crop) whose first substance is
// the row's, whose second and third are the row's when it has them and
// blank when it has none. A substance used alone thus finds its own limit,
// never that of a mixture it is part of.
QStringList TreatmentLimitStatement(const DisciplineRuleRow &row);
// One limit row of the combination.
struct TreatmentLimit {
  int count = 0;   // NUM_MAX_TRATT
  QString period;  // MAX_TRATT_PER
};
// Vincoli from the limit rows of the combination in key order: each with a
// positive count as the count and the period's text ("3 Anno"), several
// joined with ", "; empty when none has a positive count.
QString TreatmentLimitText(const std::vector<TreatmentLimit> &limits);

// HaTipologia run on the connection: false for a blank substance.
bool HasType(const QString &substance, const QString &type, const QString &connectionName);

// The outcome of every row, in order, from four statements whatever the
// number of rows (the uses read once for all rows' substances and crops,
// the limits once for all rows' regions and first substances).
std::vector<DisciplineRowOutcome> ComputeDisciplineRows(const std::vector<DisciplineRuleRow> &rows,
                                                        const QString &connectionName);
