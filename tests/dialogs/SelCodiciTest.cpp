// The working table of the multi-selection dialog: loading a kind, ticking
// the caller's lists, exclusive ticks, the search, and reading back.
#include <gtest/gtest.h>

#include "dialogs/LookupFixture.h"
#include "dialogs/LookupSearch.h"
#include "dialogs/LookupStatements.h"
#include "dialogs/SelCodici.h"

namespace {

class SelCodiciTest : public ::testing::Test {
 protected:
  void SetUp() override { vektest::OpenLookupArchive(connection); }
  void TearDown() override { vektest::CloseLookupArchive(connection); }
  void load(int kind) {
    const SelMultiSetup setup = SelMultiStatement(kind, QString());
    sel.Load(setup.statement, setup.mechanismsOfAction);
  }
  QStringList codes() {
    QStringList list;
    for (int r = 0; r < sel.tmpSel.recordCount(); ++r)
      list << sel.tmpSel.recordValue(r, QStringLiteral("CODICE")).toString();
    return list;
  }
  void tick(const QString &code, const char *field, bool value) {
    ASSERT_TRUE(sel.tmpSel.locate(QStringLiteral("CODICE"), code));
    sel.tmpSel.edit();
    sel.tmpSel.fieldByName(QString::fromLatin1(field))->setValue(value);
    sel.tmpSel.post();
  }
  QString connection = vektest::uniqueConnectionName(QStringLiteral("sel"));
  SelCodici sel{connection};
  QString include, exclude;
};

TEST_F(SelCodiciTest, UnchangedListsComeBackAsTheyWent) {
  load(1);
  EXPECT_EQ(codes(), (QStringList{"GHS02", "GHS05", "GHS07", "GHS09"}));
  sel.Tick(QStringLiteral("'GHS02'"), QStringLiteral("INCLUDI"));
  sel.Tick(QStringLiteral("'GHS07'"), QStringLiteral("ESCLUDI"));
  sel.ReadLists(include, exclude);
  EXPECT_EQ(include, QStringLiteral("'GHS02'"));
  EXPECT_EQ(exclude, QStringLiteral("'GHS07'"));
}

TEST_F(SelCodiciTest, CodesNotInTheTableAreDropped) {
  load(1);
  sel.Tick(QStringLiteral("'GHS99','GHS05',\r\n'GHS09'"), QStringLiteral("INCLUDI"));
  sel.ReadLists(include, exclude);
  EXPECT_EQ(include, QStringLiteral("'GHS05','GHS09'"));
  EXPECT_TRUE(exclude.isEmpty());
  EXPECT_EQ(CodesOfList(QStringLiteral("'A', 'B'\n'C',,")), (QStringList{"A", "B", "C"}));
}

TEST_F(SelCodiciTest, IncludeAndExcludeAreExclusive) {
  load(1);
  sel.Tick(QStringLiteral("'GHS02','GHS05'"), QStringLiteral("ESCLUDI"));
  tick(QStringLiteral("GHS02"), "INCLUDI", true);
  sel.ReadLists(include, exclude);
  EXPECT_EQ(include, QStringLiteral("'GHS02'"));
  EXPECT_EQ(exclude, QStringLiteral("'GHS05'"));
  tick(QStringLiteral("GHS02"), "ESCLUDI", true);
  tick(QStringLiteral("GHS05"), "ESCLUDI", false);  // clearing one tick leaves the other alone
  sel.ReadLists(include, exclude);
  EXPECT_TRUE(include.isEmpty());
  EXPECT_EQ(exclude, QStringLiteral("'GHS02'"));
}

TEST_F(SelCodiciTest, TheSearchHidesRowsButTheirTicksAreReadBack) {
  load(1);
  sel.Tick(QStringLiteral("'GHS09'"), QStringLiteral("INCLUDI"));
  ApplyRecordSearch(sel.tmpSel, QStringLiteral("corr"));
  EXPECT_EQ(codes(), QStringList{QStringLiteral("GHS05")});
  tick(QStringLiteral("GHS05"), "INCLUDI", true);
  sel.ReadLists(include, exclude);
  EXPECT_EQ(include, QStringLiteral("'GHS05','GHS09'"));
  ApplyRecordSearch(sel.tmpSel, QStringLiteral(" "));
  EXPECT_EQ(codes().size(), 4);
}

TEST_F(SelCodiciTest, MechanismsOfActionAreInCodeOrderWithTheirGroups) {
  load(4);
  EXPECT_EQ(codes(), (QStringList{"11", "3", "7"}));
  EXPECT_EQ(sel.tmpSel.recordValue(0, QStringLiteral("DECO2")).toString(),
            QStringLiteral("Inibitori della respirazione"));
  EXPECT_EQ(sel.tmpSel.recordValue(0, QStringLiteral("DECO3")).toString(), QStringLiteral("Alto"));
  EXPECT_EQ(sel.tmpSel.recordValue(1, QStringLiteral("DECO3")).toString(), QString());  // not FRAC
  EXPECT_EQ(sel.tmpSel.recordValue(1, QStringLiteral("DECO4")).toString(), QStringLiteral("IRAC"));
  load(2);  // reloading empties the table
  EXPECT_EQ(codes(), QStringList{QStringLiteral("H410")});
  EXPECT_TRUE(sel.tmpSel.recordValue(0, QStringLiteral("DECO2")).isNull());
}

}  // namespace
