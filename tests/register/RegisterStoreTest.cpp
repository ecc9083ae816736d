// The register store on both engines: rows kept and read back field by
// field, names unique without regard to case, saves refused when another
// user changed the row, removal with what belongs to the row, the season.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSysInfo>
#include <functional>
#include <limits>

#include "register/RegisterEngines.h"

using registertest::RegisterEngineTest;

namespace {

Farm SampleFarm(const QString &name = QStringLiteral("Azienda Agricola Rossi")) {
  Farm f;
  f.name = name;
  f.taxCode = QStringLiteral("RSSMRA70A01F205X");
  f.address = QStringLiteral("Via dei Campi 3, 40100 Bologna");
  f.notes = QStringLiteral("Cliente dal 2019");
  return f;
}

Parcel SampleParcel(qint64 farmId, const QString &name = QStringLiteral("Meleto Nord")) {
  Parcel p;
  p.farmId = farmId;
  p.name = name;
  p.parcelIdentifier = QStringLiteral("A944-12-345");
  p.areaHa = 2.75;
  p.regionCode = QStringLiteral("08");
  p.regionName = QStringLiteral("Emilia-Romagna");
  p.farmingType = QStringLiteral("I");
  p.cropId = 412;
  p.cropName = QStringLiteral("Melo");
  p.eppoCode = QStringLiteral("MABSD");
  p.variety = QStringLiteral("Golden Delicious");
  p.plannedHarvest = QDate(2026, 9, 15);
  return p;
}

Treatment SampleTreatment(qint64 parcelId, const QDateTime &start) {
  Treatment t;
  t.parcelId = parcelId;
  t.start = start;
  t.productCode = QStringLiteral("P00123");
  t.registrationNumber = QStringLiteral("12345");
  t.productName = QStringLiteral("Fungostop 80 WG");
  t.composition = QStringLiteral("Captano 80%");
  t.cropId = 412;
  t.cropName = QStringLiteral("Melo");
  t.eppoCode = QStringLiteral("MABSD");
  t.variety = QStringLiteral("Golden Delicious");
  t.adversityCode = QStringLiteral("VENTIN");
  t.adversityName = QStringLiteral("Ticchiolatura (Venturia inaequalis)");
  t.bbchCode = QStringLiteral("53");
  t.cropStage = QStringLiteral("Orecchiette di topo");
  t.justification = QStringLiteral("Piogge infettanti del 3 aprile");
  t.plots = QStringLiteral("1, 2, 5");
  t.surfaceHa = 2.5;
  t.doseHa = 1.125;
  t.doseUnitCode = QStringLiteral("KGHA");
  t.doseUnit = QStringLiteral("kg/ha");
  t.waterHa = 1000;
  t.quantityTotal = 2.8125;
  t.notes = QStringLiteral("Trattamento eseguito con atomizzatore");
  t.operatorName = QStringLiteral("Mario Bianchi");
  t.interval = QStringLiteral("28 gg");
  t.firstHarvest = QDate(2026, 5, 2);
  t.limits = QStringLiteral("Max 6 trattamenti/anno; intervallo 7-10 gg");
  t.multipleLimits = true;
  t.farmingTypeText = QStringLiteral("Integrata volontaria/SQNPI");
  return t;
}

QDateTime At(int y, int m, int d, int h, int min, int s = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

void ExpectSameStamp(const RowStamp &a, const RowStamp &b) {
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.version, b.version);
  EXPECT_EQ(a.changedBy, b.changedBy);
  EXPECT_EQ(a.changedAt, b.changedAt);
}

void ExpectSameFarm(const Farm &a, const Farm &b) {
  ExpectSameStamp(a.row, b.row);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.taxCode, b.taxCode);
  EXPECT_EQ(a.address, b.address);
  EXPECT_EQ(a.notes, b.notes);
}

