#pragma once
// Texts that lists, sheets, reports and exports show for stored codes and
// numbers: use types, CLP warnings, pre-harvest intervals, product
// compositions, reference periods, fertiliser classification leaves and
// company catalogue file names. No state; the two that read the database
// run a query of their own on the named connection.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "Common/SqlQuery.h"

// "C" Coltura, "D" Derrata, "O" Semente, "T" Terreno a.c., "A" Altri
// impieghi; any other code (case included) gives an empty text.
QString UseTypeName(const QString &useType);

// "N" Nessuna, "A" Attenzione, "I" Irritante, "P" Pericolo; a blank code is
// "Ins. in corso" for a product on sale and empty for a revoked one.
QString HazardWarningText(const QString &warningCode, bool revoked);

// The days, or "-" when null.
QString DaysOrDash(std::optional<int> days);
QString DaysOrDash(const QVariant &days);
inline QString DaysOrDash(int days) {
  return DaysOrDash(std::optional<int>(days));
}

// The compact pre-harvest interval of the open field (CARENZA) and the
// greenhouse (CARENZA_P): '21', '-', '30c', '30s', '-s', '-c -s', '21c 14s'.
// The QVariant form takes database values: null is null, and a value that
// does not convert leaves the text built so far.
QString CarenzaText(std::optional<int> field, std::optional<int> greenhouse);
QString CarenzaText(const QVariant &field, const QVariant &greenhouse);
inline QString CarenzaText(int field, int greenhouse) {
  return CarenzaText(std::optional<int>(field), std::optional<int>(greenhouse));
}

// A residue limit (LMR) as every list and sheet shows it: empty for null
// or 0; else the number in its shortest form with the decimal comma,
// followed by "*" when it is at the limit of analytical determination and
// by two blanks otherwise ("0,05*", "3  "). A value that is not a number
// shows nothing.
QString LimitValueText(const QVariant &limit, bool atDetermination);

// The composition of a product: "name (amount)" parts, amount in grams per
// litre ("360 g/l") when given, else the percentage ("22,5%"), else "-%",
// joined with ", " in order of the (decoded) substance names. Empty without
// composition rows.
QString CompositionText(const QString &productCode,
                        const QString &connectionName = SqlQuery::defaultConnectionName());

// True when no classification has the id as parent.
bool IsLeafClassification(int id,
                          const QString &connectionName = SqlQuery::defaultConnectionName());

// The reference-period code pairs of the dose grids (RIF_MAX_TRATT columns),
// in the order the combo lists show them.
QStringList ReferencePeriodCodes();

// The file name (digits only) of a company's catalogue for a product, from
// the digit mapping and position order of the installation (see
// InstallConfig); empty when a needed character is not a digit or a code is
// too short.
QString CatalogueFileName(const QString &productCode, const QString &companyCode);
QString CatalogueFileName(const QString &productCode, const QString &companyCode,
                          const QString &digitMap, const QString &positionOrder);
