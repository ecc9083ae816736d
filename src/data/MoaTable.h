#pragma once
// The MoA table ("Tabella MoA") of a product or of a substance: for each
// substance, its mechanism of action, its group and class and the risk of
// resistance, as the lines of a list box in a small caption panel that the
// "Codice MoA" buttons of the product, dose and substance grids open.
#include <QString>
#include <QStringList>

// qTabMoa, line by line (parameter COD_PA).
QStringList MoaTableStatement();

struct MoaTable {
  QStringList lines;  // the list box lines
  int slotCount = 0;  // non-blank slots visited
};

// A substance's MoA rows come in the order of the key of
// MOA_PER_PRINC_ATT (its COD_MOA); "the first MoA row" is the first so.
//
// The table of the slots in order: nothing when the first slot is blank;
// else, for each non-blank slot, the block of its substance's first MoA row
// (the decoded substance name in upper case, "Class. MoA: ", "Codice: ",
// "Meccanismo d'azione: ", "Gruppo MoA: ", "Rischio Resistenza: "), blocks
// separated by an empty line. A slot without a MoA row adds no block but
// counts.
MoaTable BuildMoaTable(const QStringList &substanceSlots, const QString &connectionName);

// The table of one row of a substance list: the block of the row's own
// mode of action (moaCode, the row's CODICE_MOA: a substance with two
// modes of action has a list row for each), the first MoA row when no row
// has that code, under the name the list shows, in upper case; one counted
// slot.
MoaTable BuildSubstanceMoaTable(const QString &substanceCode, const QString &moaCode,
                                const QString &shownName, const QString &connectionName);

// Height of the panel "Tabella MoA": 130 pixels, or 110 per counted slot
// when there is more than one.
int MoaPanelHeight(int slotCount);
