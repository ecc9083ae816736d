// The use tree table: built from the plant products that are crops or
// other uses, searched incrementally.
#include <gtest/gtest.h>

#include "Common/MemTable.h"
#include "data/UseTree.h"

namespace {

// Rows as PRODOTTI_VEGETALI gives them (not in ID_PV order).
void fillPlantProducts(MemTable &pv) {
  pv.addField(QStringLiteral("ID_PV"), FieldType::Integer);
  pv.addField(QStringLiteral("ID_PADRE"), FieldType::Integer);
  pv.addField(QStringLiteral("LIVELLO"), FieldType::Integer);
  pv.addField(QStringLiteral("A_COLTURA"), FieldType::Boolean);
  pv.addField(QStringLiteral("NOME_COLTURA"), FieldType::String, 100);
  pv.addField(QStringLiteral("NOME_ALTRO"), FieldType::String, 100);
  pv.open();
  pv.appendRow({30, 10, 4, true, QStringLiteral("Vite da vino"), QVariant()});
  pv.appendRow({10, QVariant(), 1, true, QStringLiteral("Frutta"), QVariant()});
  pv.appendRow({20, QVariant(), 1, false, QStringLiteral("ignored"), QStringLiteral("Magazzini")});
  pv.appendRow({31, 10, 4, true, QStringLiteral("Vite da tavola"), QVariant()});
}

}  // namespace

TEST(UseTree, FillsNodesInIdOrderWithCropOrOtherNames) {
  MemTable tree(QStringLiteral("TmpTvPr"));
  MemTable pv;
  fillPlantProducts(pv);
  FillUseTree(tree, pv);
  ASSERT_EQ(tree.recordCount(), 4);
  QStringList texts;
  for (int r = 0; r < tree.recordCount(); ++r)
    texts << tree.recordValue(r, QStringLiteral("TESTO")).toString();
  EXPECT_EQ(texts, (QStringList{"Frutta", "Magazzini", "Vite da vino", "Vite da tavola"}));
  EXPECT_TRUE(tree.recordValue(0, QStringLiteral("ID_NODO_PADRE")).isNull());
  EXPECT_EQ(tree.recordValue(2, QStringLiteral("ID_NODO_PADRE")).toInt(), 10);
  EXPECT_EQ(tree.recordValue(2, QStringLiteral("ICONA")).toInt(), 0);
  const UseTreeNode first = CurrentUseTreeNode(tree);
  EXPECT_TRUE(first.present);
  EXPECT_EQ(first.id, 10);

  // A rebuild replaces the nodes.
  FillUseTree(tree, pv);
  EXPECT_EQ(tree.recordCount(), 4);
}

TEST(UseTree, IncrementalSearchFindsTheFirstNodeBeginningWithTheText) {
  MemTable tree(QStringLiteral("TmpTvPr"));
  MemTable pv;
  fillPlantProducts(pv);
  FillUseTree(tree, pv);
  EXPECT_TRUE(LocateUseTreeText(tree, QStringLiteral("vite")));
  UseTreeNode node = CurrentUseTreeNode(tree);
  EXPECT_EQ(node.id, 30);
  EXPECT_EQ(node.level, 4);
  EXPECT_EQ(node.text, QStringLiteral("Vite da vino"));
  EXPECT_TRUE(LocateUseTreeText(tree, QStringLiteral("VITE DA T")));
  EXPECT_EQ(CurrentUseTreeNode(tree).id, 31);
  // No match, or no text, leaves the current node where it is.
  EXPECT_FALSE(LocateUseTreeText(tree, QStringLiteral("da vino")));
  EXPECT_FALSE(LocateUseTreeText(tree, QString()));
  EXPECT_EQ(CurrentUseTreeNode(tree).id, 31);
}

TEST(UseTree, AnEmptyTreeHasNoCurrentNode) {
  MemTable tree(QStringLiteral("TmpTvPr"));
  PrepareUseTreeTable(tree);
  EXPECT_FALSE(CurrentUseTreeNode(tree).present);
}