void ExpectSameParcel(const Parcel &a, const Parcel &b) {
  ExpectSameStamp(a.row, b.row);
  EXPECT_EQ(a.farmId, b.farmId);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.parcelIdentifier, b.parcelIdentifier);
  EXPECT_EQ(a.areaHa, b.areaHa);
  EXPECT_EQ(a.regionCode, b.regionCode);
  EXPECT_EQ(a.regionName, b.regionName);
  EXPECT_EQ(a.farmingType, b.farmingType);
  EXPECT_EQ(a.cropId, b.cropId);
  EXPECT_EQ(a.cropName, b.cropName);
  EXPECT_EQ(a.eppoCode, b.eppoCode);
  EXPECT_EQ(a.variety, b.variety);
  EXPECT_EQ(a.plannedHarvest, b.plannedHarvest);
}

void ExpectSameTreatment(const Treatment &a, const Treatment &b) {
  ExpectSameStamp(a.row, b.row);
  EXPECT_EQ(a.parcelId, b.parcelId);
  EXPECT_EQ(a.start, b.start);
  EXPECT_EQ(a.productCode, b.productCode);
  EXPECT_EQ(a.registrationNumber, b.registrationNumber);
  EXPECT_EQ(a.productName, b.productName);
  EXPECT_EQ(a.composition, b.composition);
  EXPECT_EQ(a.cropId, b.cropId);
  EXPECT_EQ(a.cropName, b.cropName);
  EXPECT_EQ(a.eppoCode, b.eppoCode);
  EXPECT_EQ(a.variety, b.variety);
  EXPECT_EQ(a.adversityCode, b.adversityCode);
  EXPECT_EQ(a.adversityName, b.adversityName);
  EXPECT_EQ(a.bbchCode, b.bbchCode);
  EXPECT_EQ(a.cropStage, b.cropStage);
  EXPECT_EQ(a.justification, b.justification);
  EXPECT_EQ(a.plots, b.plots);
  EXPECT_EQ(a.surfaceHa, b.surfaceHa);
  EXPECT_EQ(a.doseHa, b.doseHa);
  EXPECT_EQ(a.doseUnitCode, b.doseUnitCode);
  EXPECT_EQ(a.doseUnit, b.doseUnit);
  EXPECT_EQ(a.waterHa, b.waterHa);
  EXPECT_EQ(a.quantityTotal, b.quantityTotal);
  EXPECT_EQ(a.notes, b.notes);
  EXPECT_EQ(a.operatorName, b.operatorName);
  EXPECT_EQ(a.interval, b.interval);
  EXPECT_EQ(a.firstHarvest, b.firstHarvest);
  EXPECT_EQ(a.limits, b.limits);
  EXPECT_EQ(a.multipleLimits, b.multipleLimits);
  EXPECT_EQ(a.farmingTypeText, b.farmingTypeText);
}

// A farm with one parcel, as most tests need.
struct Owned {
  Farm farm;
  Parcel parcel;
};

Owned FarmWithParcel(RegisterStore &store, const QString &farmName = QStringLiteral("Rossi")) {
  Owned o;
  o.farm = store.saveFarm(SampleFarm(farmName));
  o.parcel = store.saveParcel(SampleParcel(o.farm.row.id));
  return o;
}

}  // namespace

class RegisterStoreTest : public RegisterEngineTest {};

TEST_P(RegisterStoreTest, CreatesTheRegisterAndFindsItsRowsWhenReopened) {
  qint64 treatmentId = 0;
  {
    auto store = openStore();
    if (GetParam() == RegisterEngine::Sqlite) {
      // The folder and the file are created on first use.
      EXPECT_TRUE(QFileInfo(location().sqliteFile).isFile());
    }
    const Owned o = FarmWithParcel(*store);
    treatmentId =
        store->saveTreatment(SampleTreatment(o.parcel.row.id, At(2026, 4, 3, 7, 30))).row.id;
  }
  auto reopened = openStore();
  ASSERT_EQ(reopened->farms().size(), 1);
  const Farm farm = reopened->farms().first();
  EXPECT_EQ(farm.name, QStringLiteral("Rossi"));
  ASSERT_EQ(reopened->parcels(farm.row.id).size(), 1);
  const QList<Treatment> season =
      reopened->treatments(reopened->parcels(farm.row.id).first().row.id);
  ASSERT_EQ(season.size(), 1);
  EXPECT_EQ(season.first().row.id, treatmentId);
  EXPECT_EQ(scalar(QStringLiteral("SELECT VERSIONE FROM REGISTRO_VERSIONE")).toInt(),
            RegisterStore::SchemaVersion());
}

