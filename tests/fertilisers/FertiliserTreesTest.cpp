// The two classification trees: the nodes of each hierarchy, the type
// nodes under the leaves of "Normativa", and the two searches.
#include <gtest/gtest.h>

#include "Common/DisplayTexts.h"
#include "Common/SqlQuery.h"
#include "Common/VekError.h"
#include "data/UseTree.h"
#include "fertilisers/FertiliserArchiveFixture.h"
#include "fertilisers/FertiliserTrees.h"
#include "support/DemoDataModule.h"

namespace {

// "id parent text type" of every node, in ID_NODO order.
QStringList nodes(const MemTable &tree) {
  QStringList lines;
  for (int r = 0; r < tree.recordCount(); ++r)
    lines << QStringLiteral("%1 %2 %3 %4")
                 .arg(tree.recordValue(r, "ID_NODO").toInt())
                 .arg(tree.recordValue(r, "ID_NODO_PADRE").toInt())
                 .arg(tree.recordValue(r, "TESTO").toString())
                 .arg(tree.recordValue(r, "ID_FERT_TIPO").toInt());
  return lines;
}

}  // namespace

TEST(FertiliserTrees, NormativaHasItsVisibleClassificationsAndTheTypesOfItsLeaves) {
  vektest::FertiliserArchive archive;
  MemTable tree(QStringLiteral("tmpTvFertSIAN"));
  LoadTvFertSIAN(tree, archive.connection);
  EXPECT_EQ(nodes(tree),
            (QStringList{"1 0 Concimi 0", "2 1 Minerali 0", "3 1 Organici 0", "20000001 2 Urea 1",
                         "20000003 2 Solfato 3", "30000002 3 Letame - BIO 2"}));
  EXPECT_EQ(tree.currentRecord(), 0);
  EXPECT_TRUE(tree.recordValue(0, "ID_NODO_PADRE").isNull());
  EXPECT_TRUE(tree.recordValue(0, "ID_FERT_TIPO").isNull());
}

TEST(FertiliserTrees, OperativaFollowsTheSecondParentWithoutTypes) {
  vektest::FertiliserArchive archive;
  MemTable tree(QStringLiteral("tmpTvFertStd"));
  LoadTvFertStd(tree, archive.connection);
  EXPECT_EQ(nodes(tree), (QStringList{"2 20 Minerali 0", "3 20 Organici 0", "20 0 Nutrizione 0",
                                      "22 20 Micro 0"}));
  // The top of the tree is current, not the leaf with the smallest key.
  EXPECT_EQ(CurrentFertiliserNode(tree).text, "Nutrizione");
}

TEST(FertiliserTrees, TypeNodeIdsJoinTheKeysAndMustFitThirtyTwoBits) {
  EXPECT_EQ(FertiliserTypeNodeId(12, 345), 120000345);
  EXPECT_EQ(FertiliserTypeNodeId(214, 7483647), 2147483647);
  EXPECT_THROW(FertiliserTypeNodeId(215, 1), VekError);
  EXPECT_THROW(FertiliserTypeNodeId(1, 10000000), VekError);
}

// "Normativa" searches in node order, "Operativa" in the order of the texts.
TEST(FertiliserTrees, SearchesFindTheFirstNodeOfTheirOrder) {
  vektest::FertiliserArchive archive;
  MemTable normativa(QStringLiteral("tmpTvFertSIAN"));
  MemTable operativa(QStringLiteral("tmpTvFertStd"));
  LoadTvFertSIAN(normativa, archive.connection);
  LoadTvFertStd(operativa, archive.connection);
  ASSERT_TRUE(LocateUseTreeText(normativa, "so"));
  EXPECT_EQ(CurrentFertiliserNode(normativa).typeId, 3);
  EXPECT_EQ(CurrentFertiliserNode(normativa).text, "Solfato");
  ASSERT_TRUE(LocateUseTreeTextInTextOrder(operativa, "mi"));
  EXPECT_EQ(CurrentFertiliserNode(operativa).id, 22);  // "Micro" before "Minerali"
  ASSERT_TRUE(LocateUseTreeText(operativa, "mi"));
  EXPECT_EQ(CurrentFertiliserNode(operativa).id, 2);
  EXPECT_FALSE(LocateUseTreeTextInTextOrder(operativa, "zz"));
  EXPECT_EQ(CurrentFertiliserNode(operativa).id, 2);
}

// The type nodes come from one statement; reading each classification as
// the leaf test and the type list of one classification do gives the same
// nodes on the demo archive.
TEST(FertiliserTrees, TypeNodesMatchTheOneByOneReadingOnTheDemoArchive) {
  VEKTEST_REQUIRE_DEMO(archive);
  MemTable tree(QStringLiteral("tmpTvFertSIAN"));
  LoadTvFertSIAN(tree, archive->connectionName());
  QStringList setBased;
  for (const QString &line : nodes(tree))
    if (line.section(u' ', 0, 0).toInt() >= 10000000) setBased << line;

  QStringList oneByOne;
  SqlQuery classes(QStringLiteral("q"), nullptr, archive->connectionName());
  classes.setSql({"select ID_FERT_CLASSIFICAZIONE from FERT_CLASSIFICAZIONE where VISIBILE = 1"});
  classes.open();
  for (int c = 0; c < classes.recordCount(); ++c) {
    const int id = classes.recordValue(c, 0).toInt();
    if (!IsLeafClassification(id, archive->connectionName())) continue;
    SqlQuery types(QStringLiteral("t"), nullptr, archive->connectionName());
    types.setSql(
        {"select * from FERT_TIPO", QStringLiteral("where ID_FERT_CLASSIFICAZIONE = %1").arg(id)});
    types.open();
    for (int t = 0; t < types.recordCount(); ++t)
      oneByOne << QStringLiteral("%1 %2 %3 %4")
                      .arg(FertiliserTypeNodeId(id, types.recordValue(t, "ID_FERT_TIPO").toInt()))
                      .arg(id)
                      .arg(types.recordValue(t, "DESCRIZIONE").toString() +
                           (types.recordValue(t, "BIO").toInt() ? " - BIO" : ""))
                      .arg(types.recordValue(t, "ID_FERT_TIPO").toInt());
  }
  std::sort(oneByOne.begin(), oneByOne.end(), [](const QString &a, const QString &b) {
    return a.section(u' ', 0, 0).toInt() < b.section(u' ', 0, 0).toInt();
  });
  EXPECT_GT(setBased.size(), 20);
  EXPECT_EQ(setBased, oneByOne);
}
