// "Applica Filtro" of the fertilisers on the demo archive, through the
// page data: the list against plain statements for the same rows, names
// with quotes, percent signs and underscores, the branches of both trees,
// the picked fertiliser, the consultation modes and an empty result.
#include <gtest/gtest.h>

#include <QSet>

#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "fertilisers/FertiliserPageData.h"
#include "data/UseTree.h"
#include "fertilisers/FertiliserTrees.h"
#include "support/DemoDataModule.h"

namespace {

// The archive is shared by the tests, while each test gets page data of its own, so picks and
// results do not carry over from one test to another.
class FertiliserList : public ::testing::Test {
 protected:
  void SetUp() override {
    archive_ = vektest::DemoDataModule::instance();
    // Skipping in SetUp also keeps the test body from running, so data is not used while it is
    // still null.
    if (!archive_) GTEST_SKIP() << "no demo archive";
    data = std::make_unique<FertiliserPageData>(archive_->connectionName());
  }

  // applyFilter needs a variable for its second argument; the tests do not look at its value
  // afterwards.
  void apply(const FertiliserFilterState &state) {
    bool saveQuery = false;
    data->applyFilter(state, saveQuery);
  }
  FertiliserFilterState named(const QString &words) {
    FertiliserFilterState s;
    s.edFiltroNomeFert = words;
    return s;
  }
  // The ID_FERT_PROD of the listed rows.
  QSet<int> listed() const {
    // A set ignores the order of the rows and also folds duplicates, so a fertiliser listed twice
    // would not show up in these comparisons.
    QSet<int> ids;
    for (int r = 0; r < data->qFert.recordCount(); ++r)
      ids << data->qFert.recordValue(r, "ID_FERT_PROD").toInt();
    return ids;
  }
  QStringList names() const {
    QStringList list;
    // Unlike listed(), this keeps duplicates. Sorting makes the comparison independent of the
    // order of the list.
    for (int r = 0; r < data->qFert.recordCount(); ++r)
      list << data->qFert.recordValue(r, "NOME_COMM").toString();
    list.sort();
    return list;
  }
  // The ids a plain statement gives.
  QSet<int> ids(const QString &sql) const {
    // The statement bypasses the composer and serves as an independent answer. It must return the
    // id as its first column.
    SqlQuery q(QStringLiteral("q"), nullptr, archive_->connectionName());
    q.setSql({sql});
    q.open();
    QSet<int> result;
    for (int r = 0; r < q.recordCount(); ++r) result << q.recordValue(r, 0).toInt();
    return result;
  }

  // The archive is not owned here; SetUp takes the pointer from instance().
  vektest::DemoDataModule *archive_ = nullptr;
  std::unique_ptr<FertiliserPageData> data;
};

}  // namespace

TEST_F(FertiliserList, NameWordsMatchAsTypedAndInTheirVariants) {
  // The words are searched without regard to case, and each of them must match: "ferro ydro" finds
  // "Ferro Ydro 6". "12,12" finds "12.12.17" through the variant with a point, and "calium" finds
  // "Kalium Top" through "kalium".
  const struct {
    const char *words;
    QStringList expected;
  } cases[] = {
      {"dell'orto", {"Concime dell'Orto 10-5-15"}},
      {"10%", {"Ferro 10% EDDHA"}},
      {"o_M", {"Micro_Mix B"}},
      {"ferro ydro", {"Ferro Ydro 6"}},
      {"Fert-Plus 12,12", {"Fert-Plus 12.12.17"}},
      {"calium", {"Kalium Top"}},  // "c" also reads "k"
  };
  for (const auto &c : cases) {
    apply(named(QString::fromUtf8(c.words)));
    EXPECT_EQ(names(), c.expected) << c.words;
  }
  // Two blanks in a row: the empty word matches every name.
  apply(named("Micro  Mix"));
  // Both names contain "Micro" and "Mix". The search for "o_M" above finds just the one with the
  // underscore, because an unescaped underscore would stand for any character and match "Micro-Mix
  // Zn" as well.
  EXPECT_EQ(names(), (QStringList{"Micro-Mix Zn", "Micro_Mix B"}));
}

TEST_F(FertiliserList, BranchesOfBothTreesListTheTypesBelowThem) {
  MemTable normativa(QStringLiteral("n")), operativa(QStringLiteral("o"));
  LoadTvFertSIAN(normativa, archive_->connectionName());
  LoadTvFertStd(operativa, archive_->connectionName());
  // "Concimi nazionali" (3): the types of its leaves 4..9.
  FertiliserFilterState s;
  s.cbFiltraTipologiaFert = true;
  s.rgTipoClass = kNormativa;
  // locate() moves the current record of the table, and CurrentFertiliserNode reads the node from
  // there, so the order of the two calls matters.
  ASSERT_TRUE(normativa.locate("ID_NODO", 3));
  s.node = CurrentFertiliserNode(normativa);
  apply(s);
  const QSet<int> national = ids(
      "select p.ID_FERT_PROD from FERT_PROD p join FERT_TIPO t on t.ID_FERT_TIPO = p.ID_FERT_TIPO "
      "where t.ID_FERT_CLASSIFICAZIONE between 4 and 9 and p.NON_VIS <> 1");
  // Without a lower bound, two empty sets would compare as equal and the check would prove
  // nothing.
  EXPECT_GT(national.size(), 20);
  EXPECT_EQ(listed(), national);
  EXPECT_EQ(data->statusText(), "Filtro applicato: Concimi nazionali");

  // "Concimi organici e organo-minerali" (32) of "Operativa": leaves 6, 7, 11.
  s.rgTipoClass = kOperativa;
  // The state is reused with the tree filter still on. The tree choice and the node have to change
  // together, since a node id is looked up in the tree it was read from.
  ASSERT_TRUE(operativa.locate("ID_NODO", 32));
  s.node = CurrentFertiliserNode(operativa);
  apply(s);
  EXPECT_EQ(listed(), ids("select p.ID_FERT_PROD from FERT_PROD p join FERT_TIPO t on "
                          "t.ID_FERT_TIPO = p.ID_FERT_TIPO where t.ID_FERT_CLASSIFICAZIONE in "
                          "(6, 7, 11) and p.NON_VIS <> 1"));
  // A type node of "Normativa": that type only.
  s.rgTipoClass = kNormativa;
  ASSERT_TRUE(LocateUseTreeText(normativa, "Urea"));
  s.node = CurrentFertiliserNode(normativa);
  // This ties the node to type 2 first, as the statement below compares against that number.
  ASSERT_EQ(s.node.typeId, 2);
  apply(s);
  EXPECT_EQ(listed(), ids("select ID_FERT_PROD from FERT_PROD where ID_FERT_TIPO = 2 and "
                          "NON_VIS <> 1"));
}

