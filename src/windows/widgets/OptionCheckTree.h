#pragma once
// Option inspector: a tree of categories whose items edit variables of the
// caller. Boolean items are check boxes bound to a bool of the caller:
// ticking changes the variable at once.
//
//   BeginInspector(tree);
//   auto *fields = AddInspectorCategory(tree, "Campi da visualizzare");
//   AddInspectorBool(fields, "Data trattamento", &flDataTratt);
//   EndInspector(tree);
//
// The bound variables must outlive the tree (or the items).
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Begins an update: flat look, reachable with the Tab key.
void BeginInspector(QTreeWidget *inspector);
// An expanded category under the root (the tree itself, or an item).
QTreeWidgetItem *AddInspectorCategory(QTreeWidget *root, const QString &caption);
QTreeWidgetItem *AddInspectorCategory(QTreeWidgetItem *root, const QString &caption);
// An item bound to the caller's boolean.
QTreeWidgetItem *AddInspectorBool(QTreeWidgetItem *category, const QString &caption,
                                  bool *variable);
// Shows every boolean item (at any depth) as a check box with the current
// value of its variable, and ends the update.
void EndInspector(QTreeWidget *inspector);

// The variable bound to an item, or null for categories.
bool *InspectorBoolOf(const QTreeWidgetItem *item);

// Shows the current values of the bound variables again (after the caller
// changed them).
void RefreshInspector(QTreeWidget *inspector);
