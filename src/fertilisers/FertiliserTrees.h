#pragma once
// The two classification trees of the fertiliser page, in memory tables
// (tmpTvFertSIAN "Normativa", tmpTvFertStd "Operativa") with the fields
// ID_NODO, ID_NODO_PADRE (null or 0 for a root), TESTO, ICONA (always 0),
// LIVELLO (not filled) and ID_FERT_TIPO (the type of a type node of the
// "Normativa" tree, null on classification nodes), kept in ID_NODO order.
// The tree views show them like the use trees (key ID_NODO, parent
// ID_NODO_PADRE, text TESTO).
#include <QString>
#include <QStringList>

#include "Common/MemTable.h"
#include "fertilisers/FertiliserFilterState.h"

// Adds the fields when the table has none yet and sorts it on ID_NODO.
void PrepareFertiliserTree(MemTable &tree);

// The node of a type under its leaf classification: the number whose
// digits are the classification key followed by the type key padded with
// zeros to seven digits (classification 12, type 345: 120000345).
// VekError naming both when it does not fit a signed 32-bit integer.
int FertiliserTypeNodeId(int classificationId, int typeId);

// The types hanging on the leaves of the "Normativa" tree (visible
// classifications that no classification has as parent), in one statement:
// their key, DESCRIZIONE, BIO and classification, by classification and
// type key (the order the type nodes of one leaf take).
QStringList NormativaTypeNodesStatement();

// LoadTvFertSIAN: the visible classifications of the "Normativa" tree, and
// under each leaf one node per type (its DESCRIZIONE, followed by " - BIO"
// for an organic type). The first root (by ID_NODO) becomes current.
// VekError with the engine's message on failure.
void LoadTvFertSIAN(MemTable &tree, const QString &connectionName);
// LoadTvFertStd: the classifications of the "Operativa" tree, no type
// nodes. The first root (by ID_NODO) becomes current.
void LoadTvFertStd(MemTable &tree, const QString &connectionName);

// The current record as a node (present false without one).
FertiliserTreeNode CurrentFertiliserNode(const MemTable &tree);
