// The plan table: its fields, the total quantity kept equal to dose times
// surface through adding, editing and duplicating rows, the first harvest
// date following a corrected treatment date, and the row that "Aggiungi
// trattamento" writes.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "Common/VEKUtils.h"
#include "assistant/TreatmentPlan.h"

namespace {

class Plan : public ::testing::Test {
 protected:
  void SetUp() override {
    DefinePlanTable(plan);
    plan.open();
  }
  QVariant value(int record, const QString &field) const { return plan.recordValue(record, field); }

  MemTable plan{"tmpAssTratt"};
};

PlanRow vineRow() {
  PlanRow row;
  row.productCode = "10241";
  row.cropId = 115;
  row.adversityCode = "AV0001";
  row.treatment = QDateTime(QDate(2026, 6, 10), QTime(15, 30));
  row.crop = "Vite da vino";
  row.product = "Vitesana Rame WG";
  row.adversity = "Peronospora della vite";
  row.registrationNumber = "17201";
  row.cropStage = "Fioritura";
  row.justification = "Piogge infettanti\nbollettino n. 12";
  row.plots = "Vigna alta";
  row.notes = "Vento debole";
  row.variety = "Sangiovese";
  row.surface = 1.5;
  row.dose = 2;
  row.water = 800;
  row.composition = "Rame idrossido (30%)";
  row.interval = "21";
  row.limits = "Dose max: 2,5 kg/ha";
  row.farmingType = "Integrata obbligatoria";
  row.doseUnit = "kg/ha";
  return row;
}

}  // namespace

TEST_F(Plan, FieldsInDeclarationOrderWithTheirLabels) {
  EXPECT_EQ(plan.fieldNames(),
            QStringList({"DATA_TRATT", "APPEZZAMENTI", "SUPERFICIE_HA", "NUM_REG",
                         "NOME_COMMERCIALE", "COMPOSIZIONE", "COLTURA", "VARIETA", "STADIO_COLTURA",
                         "AVVERSITA", "GIUST_INT", "QUANTITA_TOT", "DOSE_HA", "VOLUME_ACQUA_HA",
                         "NOTE", "IS", "DATA_PRIMA_RACC", "VINCOLI", "TIPO_AGR", "UM_DOSE",
                         "COD_PRODOTTO", "ID_PV", "COD_AVVERSITA", "MULTI_VINCOLI",
                         // the register's treatment and the worst level of its check
                         "ID_TRATT", "CONTROLLO", "LIVELLO_CONTROLLO"}));
  EXPECT_EQ(plan.fieldByName("DATA_TRATT")->displayLabel(), "Data/Ora Trattamento");
  EXPECT_EQ(plan.fieldByName("QUANTITA_TOT")->displayLabel(), "Quantità tot.");
  EXPECT_EQ(plan.fieldByName("DATA_PRIMA_RACC")->displayLabel(), "Prima data utile di Raccolta");
  EXPECT_EQ(plan.fieldByName("IS")->displayLabel(), "IS");
  EXPECT_EQ(plan.fieldByName("VINCOLI")->size(), 500);
}

TEST(PlanQuantity, DoseTimesSurfaceWithoutBinaryNoise) {
  const struct {
    double dose, surface, total;
  } cases[] = {{2, 1.5, 3},      {3, 1.5, 4.5}, {0.1, 3, 0.3},   {0.125, 12.5, 1.5625},
               {1500, 0.2, 300}, {0, 7, 0},     {1.1, 1.1, 1.21}};
  for (const auto &c : cases) EXPECT_EQ(QuantityTotal(c.dose, c.surface), c.total) << c.dose;
}

TEST_F(Plan, AddingWritesEveryFieldAndTheComputedOnes) {
  AppendPlanRow(plan, vineRow());
  ASSERT_EQ(plan.recordCount(), 1);
  EXPECT_EQ(plan.state(), MemTable::State::Browse);
  EXPECT_EQ(value(0, "COD_PRODOTTO"), "10241");
  EXPECT_EQ(value(0, "ID_PV"), 115);
  EXPECT_EQ(value(0, "COD_AVVERSITA"), "AV0001");
  EXPECT_EQ(value(0, "DATA_TRATT").toDateTime(), QDateTime(QDate(2026, 6, 10), QTime(15, 30)));
  EXPECT_EQ(value(0, "GIUST_INT"), "Piogge infettanti\nbollettino n. 12");
  EXPECT_EQ(value(0, "QUANTITA_TOT").toDouble(), 3.0);
  EXPECT_EQ(value(0, "VOLUME_ACQUA_HA").toDouble(), 800.0);
  EXPECT_EQ(value(0, "IS"), "21");
  // The day of the treatment plus 21 days, without its time.
  EXPECT_EQ(value(0, "DATA_PRIMA_RACC").toDateTime(), QDate(2026, 7, 1).startOfDay());
  EXPECT_EQ(value(0, "MULTI_VINCOLI"), false);
  EXPECT_EQ(value(0, "UM_DOSE"), "kg/ha");
  EXPECT_EQ(plan.fieldByName("DOSE_HA")->displayText(), "2,00");

  // No crop, no adversity, no unit, no date, an interval that is not a
  // number of days, several label-dose records.
  PlanRow bare = vineRow();
  bare.cropId.reset();
  bare.adversityCode.clear();
  bare.doseUnit.clear();
  bare.treatment = QDateTime();
  bare.interval = "28c 21s";
  bare.limits = "clicca per calcolare vincoli...";
  bare.multipleLimits = true;
  AppendPlanRow(plan, bare);
  EXPECT_TRUE(value(1, "ID_PV").isNull());
  EXPECT_TRUE(value(1, "COD_AVVERSITA").isNull());
  EXPECT_TRUE(value(1, "UM_DOSE").isNull());
  EXPECT_TRUE(value(1, "DATA_TRATT").isNull());
  EXPECT_TRUE(value(1, "DATA_PRIMA_RACC").isNull());
  EXPECT_EQ(value(1, "MULTI_VINCOLI"), true);
}

