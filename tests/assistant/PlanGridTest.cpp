// The plan grid: column order and names, what may be edited, the footer,
// the red rows and the columns the field flags show.
#include <gtest/gtest.h>

#include "Common/GridData.h"
#include "assistant/PlanGrid.h"
#include "assistant/TreatmentPlan.h"

namespace {

class Grid : public ::testing::Test {
 protected:
  void SetUp() override {
    DefinePlanTable(plan);
    plan.open();
    DefinePlanGridColumns(grid);
    grid.setTable(&plan);
  }
  bool shown(const QString &field) const {
    return grid.isShown(grid.columns().indexOf(PlanColumnName(field)));
  }
  MemTable plan{"tmpAssTratt"};
  GridData grid;
};

}  // namespace

TEST_F(Grid, ColumnsInOrderAndWhatTheUserMayEdit) {
  QStringList names;
  for (int p = 0; p < grid.columnCount(); ++p)
    names << grid.columns().at(grid.columns().logicalAt(p)).name;
  EXPECT_EQ(names.first(), "cxGridAssTrattVINCOLI");
  EXPECT_EQ(names.at(1), "cxGridAssTrattCONTROLLO");
  EXPECT_EQ(names.last(), "cxGridAssTrattMULTI_VINCOLI");
  EXPECT_EQ(names.size(), 22);
  EXPECT_EQ(grid.caption(grid.columns().indexOf("cxGridAssTrattCONTROLLO")), "Controllo");
  EXPECT_EQ(grid.column("cxGridAssTrattVINCOLI")->kind, GridDisplayKind::Button);
  EXPECT_EQ(grid.caption(grid.columns().indexOf("cxGridAssTrattUM_DOSE")), "Unità di misura");
  EXPECT_EQ(grid.caption(grid.columns().indexOf("cxGridAssTrattDOSE_HA")), "Dose utilizzata (ha)");

  const QStringList fixed = {"CONTROLLO", "NUM_REG",   "NOME_COMMERCIALE", "COMPOSIZIONE",
                             "COLTURA",   "AVVERSITA", "QUANTITA_TOT",     "UM_DOSE",
                             "IS",        "TIPO_AGR",  "VINCOLI"};
  for (const QString &field : PlanGridFields()) {
    if (field == "MULTI_VINCOLI") continue;
    EXPECT_EQ(grid.isEditable(grid.columns().indexOf(PlanColumnName(field))),
              !fixed.contains(field))
        << field.toStdString();
  }
  EXPECT_FALSE(shown("MULTI_VINCOLI"));
}

// Red marks a breach of the season check only: a row waiting for its label
// limits has a colour of its own, a warning is orange.
TEST_F(Grid, RowColoursOfTheCheckAndOfTheRowsWaitingForTheirLimits) {
  struct Case {
    bool multiple;
    PlanCheckMark mark;
    GridStyle style;
  };
  const std::vector<Case> cases = {
      {false, PlanCheckMark::None, GridStyle()},
      {true, PlanCheckMark::None, PendingLimitsStyle()},
      {false, PlanCheckMark::Breach, GridStyle::named(GridStyle::TestoRosso)},
      {false, PlanCheckMark::Warning, GridStyle::named(GridStyle::TestoArancione)},
      {false, PlanCheckMark::NotChecked, GridStyle()},
      {true, PlanCheckMark::Breach, GridStyle::named(GridStyle::TestoRosso)},
      {true, PlanCheckMark::Warning, PendingLimitsStyle()}};
  for (const Case &c : cases) {
    plan.append();
    plan.fieldByName("NOME_COMMERCIALE")->setValue("X");
    plan.fieldByName("MULTI_VINCOLI")->setValue(c.multiple);
    plan.fieldByName("LIVELLO_CONTROLLO")->setValue(int(c.mark));
    plan.post();
  }
  EXPECT_NE(PendingLimitsStyle().kind, GridStyle::TestoRosso);
  const int limits = grid.columns().indexOf("cxGridAssTrattVINCOLI");
  const int dose = grid.columns().indexOf("cxGridAssTrattDOSE_HA");
  for (int r = 0; r < int(cases.size()); ++r) {
    EXPECT_EQ(grid.cellStyle(r, limits), cases[size_t(r)].style) << r;
    EXPECT_EQ(grid.cellStyle(r, dose), cases[size_t(r)].style) << r;
  }
  EXPECT_EQ(grid.footerText(grid.columns().indexOf("cxGridAssTrattNOME_COMMERCIALE")), "Record: 7");
}

TEST_F(Grid, FlagsShowAndHideTheirColumns) {
  AssistantFlags flags = DefaultAssistantFlags();
  ApplyOpzioniAss(grid, flags);
  EXPECT_FALSE(shown("TIPO_AGR"));  // FlTipoAgr is off unless the settings say otherwise
  for (const QString &field : PlanGridFields())
    if (field != "TIPO_AGR" && field != "MULTI_VINCOLI") EXPECT_TRUE(shown(field));

  flags.fill(false);
  flags[11] = true;  // FlDose: the dose and its unit
  ApplyOpzioniAss(grid, flags);
  QStringList visible;
  for (const QString &field : PlanGridFields())
    if (shown(field)) visible << field;
  // "Controllo" has no flag: it shows with the register's season, not on a
  // plain plan.
  EXPECT_EQ(visible, QStringList({"CONTROLLO", "DOSE_HA", "UM_DOSE"}));
  ApplyOpzioniAss(grid, flags, false);
  EXPECT_FALSE(shown("CONTROLLO"));
}