// The values a row may hold: text beyond Latin-1, long texts, empty texts,
// dates left out, numbers that are not short in binary.
TEST_P(RegisterStoreTest, KeepsEveryFieldAsSaved) {
  auto store = openStore(QStringLiteral("mario@pc-ufficio"));
  const QString foreign = QStringLiteral("Ωμέγα Łódź 東京 — «Più» ✓ 𝔸");
  const QString longText = QString(20000, QChar(u'è')) + QStringLiteral("fine");

  Farm farm = SampleFarm(foreign);
  farm.notes = longText;
  const Farm storedFarm = store->saveFarm(farm);
  EXPECT_GT(storedFarm.row.id, 0);
  EXPECT_EQ(storedFarm.row.version, 1);
  EXPECT_EQ(storedFarm.row.changedBy, QStringLiteral("mario@pc-ufficio"));
  EXPECT_LE(qAbs(storedFarm.row.changedAt.secsTo(QDateTime::currentDateTimeUtc())), 5);
  ExpectSameFarm(*store->farmByName(foreign), storedFarm);

  Parcel parcel = SampleParcel(storedFarm.row.id, foreign);
  parcel.areaHa = 0.1 + 0.2;
  parcel.plannedHarvest = QDate();
  const Parcel storedParcel = store->saveParcel(parcel);
  ExpectSameParcel(store->parcels(storedFarm.row.id).first(), storedParcel);

  struct Case {
    const char *what;
    Treatment treatment;
  };
  Treatment full = SampleTreatment(storedParcel.row.id, At(2026, 4, 3, 7, 30, 15));
  full.notes = longText;
  full.productName = foreign;
  full.doseHa = 1.0 / 3.0;
  full.quantityTotal = 1e-7;
  full.waterHa = 123456.789012345;
  Treatment sparse;
  sparse.parcelId = storedParcel.row.id;
  sparse.start = At(2026, 12, 31, 23, 59, 59);
  sparse.productName = QStringLiteral("Solo il nome");
  const Case cases[] = {{"every field", full}, {"empty texts and no dates", sparse}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const Treatment stored = store->saveTreatment(c.treatment);
    const std::optional<Treatment> read = store->treatment(stored.row.id);
    ASSERT_TRUE(read);
    ExpectSameTreatment(*read, stored);
    ExpectSameTreatment(stored, [&] {
      Treatment expected = c.treatment;
      expected.row = stored.row;
      return expected;
    }());
  }
}

TEST_P(RegisterStoreTest, UpdatesARowAndCountsItsVersions) {
  auto store = openStore();
  const Owned o = FarmWithParcel(*store);
  Treatment t = store->saveTreatment(SampleTreatment(o.parcel.row.id, At(2026, 4, 3, 7, 30)));
  t.doseHa = 0.75;
  const Treatment second = store->saveTreatment(t);
  EXPECT_EQ(second.row.version, 2);
  ExpectSameTreatment(*store->treatment(t.row.id), second);
  Farm farm = o.farm;
  farm.address = QStringLiteral("Via Nuova 1");
  EXPECT_EQ(store->saveFarm(farm).row.version, 2);
  EXPECT_EQ(store->farmByName(QStringLiteral("rossi"))->address, QStringLiteral("Via Nuova 1"));
}