TEST_F(Plan, EditingDoseOrSurfaceKeepsTheTotal) {
  AppendPlanRow(plan, vineRow());  // dose 2 on 1,5 ha
  plan.first();
  plan.edit();
  plan.fieldByName("DOSE_HA")->setValue(3.0);
  EXPECT_EQ(plan.fieldByName("QUANTITA_TOT")->asFloat(), 4.5);
  plan.post();
  EXPECT_EQ(value(0, "QUANTITA_TOT").toDouble(), 4.5);

  plan.edit();
  plan.fieldByName("SUPERFICIE_HA")->clear();  // a null operand counts as 0
  plan.post();
  EXPECT_EQ(value(0, "QUANTITA_TOT").toDouble(), 0.0);
}

TEST_F(Plan, CorrectingTheTreatmentDateMovesTheFirstHarvestDate) {
  AppendPlanRow(plan, vineRow());  // 21 days
  PlanRow pair = vineRow();
  pair.interval = "28c 21s";
  AppendPlanRow(plan, pair);
  const QTimeZone rome("Europe/Rome");
  const struct {
    int record;
    QDateTime treatment;
    QDateTime harvest;
  } cases[] = {
      // The evening before the clocks go forward, and the night they go back.
      {0, QDateTime(QDate(2027, 3, 27), QTime(23, 30), rome), QDate(2027, 4, 17).startOfDay()},
      {0, QDateTime(QDate(2026, 10, 25), QTime(2, 30), rome), QDate(2026, 11, 15).startOfDay()},
      {0, QDateTime(), QDateTime()},
      {1, QDateTime(QDate(2027, 3, 27), QTime(23, 30), rome), QDateTime()},
  };
  for (const auto &c : cases) {
    plan.moveTo(c.record);
    plan.edit();
    plan.fieldByName("DATA_TRATT")
        ->setValue(c.treatment.isValid() ? QVariant(c.treatment) : QVariant());
    plan.post();
    EXPECT_EQ(value(c.record, "DATA_PRIMA_RACC").toDateTime(), c.harvest)
        << c.record << " " << c.treatment.toString(Qt::ISODate).toStdString();
  }
}

TEST_F(Plan, DuplicatingCopiesEveryFieldAndRecomputesTheTotal) {
  AppendPlanRow(plan, vineRow());
  PlanRow second = vineRow();
  second.product = "Zolfovite 80 WG";
  second.dose = 7.5;
  AppendPlanRow(plan, second);
  plan.first();
  DuplicateRecord(plan, false, false, true);
  EXPECT_EQ(plan.state(), MemTable::State::Insert);
  EXPECT_EQ(plan.currentRecord(), 0);
  plan.post();
  ASSERT_EQ(plan.recordCount(), 3);
  for (const QString &field : plan.fieldNames())
    EXPECT_EQ(value(0, field), value(1, field)) << field.toStdString();
  EXPECT_EQ(value(0, "QUANTITA_TOT").toDouble(), 3.0);
  EXPECT_EQ(value(2, "NOME_COMMERCIALE"), "Zolfovite 80 WG");
}

TEST_F(Plan, NumbersShowAsTypedWithAtLeastTwoDecimals) {
  PlanRow row = vineRow();
  row.dose = 0.125;
  row.surface = 1234.5;
  row.water = 1000;
  AppendPlanRow(plan, row);
  plan.first();
  EXPECT_EQ(plan.fieldByName("DOSE_HA")->displayText(), "0,125");
  EXPECT_EQ(plan.fieldByName("SUPERFICIE_HA")->displayText(), "1.234,50");
  EXPECT_EQ(plan.fieldByName("QUANTITA_TOT")->displayText(), "154,3125");
  EXPECT_EQ(plan.fieldByName("VOLUME_ACQUA_HA")->displayText(), "1.000");
}
