// The "Vincoli" text of a label-dose record: every part in its order, the
// first without a line break, the later ones each on a new line; and the
// silent choice for a new plan row (one record, several, none).
#include <gtest/gtest.h>

#include "Common/MemTable.h"
#include "assistant/LabelLimits.h"

namespace {

// Label-dose rows with the fields the text reads.
class Doses {
 public:
  Doses() {
    t.addField("ID_DOSE", FieldType::Integer);
    for (const char *f : {"DOSE_MAX", "DOSE_MAX_2", "QTA_MAX"}) t.addField(f, FieldType::Float);
    for (const char *f : {"NUM_MAX_INT", "INTERV_TRATT", "INTERV_TRATT_MAX"})
      t.addField(f, FieldType::Integer);
    for (const char *f :
         {"DECO_UM_DOSE", "DECO_UM_DOSE_2", "DECO_UM_QTA_MAX", "RIF_MAX_TRATT", "SCADENZA_DOSI"})
      t.addField(f, FieldType::String);
    for (const char *f : {"AUT_EMERGENZA", "BIO", "BUFFERZONE"}) t.addField(f, FieldType::Boolean);
    t.open();
  }
  void add(int id, const QVariantMap &values) {
    t.append();
    t.fieldByName("ID_DOSE")->setValue(id);
    for (auto it = values.begin(); it != values.end(); ++it)
      t.fieldByName(it.key())->setValue(it.value());
    t.post();
  }
  MemTable t;
};

const QString kBreak = QStringLiteral("\r\n");

}  // namespace

TEST(LabelLimits, EveryPartInItsOrderEachLaterOneOnANewLine) {
  LabelDoseLimits all;
  all.doseMax = 2.5;
  all.doseUnit = "kg/ha";
  all.doseMax2 = 250;
  all.doseUnit2 = "g/hl";
  all.maxTreatments = 4;
  all.treatmentsPeriod = "A";
  all.intervalMin = 7;
  all.intervalMax = 10;
  all.quantityMax = 0.75;
  all.quantityUnit = "l/ha";
  all.doseExpiry = QDate(2027, 6, 30);
  all.emergency = true;
  all.organic = true;
  all.bufferZone = true;
  EXPECT_EQ(BuildTestoVincoli(all),
            QStringList({"Dose max: 2,5 kg/ha", "Dose max2: 250 g/hl", "N Max tratt: 4 Anno",
                         "Intervallo trattamenti: 7 - 10", "Quantità max: 0,75 l/ha",
                         "Scadenza dose: 30/06/2027", "Autorizzazione d'emergenza",
                         "Autorizzato in agricoltura biologica",
                         "Distanze di sicurezza presenti in etichetta"})
                .join(kBreak));

  // Only the organic line is always there; the first part present starts
  // the text without a break.
  EXPECT_EQ(BuildTestoVincoli({}), "Non autorizzato in agricoltura biologica");
  LabelDoseLimits fromSecond;
  fromSecond.doseMax2 = 1.5;
  fromSecond.doseUnit2 = "l/ha";
  fromSecond.intervalMin = 7;
  EXPECT_EQ(BuildTestoVincoli(fromSecond),
            "Dose max2: 1,5 l/ha\r\nIntervallo trattamenti: 7\r\n"
            "Non autorizzato in agricoltura biologica");
}

TEST(LabelLimits, TreatmentPeriodsByLetterWithoutRegardToCase) {
  const std::pair<const char *, const char *> periods[] = {
      {"C", "Ciclo"},  {"A", "Anno"},   {"S", "Stagione"}, {"D", "2 Anni"},
      {"T", "3 Anni"}, {"d", "2 Anni"}, {"X", ""},         {"", ""}};
  for (const auto &[code, text] : periods) {
    LabelDoseLimits l;
    l.maxTreatments = 3;
    l.treatmentsPeriod = code;
    EXPECT_EQ(BuildTestoVincoli(l).section(kBreak, 0, 0),
              QStringLiteral("N Max tratt: 3 ") + QString::fromUtf8(text))
        << code;
  }
}

TEST(LabelLimits, ReadFromARecordWithNullsAsNothing) {
  Doses d;
  d.add(1, {{"DOSE_MAX", 1.2},
            {"DECO_UM_DOSE", "kg/ha"},
            {"NUM_MAX_INT", 2},
            {"RIF_MAX_TRATT", "T"},
            {"INTERV_TRATT", 21},
            {"INTERV_TRATT_MAX", 28},
            {"SCADENZA_DOSI", "2027-02-12"},
            {"BIO", false}});
  EXPECT_EQ(BuildTestoVincoli(LabelDoseLimitsOf(d.t, 0)),
            "Dose max: 1,2 kg/ha\r\nN Max tratt: 2 3 Anni\r\nIntervallo trattamenti: 21 - 28\r\n"
            "Scadenza dose: 12/02/2027\r\nNon autorizzato in agricoltura biologica");
}

TEST(LabelLimits, SilentChoiceByTheNumberOfRecords) {
  Doses none;
  EXPECT_EQ(SilentLabelLimitsOf(none.t).text, "");
  EXPECT_FALSE(SilentLabelLimitsOf(none.t).multiple);

  Doses one;
  one.add(7, {{"DOSE_MAX", 7.5}, {"DECO_UM_DOSE", "kg/ha"}, {"BIO", true}});
  // The same record listed again (it matched two use rows) is still one.
  one.add(7, {{"DOSE_MAX", 7.5}, {"DECO_UM_DOSE", "kg/ha"}, {"BIO", true}});
  EXPECT_EQ(SilentLabelLimitsOf(one.t).text,
            "Dose max: 7,5 kg/ha\r\nAutorizzato in agricoltura biologica");
  EXPECT_FALSE(SilentLabelLimitsOf(one.t).multiple);

  Doses two;
  two.add(1, {{"DOSE_MAX", 1.2}});
  two.add(2, {{"DOSE_MAX", 1.0}});
  EXPECT_EQ(SilentLabelLimitsOf(two.t).text, "clicca per calcolare vincoli...");
  EXPECT_TRUE(SilentLabelLimitsOf(two.t).multiple);
}
