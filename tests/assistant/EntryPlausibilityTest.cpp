// What the assistant refuses and asks before it adds a treatment: 0 and
// negative surfaces and doses refused, unlikely surfaces, water volumes,
// doses against the label and dates far ahead asked about.
#include <gtest/gtest.h>

#include "Common/MemTable.h"
#include "Common/VekError.h"
#include "assistant/EntryPlausibility.h"
#include "assistant/LabelLimits.h"
#include "assistant/TreatmentEntry.h"

namespace {

const QDateTime kNow(QDate(2026, 12, 15), QTime(9, 5));

// Label-dose rows with their doses and units.
void labelRows(MemTable &doses) {
  doses.addField(QStringLiteral("DOSE_MIN"), FieldType::Float);
  doses.addField(QStringLiteral("DOSE_MAX"), FieldType::Float);
  doses.addField(QStringLiteral("COD_UM_DOSE"), FieldType::String, 10);
  doses.addField(QStringLiteral("DOSE_MAX_2"), FieldType::Float);
  doses.addField(QStringLiteral("COD_UM_DOSE_2"), FieldType::String, 10);
  doses.open();
  doses.appendRow({0.5, 1.5, "KGHA", QVariant(), QVariant()});
  doses.appendRow({100.0, 250.0, "GHL", 2.5, "kgha "});
  doses.appendRow({0.8, QVariant(), "LHA", QVariant(), QVariant()});
}

}  // namespace

TEST(EntryPlausibility, SurfaceAndDoseAboveZeroWaterNotNegative) {
  struct Case {
    const char *typed;
    QString caption;
    const char *refusal;  // after "Il valore "<typed>" inserito in "<caption>" "; null: taken
  };
  const Case cases[] = {
      {"0", SurfaceBoxCaption(), "deve essere maggiore di zero."},
      {"0,0", DoseBoxCaption(), "deve essere maggiore di zero."},
      {"-1", SurfaceBoxCaption(), "non può essere negativo."},
      {"-0,5", DoseBoxCaption(), "non può essere negativo."},
      {"-1", WaterBoxCaption(), "non può essere negativo."},
      {"0", WaterBoxCaption(), nullptr},
      {"", SurfaceBoxCaption(), nullptr},
      {"0,001", DoseBoxCaption(), nullptr},
  };
  for (const Case &c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    const NumberEntry entry = EntryBoxEntry(typed, c.caption);
    if (!c.refusal) {
      EXPECT_TRUE(entry.refusal.isEmpty()) << c.typed;
      EXPECT_NO_THROW(EntryBoxValue(typed, c.caption)) << c.typed;
      continue;
    }
    const QString message = QStringLiteral("Il valore \"%1\" inserito in \"%2\" %3")
                                .arg(typed, c.caption, QString::fromUtf8(c.refusal));
    EXPECT_EQ(entry.refusal, message) << c.typed;
    EXPECT_EQ(entry.shown, typed) << c.typed;
    try {
      EntryBoxValue(typed, c.caption);
      ADD_FAILURE() << c.typed << ": taken";
    } catch (const VekError &error) {
      EXPECT_EQ(error.message(), message);
    }
  }
}

TEST(EntryPlausibility, LabelMaximumInTheEntrysUnitOnly) {
  MemTable doses(QStringLiteral("qTabella"));
  labelRows(doses);
  EXPECT_DOUBLE_EQ(LabelDoseMaxOf(doses, QStringLiteral("KGHA")), 2.5);  // the second unit too
  EXPECT_DOUBLE_EQ(LabelDoseMaxOf(doses, QStringLiteral("GHL")), 250);
  EXPECT_DOUBLE_EQ(LabelDoseMaxOf(doses, QStringLiteral("LHA")), 0);  // no maximum given
  EXPECT_DOUBLE_EQ(LabelDoseMaxOf(doses, QStringLiteral("MLHL")), 0);
  EXPECT_DOUBLE_EQ(LabelDoseMaxOf(doses, QString()), 0);
  // The dose the dialog's OK gives: the maximum, else the minimum.
  EXPECT_DOUBLE_EQ(LabelDoseOf(doses, 0).dose, 1.5);
  EXPECT_EQ(LabelDoseOf(doses, 0).unitCode, QStringLiteral("KGHA"));
  EXPECT_DOUBLE_EQ(LabelDoseOf(doses, 2).dose, 0.8);
}

TEST(EntryPlausibility, UnlikelyFiguresAreAskedAboutInTheOrderOfTheBoxes) {
  struct Case {
    const char *name;
    EntryFigures figures;
    double labelMax;
    QStringList questions;
  };
  const QString add = QStringLiteral(" Aggiungere comunque il trattamento?");
  const QDateTime march(QDate(2027, 3, 27), QTime(18, 0));
  const Case cases[] = {
      {"ordinary", {2, 1.5, "kg/ha", 800, march}, 1.5, {}},
      {"at the limits",
       {10000, 15, "kg/ha", 5000, QDateTime(QDate(2027, 12, 15), QTime(23, 0))},
       1.5,
       {}},
      {"surface",
       {10000.5, 1, "kg/ha", 0, march},
       1.5,
       {"La superficie di 10.000,5 ha supera 10.000 ha." + add}},
      {"water",
       {1, 1, "kg/ha", 5000.01, march},
       1.5,
       {"Il volume d'acqua di 5.000,01 l/ha supera 5.000 l/ha." + add}},
      {"dose",
       {1, 15.01, "kg/ha", 0, march},
       1.5,
       {"La dose di 15,01 kg/ha supera di oltre dieci volte la dose massima in etichetta "
        "(1,5 kg/ha)." +
        add}},
      {"dose without a label maximum", {1, 1125, "kg/ha", 0, march}, 0, {}},
      {"a year and a day ahead",
       {1, 1, "kg/ha", 0, QDateTime(QDate(2027, 12, 16), QTime(0, 0))},
       1.5,
       {"La data del trattamento 16/12/2027 00:00 è più di un anno dopo oggi." + add}},
      {"everything",
       {99999999999, 1125, "kg/ha", 99999, QDateTime(QDate(2062, 6, 1), QTime(8, 0))},
       1.5,
       {"La superficie di 99.999.999.999 ha supera 10.000 ha." + add,
        "La data del trattamento 01/06/2062 08:00 è più di un anno dopo oggi." + add,
        "La dose di 1.125 kg/ha supera di oltre dieci volte la dose massima in etichetta "
        "(1,5 kg/ha)." +
            add,
        "Il volume d'acqua di 99.999 l/ha supera 5.000 l/ha." + add}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(PlausibilityQuestions(c.figures, c.labelMax, kNow), c.questions) << c.name;
}
