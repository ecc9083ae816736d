#pragma once
// Mechanism-of-action codes of products and substances, read from the
// archive with bound parameters on the named connection.
#include <QString>
#include <QStringList>

// The MoA code of a substance: CODICE (trimmed) of the first row of its
// MOA_PER_PRINC_ATT rows; empty when it has none.
QString SubstanceMoaCode(const QString &substanceCode, const QString &connectionName);

// The non-blank substance slots PA1..PA6 of a product, trimmed, in slot
// order; empty for an unknown product.
QStringList ProductSubstanceSlots(const QString &productCode, const QString &connectionName);

// The MoA exclusion list of a product that has shown resistance: the MoA
// code of each of its substances, quoted, joined with "," in slot order
// (not de-duplicated); empty for a blank code.
QString ResistanceMoaExclusion(const QString &productCode, const QString &connectionName);
