// The register session of the assistant on the demo archive and a register
// in a temporary folder: the season saved and checked, the marks of the
// plan rows, the season found again by a second session, a save refused
// when someone else saved the treatment first, the electronic record and
// the rows of the printed register.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "assistant/PlanRegister.h"
#include "assistant/PlanTreatments.h"
#include "assistant/RegisterPrint.h"
#include "assistant/RegisterSessionFixture.h"
#include "assistant/TreatmentPlan.h"

using namespace asstest;

namespace {

struct Session {
  explicit Session(vektest::DemoDataModule &archive, const QTemporaryDir &dir)
      : reg(archive.connectionName()) {
    DefinePlanTable(plan);
    reg.open(RegisterIn(dir));
  }
  // The record of the plan showing the treatment of that day.
  int recordOf(const QString &day) const {
    for (int r = 0; r < plan.recordCount(); ++r)
      if (plan.recordValue(r, QStringLiteral("DATA_TRATT")).toDateTime().date() ==
          QDate::fromString(day, Qt::ISODate))
        return r;
    return -1;
  }
  QString mark(const QString &day) const {
    return plan.recordValue(recordOf(day), QStringLiteral("CONTROLLO")).toString();
  }
  QStringList messages(const QString &day, QChar rule) const {
    QStringList texts;
    for (const SeasonFinding &f : reg.findingsOf(PlanRecordTreatmentId(plan, recordOf(day))))
      if (f.rule == rule) texts << FindingLevelText(f.level) + QStringLiteral(": ") + f.message;
    return texts;
  }

  MemTable plan{QStringLiteral("tmpAssTratt")};
  PlanRegister reg;
};

// The farm with its two parcels and the five treatments, through the
// session as the page makes them.
void MakeSeason(Session &s) {
  Farm farm;
  farm.name = QStringLiteral("Azienda Collina");
  farm.taxCode = QStringLiteral("RSSMRA80A01H501U");
  farm = s.reg.saveFarm(farm);
  s.reg.setFarm(farm, s.plan);
  const Parcel first = s.reg.saveParcel(VineParcelOf(farm, "Vigna Alta", "F12-P34"));
  const Parcel second = s.reg.saveParcel(VineParcelOf(farm, "Vigna Bassa", "F12-P35"));
  s.reg.setParcel(second, s.plan);
  s.reg.addTreatment(VineTreatment("2026-06-01", kBotrivinCode, "Botrivin Duo WG", kGreyMould, 1),
                     s.plan);
  s.reg.setParcel(first, s.plan);
  for (const Treatment &t : FirstParcelSeason()) s.reg.addTreatment(t, s.plan);
}

}  // namespace

TEST(PlanRegister, TheSeasonIsSavedCheckedAndMarkedWithTheRulesValues) {
  ASSTEST_REQUIRE_ARCHIVE(archive);
  QTemporaryDir dir;
  Session s(*archive, dir);
  MakeSeason(s);

  ASSERT_EQ(s.plan.recordCount(), 4);
  EXPECT_EQ(s.reg.season(), 2026);
  EXPECT_EQ(s.mark("2026-05-05"), "Violazione");
  EXPECT_EQ(s.plan.recordValue(s.recordOf("2026-05-05"), "LIVELLO_CONTROLLO").toInt(),
            int(PlanCheckMark::Breach));
  EXPECT_EQ(s.messages("2026-05-05", 'd'),
            QStringList{"Violazione: Intervallo 4 giorni dal trattamento del 01/05/2026 < "
                        "Intervallo trattamenti min 7 giorni (etichetta)"});
  EXPECT_EQ(s.messages("2026-05-20", 'b'),
            QStringList{"Violazione: Dose 3 kg/ha > Dose max 2,5 kg/ha (etichetta)"});
  ASSERT_EQ(s.messages("2026-05-25", 'g').size(), 1);
  EXPECT_TRUE(s.messages("2026-05-25", 'g').first().contains("non ammessa contro"))
      << s.messages("2026-05-25", 'g').first().toStdString();
  // The first treatment breaks nothing.
  EXPECT_NE(s.mark("2026-05-01"), "Violazione");
}

TEST(PlanRegister, ASecondSessionOnTheSameFileFindsTheSeason) {
  ASSTEST_REQUIRE_ARCHIVE(archive);
  QTemporaryDir dir;
  {
    Session s(*archive, dir);
    MakeSeason(s);
  }
  Session again(*archive, dir);
  const QList<Farm> farms = again.reg.farms();
  ASSERT_EQ(farms.size(), 1);
  again.reg.setFarm(farms.first(), again.plan);
  const QList<Parcel> parcels = again.reg.parcels();
  ASSERT_EQ(parcels.size(), 2);
  again.reg.setParcel(parcels.first(), again.plan);
  ASSERT_EQ(again.plan.recordCount(), 4);
  EXPECT_EQ(again.mark("2026-05-20"), "Violazione");
  const std::optional<Treatment> stored = again.reg.treatmentOfRecord(again.plan, 0);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->bbchCode, "60");
  EXPECT_EQ(stored->operatorName, "Mario Rossi");
  again.reg.setParcel(parcels.last(), again.plan);
  EXPECT_EQ(again.plan.recordCount(), 1);
}