TEST_F(FertiliserList, APickedFertiliserServesOneRun) {
  // The begin() of an empty set must not be dereferenced, so this needs "Kalium Top" to be in the
  // demo archive.
  const int picked =
      *ids("select ID_FERT_PROD from FERT_PROD where NOME_COMM = 'Kalium Top'").begin();
  // The pick is set on the page data and not in the filter state; applyFilter brings the two
  // together.
  data->FIdFertProd = picked;
  apply(named("Kalium"));
  EXPECT_EQ(listed(), QSet<int>{picked});
  EXPECT_EQ(data->lastResult().filter.conditions().first(),
            QStringLiteral("fp.ID_FERT_PROD = %1").arg(picked));
  // The run uses the pick up. With it back at 0, the same state searches by name the second time.
  EXPECT_EQ(data->FIdFertProd, 0);
  apply(named("Kalium"));
  EXPECT_TRUE(data->lastResult().filter.conditions().first().contains("like"));
}

TEST_F(FertiliserList, ConsultationModesHideRemovedAndUncataloguedFertilisers) {
  const QSet<int> visible = ids("select ID_FERT_PROD from FERT_PROD where NON_VIS <> 1");
  const QSet<int> removed = ids("select ID_FERT_PROD from FERT_PROD where ELIMINATO = 1");
  const QSet<int> outside = ids("select ID_FERT_PROD from FERT_PROD where CATALOGO = 0");
  // With no removed or uncatalogued rows, the modes could do nothing and still pass.
  ASSERT_FALSE(removed.isEmpty());
  ASSERT_FALSE(outside.isEmpty());
  FertiliserFilterState s;
  apply(s);
  EXPECT_EQ(listed(), visible);
  EXPECT_EQ(data->statusText(), QString());
  s.tipoConsulta = 1;
  apply(s);
  EXPECT_EQ(listed(), visible - removed);
  s.tipoConsulta = 2;
  apply(s);
  // The filter also treats a null CATALOGO as outside the catalogue, while the set above holds
  // just the zeros. The two agree as long as no other visible fertiliser has a null there.
  EXPECT_EQ(listed(), visible - removed - outside);
}

TEST_F(FertiliserList, ListColumnsAndTheRegisterMark) {
  apply(FertiliserFilterState());
  int outsideRegister = 0;
  for (int r = 0; r < data->qFert.recordCount(); ++r) {
    const QString number = data->qFert.recordValue(r, "NumReg").toString();
    EXPECT_FALSE(number == "9999");
    // The comparison adds 1 for each row with the replacement text. The count must end above 0, or
    // the check for "9999" would pass on an archive without such rows.
    outsideRegister += number == "Non presente nel Sian";
  }
  EXPECT_GT(outsideRegister, 0);
  // ClassPadre is the "Operativa" parent of the type's classification.
  ASSERT_TRUE(data->qFert.locate("NOME_COMM", "Nitrocalcio 27"));
  // The row index is taken after locate(), which has made the found row the current one.
  const int r = data->qFert.currentRecord();
  EXPECT_EQ(data->qFert.recordValue(r, "ClassPadre").toString(), "Concimi minerali");
  EXPECT_EQ(data->qFert.recordValue(r, "DecoTipo").toString(), "Nitrato ammonico");
  // The titles table holds the same fertilisers.
  EXPECT_EQ(data->titles.tmpTitoli.recordCount(), data->qFert.recordCount());
}

// The steps build on each other: a run with one hit fills the titles, an empty run must not touch
// them, and the reset clears both.
TEST_F(FertiliserList, NoFertiliserLeavesTheListEmptyAndTheTitlesAsTheyWere) {
  apply(named("Totale 18"));
  ASSERT_EQ(data->titles.tmpTitoli.recordCount(), 1);
  EXPECT_EQ(data->titles.groups().size(), 16u);  // the fertiliser has 18 groups
  FertiliserFilterState s;
  // The new state carries the year alone, so the empty result does not depend on the name searched
  // before.
  s.edAnnoFert = "1900";
  apply(s);
  // An empty result is still an open query with zero rows, which sets it apart from the closed one
  // after resetFilter().
  EXPECT_TRUE(data->qFert.isOpen());
  EXPECT_EQ(data->qFert.recordCount(), 0);
  EXPECT_EQ(data->statusText(), "Filtro applicato: Anno 1900");
  EXPECT_EQ(data->titles.tmpTitoli.recordCount(), 1);
  data->resetFilter();
  EXPECT_FALSE(data->qFert.isOpen());
  EXPECT_EQ(data->titles.tmpTitoli.recordCount(), 0);
}
