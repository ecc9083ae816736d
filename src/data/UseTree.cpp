/*
 * Fills an in-memory table with the plant products as tree nodes and finds nodes in it by the
 * beginning of their text. RefreshUseTree reads the rows from the database and passes them to
 * FillUseTree, which prepares the table, empties it and maps each row to a node. The two searches
 * move the table's current record, and CurrentUseTreeNode reads that record back as a plain value.
 */
#include "data/UseTree.h"

#include "Common/VEKUtils.h"

void PrepareUseTreeTable(MemTable &tree) {
  // The fields are added only once, so the function can run before every fill.
  if (tree.fieldCount() == 0) {
    tree.addField(QStringLiteral("TESTO"), FieldType::String, 100);
    tree.addField(QStringLiteral("ICONA"), FieldType::Integer);
    tree.addField(QStringLiteral("LIVELLO"), FieldType::Integer);
    tree.addField(QStringLiteral("ID_NODO"), FieldType::Integer);
    tree.addField(QStringLiteral("ID_NODO_PADRE"), FieldType::Integer);
  }
  tree.setSortOrder({QStringLiteral("ID_NODO")});
}

void FillUseTree(MemTable &tree, const MemTable &plantProducts) {
  PrepareUseTreeTable(tree);
  EmptyMemTable(tree);
  const int text = tree.fieldIndex(QStringLiteral("TESTO"));
  const int icon = tree.fieldIndex(QStringLiteral("ICONA"));
  const int level = tree.fieldIndex(QStringLiteral("LIVELLO"));
  const int node = tree.fieldIndex(QStringLiteral("ID_NODO"));
  const int parent = tree.fieldIndex(QStringLiteral("ID_NODO_PADRE"));
  for (int record = 0; record < plantProducts.recordCount(); ++record) {
    const auto value = [&](const char *name) {
      return plantProducts.recordValue(record, QLatin1String(name));
    };
    MemTable::Row row(tree.fieldCount());
    row[node] = value("ID_PV").toInt();
    row[text] = VarToBoolZ(value("A_COLTURA")) ? value("NOME_COLTURA").toString()
                                               : value("NOME_ALTRO").toString();
    row[icon] = 0;
    // A null level stays null in the table instead of becoming 0; CurrentUseTreeNode, however,
    // reads it as 0.
    row[level] = value("LIVELLO").isNull() ? QVariant() : QVariant(value("LIVELLO").toInt());
    if (!value("ID_PADRE").isNull()) row[parent] = value("ID_PADRE").toInt();
    tree.appendRow(row);
  }
  tree.first();
}

void RefreshUseTree(MemTable &tree, const QString &connectionName) {
  SqlQuery query(QStringLiteral("qTvPv"), nullptr, connectionName);
  query.setSql({QStringLiteral("select * from PRODOTTI_VEGETALI where A_COLTURA = 1"),
                QStringLiteral("or A_ALTRO = 1")});
  // The query is opened before the tree is touched, so if opening throws, the tree keeps its old
  // rows.
  query.open();
  FillUseTree(tree, query);
  query.close();
}

bool LocateUseTreeText(MemTable &tree, const QString &text) {
  // An empty text has to be refused here, because every string starts with it and the first record
  // would match.
  if (IsBlank(text) || !tree.isOpen()) return false;
  const int field = tree.fieldIndex(QStringLiteral("TESTO"));
  for (int record = 0; record < tree.recordCount(); ++record) {
    if (tree.recordValue(record, field).toString().startsWith(text, Qt::CaseInsensitive)) {
      tree.moveTo(record);
      return true;
    }
  }
  return false;
}

bool LocateUseTreeTextInTextOrder(MemTable &tree, const QString &text) {
  if (IsBlank(text) || !tree.isOpen()) return false;
  const int field = tree.fieldIndex(QStringLiteral("TESTO"));
  int found = -1;
  QString foundText;
  for (int record = 0; record < tree.recordCount(); ++record) {
    const QString candidate = tree.recordValue(record, field).toString();
    if (!candidate.startsWith(text, Qt::CaseInsensitive)) continue;
    // The strict comparison keeps the earlier record when two texts are equal. With "Melo" at
    // record 3 and "Mais" at record 7, searching "m" ends on 7, while LocateUseTreeText stops at
    // 3. The comparison goes by character code and not by locale, so accented letters sort after
    // "z".
    if (found < 0 || candidate.compare(foundText, Qt::CaseInsensitive) < 0) {
      found = record;
      foundText = candidate;
    }
  }
  if (found < 0) return false;
  tree.moveTo(found);
  return true;
}

UseTreeNode CurrentUseTreeNode(const MemTable &tree) {
  UseTreeNode node;
  const int record = tree.currentRecord();
  if (!tree.isOpen() || record < 0) return node;
  node.present = true;
  node.id = tree.recordValue(record, QStringLiteral("ID_NODO")).toInt();
  node.text = tree.recordValue(record, QStringLiteral("TESTO")).toString();
  node.level = tree.recordValue(record, QStringLiteral("LIVELLO")).toInt();
  return node;
}