TEST(PlanRegister, AnEditSavedByTheFirstRefusesTheSecondAndKeepsItsEdit) {
  ASSTEST_REQUIRE_ARCHIVE(archive);
  QTemporaryDir dir;
  Session a(*archive, dir);
  MakeSeason(a);
  Session b(*archive, dir);
  b.reg.store().setCurrentUser(QStringLiteral("luca@ufficio"));
  a.reg.store().setCurrentUser(QStringLiteral("anna@campo"));
  b.reg.setFarm(b.reg.farms().first(), b.plan);
  b.reg.setParcel(b.reg.parcels().first(), b.plan);

  const auto editDose = [](Session &s, double dose) {
    s.plan.moveTo(s.recordOf("2026-05-20"));
    s.plan.edit();
    s.plan.fieldByName("DOSE_HA")->setValue(dose);
    s.plan.post();
    s.reg.saveRecord(s.plan, s.plan.currentRecord());
  };
  editDose(a, 2.4);
  EXPECT_NE(a.mark("2026-05-20"), "Violazione");  // no longer an over-dose
  try {
    editDose(b, 2.2);
    FAIL() << "the second save went through";
  } catch (const RegisterConflict &conflict) {
    EXPECT_TRUE(conflict.message().contains("anna@campo")) << conflict.message().toStdString();
  }
  EXPECT_EQ(b.plan.recordValue(b.recordOf("2026-05-20"), "DOSE_HA").toDouble(), 2.2);
  // The register holds the first one's dose.
  Session c(*archive, dir);
  c.reg.setFarm(c.reg.farms().first(), c.plan);
  c.reg.setParcel(c.reg.parcels().first(), c.plan);
  EXPECT_EQ(c.plan.recordValue(c.recordOf("2026-05-20"), "DOSE_HA").toDouble(), 2.4);
}

TEST(PlanRegister, RemovingACopyAndTheSeason) {
  ASSTEST_REQUIRE_ARCHIVE(archive);
  QTemporaryDir dir;
  Session s(*archive, dir);
  MakeSeason(s);
  s.reg.duplicateRecord(s.plan, s.recordOf("2026-05-01"));
  EXPECT_EQ(s.plan.recordCount(), 5);
  s.reg.removeRecord(s.plan, s.recordOf("2026-05-25"));
  EXPECT_EQ(s.plan.recordCount(), 4);
  s.reg.removeSeason(s.plan);
  EXPECT_EQ(s.plan.recordCount(), 0);
  EXPECT_TRUE(s.reg.findings().isEmpty());
}

TEST(PlanRegister, TheElectronicRecordAndThePrintedRowsOfTheFarmsSeason) {
  ASSTEST_REQUIRE_ARCHIVE(archive);
  QTemporaryDir dir;
  Session s(*archive, dir);
  MakeSeason(s);
  const ElectronicRecord record = s.reg.electronicRecord();
  const QString path = dir.filePath(QStringLiteral("registro.json"));
  record.write(path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(root.value("farm").toString(), "Azienda Collina");
  EXPECT_EQ(root.value("season").toInt(), 2026);
  const QJsonArray records = root.value("records").toArray();
  ASSERT_EQ(records.size(), 5);
  for (const QJsonValue &value : records)
    for (const QString &field : ElectronicRecord::FieldNames())
      EXPECT_TRUE(value.toObject().contains(field)) << field.toStdString();

  MemTable rows(QStringLiteral("TmpStpRegistro"));
  FillRegisterPrintRows(rows, record);
  ASSERT_EQ(rows.recordCount(), 5);
  EXPECT_EQ(rows.recordValue(0, "PARTICELLA").toString(), "Vigna Alta");
  EXPECT_EQ(rows.recordValue(0, "IDENTIFICATIVO").toString(), "F12-P34");
  EXPECT_EQ(rows.recordValue(0, "BBCH").toString(), "60 - Fioritura");
  EXPECT_EQ(rows.recordValue(4, "PRODOTTO").toString(), "Botrivin Duo WG");
  EXPECT_EQ(RegisterPrintFarmText(record.farm), "Azienda Collina (CUAA RSSMRA80A01H501U)");
}
