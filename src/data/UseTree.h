#pragma once
// The use tree of the product and active-substance pages: an in-memory
// table (TmpTvPr, TmpTvPa) of the plant products that are crops or other
// uses, with the fields TESTO, ICONA, LIVELLO, ID_NODO and ID_NODO_PADRE,
// kept in ID_NODO order. A tree view shows it (key ID_NODO, parent
// ID_NODO_PADRE, root value 0 or null) and follows its current record.
#include <QString>

#include "Common/MemTable.h"
#include "data/FilterState.h"

// Adds the fields when the table has none yet and sorts it on ID_NODO.
void PrepareUseTreeTable(MemTable &tree);

// Empties the tree and fills it from rows of PRODOTTI_VEGETALI (fields
// ID_PV, ID_PADRE, LIVELLO, A_COLTURA, NOME_COLTURA, NOME_ALTRO): TESTO is
// NOME_COLTURA for a crop, else NOME_ALTRO; a null parent makes a top-level
// node. The first record becomes current.
void FillUseTree(MemTable &tree, const MemTable &plantProducts);

// Reads the crops and other uses of PRODOTTI_VEGETALI on the connection and
// fills the tree with them (VekError with the engine's message on failure).
void RefreshUseTree(MemTable &tree, const QString &connectionName);

// Incremental search: makes current the first record (in ID_NODO order)
// whose TESTO begins with the text, without regard to case. False, and no
// move, when none does or the text is blank.
bool LocateUseTreeText(MemTable &tree, const QString &text);

// The same search in the order of the texts: makes current, of the records
// whose TESTO begins with the text (without regard to case), the one whose
// TESTO comes first alphabetically (ties by ID_NODO). False, and no move,
// when none does or the text is blank.
bool LocateUseTreeTextInTextOrder(MemTable &tree, const QString &text);

// The current record as a node (present false without one).
UseTreeNode CurrentUseTreeNode(const MemTable &tree);