TEST_P(RegisterStoreTest, FindsFarmNamesWithoutRegardToCaseAndRefusesTheSameNameTwice) {
  auto store = openStore();
  const Farm rossi = store->saveFarm(SampleFarm(QStringLiteral("Àgriturismo Rossi")));
  store->saveFarm(SampleFarm(QStringLiteral("bianchi")));
  ASSERT_TRUE(store->farmByName(QStringLiteral("  àGRITURISMO rossi ")));
  EXPECT_EQ(store->farmByName(QStringLiteral("àgriturismo ROSSI"))->row.id, rossi.row.id);
  EXPECT_FALSE(store->farmByName(QStringLiteral("Verdi")));
  // Listed by name without regard to case.
  const QList<Farm> farms = store->farms();
  ASSERT_EQ(farms.size(), 2);
  EXPECT_EQ(farms[0].name, QStringLiteral("Àgriturismo Rossi"));
  EXPECT_EQ(farms[1].name, QStringLiteral("bianchi"));

  struct Case {
    const char *what;
    QString name;
    QString message;
  };
  const Case refused[] = {
      {"same name in capitals", QStringLiteral("ÀGRITURISMO ROSSI"),
       QStringLiteral("Esiste già un'azienda di nome \"Àgriturismo Rossi\" nel registro.")},
      {"blanks around", QStringLiteral(" àgriturismo rossi  "),
       QStringLiteral("Esiste già un'azienda di nome \"Àgriturismo Rossi\" nel registro.")},
      {"blank", QStringLiteral("   "),
       QStringLiteral("Il nome dell'azienda non può essere vuoto.")},
  };
  for (const Case &c : refused) {
    SCOPED_TRACE(c.what);
    try {
      store->saveFarm(SampleFarm(c.name));
      ADD_FAILURE() << "saved";
    } catch (const VekError &e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
  // Renaming a farm to another farm's name is refused too; keeping its own is not.
  Farm renamed = store->farmByName(QStringLiteral("bianchi")).value();
  renamed.name = QStringLiteral("àgriturismo rossi");
  EXPECT_THROW(store->saveFarm(renamed), VekError);
  renamed.name = QStringLiteral("Bianchi");
  EXPECT_EQ(store->saveFarm(renamed).name, QStringLiteral("Bianchi"));
  EXPECT_EQ(store->farms().size(), 2);
}

TEST_P(RegisterStoreTest, RefusesTheSameParcelNameWithinAFarmOnly) {
  auto store = openStore();
  const Owned rossi = FarmWithParcel(*store, QStringLiteral("Rossi"));
  const Farm bianchi = store->saveFarm(SampleFarm(QStringLiteral("Bianchi")));
  EXPECT_EQ(store->parcelByName(rossi.farm.row.id, QStringLiteral("MELETO NORD"))->row.id,
            rossi.parcel.row.id);
  EXPECT_FALSE(store->parcelByName(bianchi.row.id, QStringLiteral("Meleto Nord")));
  try {
    store->saveParcel(SampleParcel(rossi.farm.row.id, QStringLiteral("meleto nord")));
    ADD_FAILURE() << "saved";
  } catch (const VekError &e) {
    EXPECT_EQ(
        e.message(),
        QStringLiteral("Esiste già un appezzamento di nome \"Meleto Nord\" in questa azienda."));
  }
  EXPECT_NO_THROW(store->saveParcel(SampleParcel(bianchi.row.id, QStringLiteral("Meleto Nord"))));
  EXPECT_EQ(store->parcels(rossi.farm.row.id).size(), 1);
}

TEST_P(RegisterStoreTest, RefusesRowsThatCannotBeKept) {
  auto store = openStore();
  const Owned o = FarmWithParcel(*store);
  Parcel badType = SampleParcel(o.farm.row.id, QStringLiteral("Vigna"));
  badType.farmingType = QStringLiteral("X");
  Parcel noFarm = SampleParcel(o.farm.row.id + 1000, QStringLiteral("Orfano"));
  Treatment noStart = SampleTreatment(o.parcel.row.id, QDateTime());
  Treatment notANumber = SampleTreatment(o.parcel.row.id, At(2026, 5, 1, 8, 0));
  notANumber.doseHa = std::numeric_limits<double>::quiet_NaN();
  Treatment noParcel = SampleTreatment(o.parcel.row.id + 1000, At(2026, 5, 1, 8, 0));

  struct Case {
    const char *what;
    std::function<void()> save;
    QString message;
  };
  const Case cases[] = {
      {"farming type", [&] { store->saveParcel(badType); },
       QStringLiteral("Tipo di agricoltura non valido: \"X\" (C, B o I).")},
      {"farm gone", [&] { store->saveParcel(noFarm); },
       QStringLiteral("L'azienda dell'appezzamento non è più nel registro: è stata eliminata da "
                      "un altro utente.")},
      {"no start", [&] { store->saveTreatment(noStart); },
       QStringLiteral("Manca la data del trattamento.")},
      {"dose not a number", [&] { store->saveTreatment(notANumber); },
       QStringLiteral("Il valore del campo DOSE_HA non è un numero valido.")},
      {"parcel gone", [&] { store->saveTreatment(noParcel); },
       QStringLiteral("L'appezzamento del trattamento non è più nel registro: è stato eliminato "
                      "da un altro utente.")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.save();
      ADD_FAILURE() << "saved";
    } catch (const VekError &e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
  EXPECT_EQ(store->parcels(o.farm.row.id).size(), 1);
  EXPECT_TRUE(store->treatments(o.parcel.row.id).isEmpty());
}

// Two advisers read the same treatment; the first saves; the second's save
// is refused, names the first and when, and the register keeps the first's.
TEST_P(RegisterStoreTest, RefusesASaveOverAChangeMadeAfterTheRead) {
  auto mario = openStore(QStringLiteral("mario@pc-ufficio"));
  auto anna = openStore(QStringLiteral("anna@pc-campo"));
  const Owned o = FarmWithParcel(*mario);
  const qint64 id =
      mario->saveTreatment(SampleTreatment(o.parcel.row.id, At(2026, 4, 3, 7, 30))).row.id;

  Treatment marioEdit = *mario->treatment(id);
  Treatment annaEdit = *anna->treatment(id);
  marioEdit.doseHa = 0.75;
  const Treatment saved = mario->saveTreatment(marioEdit);
  annaEdit.doseHa = 2.0;
  annaEdit.notes = QStringLiteral("modifica di Anna");
  try {
    anna->saveTreatment(annaEdit);
    FAIL() << "saved over Mario's change";
  } catch (const RegisterConflict &conflict) {
    const QDateTime local = saved.row.changedAt.toLocalTime();
    EXPECT_EQ(conflict.message(),
              QStringLiteral("Il trattamento è stato modificato da mario@pc-ufficio il %1 alle %2 "
                             "dopo la lettura: ricaricare per vedere le modifiche.")
                  .arg(local.toString(QStringLiteral("dd/MM/yyyy")),
                       local.toString(QStringLiteral("HH:mm"))));
    ExpectSameStamp(conflict.current(), saved.row);
  }
  ExpectSameTreatment(*anna->treatment(id), saved);

  // The same for a farm and a parcel, and for a stale removal.
  Farm annaFarm = *anna->farmByName(QStringLiteral("Rossi"));
  Farm marioFarm = annaFarm;
  marioFarm.notes = QStringLiteral("Mario");
  mario->saveFarm(marioFarm);
  EXPECT_THROW(anna->saveFarm(annaFarm), RegisterConflict);
  EXPECT_THROW(anna->removeFarm(annaFarm), RegisterConflict);
  Parcel annaParcel = anna->parcels(o.farm.row.id).first();
  Parcel marioParcel = annaParcel;
  marioParcel.areaHa = 3;
  mario->saveParcel(marioParcel);
  try {
    anna->removeParcel(annaParcel);
    FAIL() << "removed a parcel changed after the read";
  } catch (const RegisterConflict &conflict) {
    EXPECT_TRUE(conflict.message().startsWith(
        QStringLiteral("L'appezzamento è stato modificato da mario@pc-ufficio il ")));
  }
  EXPECT_EQ(anna->parcels(o.farm.row.id).first().areaHa, 3);
  EXPECT_EQ(anna->treatments(o.parcel.row.id).size(), 1);
}

TEST_P(RegisterStoreTest, TellsThatARowWasRemovedByAnotherUser) {
  auto mario = openStore(QStringLiteral("mario@pc-ufficio"));
  auto anna = openStore(QStringLiteral("anna@pc-campo"));
  const Owned o = FarmWithParcel(*mario);
  const Treatment t = mario->saveTreatment(SampleTreatment(o.parcel.row.id, At(2026, 4, 3, 7, 30)));
  const Treatment annaCopy = *anna->treatment(t.row.id);
  mario->removeTreatment(t);
  EXPECT_FALSE(anna->treatment(t.row.id));

  const std::function<void()> attempts[] = {[&] { anna->removeTreatment(annaCopy); },
                                            [&] { anna->saveTreatment(annaCopy); }};
  for (const auto &attempt : attempts) {
    try {
      attempt();
      ADD_FAILURE() << "no conflict";
    } catch (const RegisterConflict &conflict) {
      EXPECT_EQ(conflict.message(),
                QStringLiteral("Il trattamento è stato eliminato da un altro utente."));
      EXPECT_EQ(conflict.current().id, 0);
    }
  }
  // Nothing came back.
  EXPECT_TRUE(anna->treatments(o.parcel.row.id).isEmpty());
}

TEST_P(RegisterStoreTest, RemovingAFarmRemovesItsParcelsAndTheirTreatments) {
  auto store = openStore();
  const Owned rossi = FarmWithParcel(*store, QStringLiteral("Rossi"));
  const Parcel vigna = store->saveParcel(SampleParcel(rossi.farm.row.id, QStringLiteral("Vigna")));
  const Owned bianchi = FarmWithParcel(*store, QStringLiteral("Bianchi"));
  for (const Parcel &p : {rossi.parcel, vigna, bianchi.parcel})
    for (int day = 1; day <= 2; ++day)
      store->saveTreatment(SampleTreatment(p.row.id, At(2026, 5, day, 8, 0)));

  store->removeFarm(*store->farmByName(QStringLiteral("Rossi")));
  EXPECT_FALSE(store->farmByName(QStringLiteral("Rossi")));
  EXPECT_TRUE(store->parcels(rossi.farm.row.id).isEmpty());
  EXPECT_TRUE(store->treatments(vigna.row.id).isEmpty());
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM APPEZZAMENTI")).toInt(), 1);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TRATTAMENTI")).toInt(), 2);
  EXPECT_EQ(store->treatments(bianchi.parcel.row.id).size(), 2);

  // A parcel goes with its treatments too.
  store->removeParcel(store->parcels(bianchi.farm.row.id).first());
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TRATTAMENTI")).toInt(), 0);
}

// A season is the calendar year of the treatment's start, to the second.
TEST_P(RegisterStoreTest, ASeasonHoldsTheTreatmentsStartedInItsYear) {
  auto store = openStore();
  const Owned o = FarmWithParcel(*store);
  const QDateTime starts[] = {At(2027, 1, 1, 0, 0), At(2025, 12, 31, 23, 30),
                              At(2026, 12, 31, 23, 59, 59), At(2026, 1, 1, 0, 10),
                              At(2026, 1, 1, 0, 0)};
  for (const QDateTime &start : starts)
    store->saveTreatment(SampleTreatment(o.parcel.row.id, start));

  struct Case {
    std::optional<int> season;
    QList<QDateTime> expected;
  };
  const Case cases[] = {
      {2025, {At(2025, 12, 31, 23, 30)}},
      {2026, {At(2026, 1, 1, 0, 0), At(2026, 1, 1, 0, 10), At(2026, 12, 31, 23, 59, 59)}},
      {2027, {At(2027, 1, 1, 0, 0)}},
      {2028, {}},
      {std::nullopt,
       {At(2025, 12, 31, 23, 30), At(2026, 1, 1, 0, 0), At(2026, 1, 1, 0, 10),
        At(2026, 12, 31, 23, 59, 59), At(2027, 1, 1, 0, 0)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.season.value_or(0));
    QList<QDateTime> got;
    for (const Treatment &t : store->treatments(o.parcel.row.id, c.season)) got << t.start;
    EXPECT_EQ(got, c.expected);
  }
}

TEST_P(RegisterStoreTest, WritesTheUserAndMachineByDefault) {
  const QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) GTEST_SKIP() << "USER non impostata";
  RegisterStore store(location());
  EXPECT_EQ(store.currentUser(), user + QLatin1Char('@') + QSysInfo::machineHostName());
  EXPECT_EQ(store.saveFarm(SampleFarm()).row.changedBy, store.currentUser());
}

VEK_REGISTER_ENGINES(RegisterStoreTest);
