// The columns and colours of the rule list and of the comparison tables,
// on tables built in the test.
#include <gtest/gtest.h>

#include "Common/GridData.h"
#include "Common/MemTable.h"
#include "disciplines/DisciplineListGrid.h"
#include "disciplines/DisciplinePageData.h"

TEST(DisciplineListGrid, TheRegionColumnsOfAComparisonTakeNoColumnFilter) {
  DisciplineComparisonView view;
  view.regions = {{QStringLiteral("LOM"), QStringLiteral("LOM 05/2025")},
                  {QStringLiteral("VEN"), QStringLiteral("VEN 04/2025")}};
  GridData grid;
  DefineComparisonColumns(grid, QStringLiteral("dbgColtAvv"), view, ComparisonPage::ByAdversity);
  for (const char *name : {"dbgColtAvvLOM", "dbgColtAvvVEN"}) {
    ASSERT_TRUE(grid.column(QLatin1String(name))) << name;
    EXPECT_FALSE(grid.column(QLatin1String(name))->filterable) << name;
    grid.setColumnFilter(QLatin1String(name), QStringLiteral("X"));
    EXPECT_TRUE(grid.columnFilter(QLatin1String(name)).isEmpty()) << name;
  }
  // The substance columns keep theirs.
  EXPECT_TRUE(grid.column(QStringLiteral("dbgColtAvvSostAtt1"))->filterable);
  grid.setColumnFilter(QStringLiteral("dbgColtAvvSostAtt1"), QStringLiteral("Rame"));
  EXPECT_EQ(grid.columnFilter(QStringLiteral("dbgColtAvvSostAtt1")), QStringLiteral("Rame"));
}

TEST(DisciplineListGrid, AFlagThatCannotBeReadLeavesTheRowInTheNormalStyle) {
  MemTable list(QStringLiteral("kDisc"));
  for (const char *field :
       {"RevocatoPa1", "RevocatoPa2", "RevocatoPa3", "ScortePa1", "ScortePa2", "ScortePa3",
        "ImpiegoRevocatoPA1", "ImpiegoScortePA1", "ImpiegoAutorizPA1"})
    list.addField(QLatin1String(field), FieldType::String, 10);
  list.open();
  // Blank: null, as a flag the row lacks.
  const auto v = [](const char *text) { return *text ? QVariant(text) : QVariant(); };
  const auto row = [&](const char *authorised, const char *revoked1, const char *stocks1) {
    list.appendRow({v(revoked1), {}, {}, v(stocks1), {}, {}, {}, {}, v(authorised)});
    return list.recordCount() - 1;
  };
  const struct {
    const char *name;
    int record;
    GridStyle::Kind kind;
  } cases[] = {
      {"authorised", row("1", "", ""), GridStyle::None},
      {"no authorised use", row("0", "", ""), GridStyle::TestoRosso},
      {"unreadable authorisation", row("forse", "", ""), GridStyle::None},
      {"revoked substance", row("1", "1", ""), GridStyle::TestoRosso},
      {"stocks", row("1", "", "1"), GridStyle::TestoArancione},
      {"unreadable stocks", row("1", "", "?"), GridStyle::None},
  };
  for (const auto &c : cases) EXPECT_EQ(DisciplineRowStyle(list, c.record).kind, c.kind) << c.name;
}
