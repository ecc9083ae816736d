/*
 * Fills the memory tables behind the two classification trees and reads the selected node back
 * from them. Both public loaders go through load, which prepares and empties the table, copies the
 * classification rows into it, adds the type nodes if asked, and makes the first root current.
 * Parent and child are linked by number alone: a classification node keeps its own key as ID_NODO,
 * and a type node gets a composed key from FertiliserTypeNodeId, so types and classifications can
 * share one key field.
 */
#include "fertilisers/FertiliserTrees.h"

#include "Common/VEKUtils.h"
#include "fertilisers/FertiliserQueries.h"

namespace {

// Appends the classification nodes of a query (ID_FERT_CLASSIFICAZIONE,
// DESCRIZIONE, ID_PADRE).
void appendClassifications(MemTable &tree, const MemTable &rows) {
  // Looked up once before the loop, since the tree's fields do not change while the rows are
  // built.
  const int node = tree.fieldIndex(QStringLiteral("ID_NODO"));
  const int parent = tree.fieldIndex(QStringLiteral("ID_NODO_PADRE"));
  const int text = tree.fieldIndex(QStringLiteral("TESTO"));
  const int icon = tree.fieldIndex(QStringLiteral("ICONA"));
  std::vector<MemTable::Row> nodes;
  nodes.reserve(size_t(rows.recordCount()));
  for (int record = 0; record < rows.recordCount(); ++record) {
    MemTable::Row row(tree.fieldCount());
    row[node] = rows.recordValue(record, QStringLiteral("ID_FERT_CLASSIFICAZIONE")).toInt();
    row[text] = rows.recordValue(record, QStringLiteral("DESCRIZIONE")).toString();
    row[icon] = 0;
    const QVariant up = rows.recordValue(record, QStringLiteral("ID_PADRE"));
    // A null ID_PADRE leaves the parent cell unset, which makes the node a root.
    if (!up.isNull()) row[parent] = up.toInt();
    nodes.push_back(row);
  }
  tree.appendRows(nodes);
}

void appendTypes(MemTable &tree, const MemTable &types) {
  const int node = tree.fieldIndex(QStringLiteral("ID_NODO"));
  const int parent = tree.fieldIndex(QStringLiteral("ID_NODO_PADRE"));
  const int text = tree.fieldIndex(QStringLiteral("TESTO"));
  const int icon = tree.fieldIndex(QStringLiteral("ICONA"));
  const int type = tree.fieldIndex(QStringLiteral("ID_FERT_TIPO"));
  std::vector<MemTable::Row> nodes;
  nodes.reserve(size_t(types.recordCount()));
  for (int record = 0; record < types.recordCount(); ++record) {
    const auto value = [&](const char *field) {
      return types.recordValue(record, QLatin1String(field));
    };
    const int classification = value("ID_FERT_CLASSIFICAZIONE").toInt();
    const int typeId = value("ID_FERT_TIPO").toInt();
    MemTable::Row row(tree.fieldCount());
    row[node] = FertiliserTypeNodeId(classification, typeId);
    // The classification key is also the ID_NODO of its node, so this alone hangs the type under
    // its leaf. ID_FERT_TIPO is what tells a type node from a classification node later.
    row[parent] = classification;
    row[text] = value("DESCRIZIONE").toString() +
                (VarToBoolZ(value("BIO")) ? QStringLiteral(" - BIO") : QString());
    row[icon] = 0;
    row[type] = typeId;
    nodes.push_back(row);
  }
  tree.appendRows(nodes);
}

void load(MemTable &tree, const QString &connectionName, const QStringList &classifications,
          bool withTypes) {
  // Must come first: a table that has never been loaded gets its fields here, and the append
  // functions look those fields up.
  PrepareFertiliserTree(tree);
  EmptyMemTable(tree);
  SqlQuery query(QStringLiteral("qTvFert"), nullptr, connectionName);
  query.setSql(classifications);
  query.open();
  appendClassifications(tree, query);
  if (withTypes) {
    // The same query object is reused for the second statement, so the classification rows have to
    // be in the tree before this point.
    query.setSql(NormativaTypeNodesStatement());
    query.open();
    appendTypes(tree, query);
  }
  query.close();
  tree.first();
  // The first node is the first root (by ID_NODO), the top of the tree as
  // it shows: in "Operativa" the leaves have smaller keys than the roots.
  const int parent = tree.fieldIndex(QStringLiteral("ID_NODO_PADRE"));
  for (int record = 0; record < tree.recordCount(); ++record)
    if (tree.recordValue(record, parent).toInt() == 0) {
      tree.moveTo(record);
      break;
    }
}

}  // namespace

void PrepareFertiliserTree(MemTable &tree) {
  // Makes repeated loads harmless: the fields are added once, while the sort order is set again
  // each time.
  if (tree.fieldCount() == 0) {
    tree.addField(QStringLiteral("ID_NODO"), FieldType::Integer);
    tree.addField(QStringLiteral("ID_NODO_PADRE"), FieldType::Integer);
    tree.addField(QStringLiteral("TESTO"), FieldType::String, 100);
    tree.addField(QStringLiteral("ICONA"), FieldType::Integer);
    tree.addField(QStringLiteral("LIVELLO"), FieldType::Integer);
    tree.addField(QStringLiteral("ID_FERT_TIPO"), FieldType::Integer);
  }
  tree.setSortOrder({QStringLiteral("ID_NODO")});
}

int FertiliserTypeNodeId(int classificationId, int typeId) {
  // The fixed width of the type part keeps the keys apart. With eight digits, classification 1 and
  // type 12345678 would give 112345678, the same as classification 11 and type 2345678; hence the
  // limit of 9999999 below.
  const QString digits =
      QString::number(classificationId) + PadLeftTo(QString::number(typeId), 7, QLatin1Char('0'));
  bool fits = false;
  const int id = digits.toInt(&fits);
  // The highest key that fits is 2147483647, from classification 214 and type 7483647;
  // classification 215 is too large with any type. Negative keys are refused because their sign
  // would end up among the digits.
  if (!fits || classificationId < 0 || typeId < 0 || typeId > 9999999)
    throw VekError(QStringLiteral("Il tipo %1 della classificazione %2 non ha un nodo valido "
                                  "nell'albero \"Normativa\".")
                       .arg(typeId)
                       .arg(classificationId));
  return id;
}

// The subquery does not ask whether the child is visible, so a hidden child is enough to stop its
// parent from being a leaf. appendTypes reads the four columns by name.
QStringList NormativaTypeNodesStatement() {
  return {QStringLiteral("select t.ID_FERT_TIPO, t.DESCRIZIONE, t.BIO, t.ID_FERT_CLASSIFICAZIONE"),
          QStringLiteral("from FERT_TIPO t"),
          QStringLiteral("  join FERT_CLASSIFICAZIONE c on"),
          QStringLiteral("    c.ID_FERT_CLASSIFICAZIONE = t.ID_FERT_CLASSIFICAZIONE"),
          QStringLiteral("where c.VISIBILE = 1"),
          QStringLiteral("  and not exists (select * from FERT_CLASSIFICAZIONE k"),
          QStringLiteral("    where k.ID_PADRE = c.ID_FERT_CLASSIFICAZIONE)"),
          QStringLiteral("order by t.ID_FERT_CLASSIFICAZIONE, t.ID_FERT_TIPO")};
}

void LoadTvFertSIAN(MemTable &tree, const QString &connectionName) {
  load(tree, connectionName, NormativaClassificationStatement(), true);
}

void LoadTvFertStd(MemTable &tree, const QString &connectionName) {
  // Without type nodes ID_FERT_TIPO stays unset in every row, and CurrentFertiliserNode gives a
  // typeId of 0.
  load(tree, connectionName, OperativaClassificationStatement(), false);
}

FertiliserTreeNode CurrentFertiliserNode(const MemTable &tree) {
  FertiliserTreeNode node;
  const int record = tree.currentRecord();
  // The node returned here still has its default values; callers tell it apart by present.
  if (!tree.isOpen() || record < 0) return node;
  node.present = true;
  node.id = tree.recordValue(record, QStringLiteral("ID_NODO")).toInt();
  node.text = tree.recordValue(record, QStringLiteral("TESTO")).toString();
  // Null on a classification node, which converts to 0.
  node.typeId = tree.recordValue(record, QStringLiteral("ID_FERT_TIPO")).toInt();
  return node;
}
