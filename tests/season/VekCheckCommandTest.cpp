// vekcheck on the demo archive and a register made for the test: the JSON
// findings with their fields, the exit status (0, 1, 2) and the reason on
// standard error, the electronic record and "Cosa posso usare?".
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "SeasonFixture.h"
#include "register/RegisterStore.h"
#include "season/VekCheckCommand.h"

using namespace seasontest;

namespace {

struct CommandRun {
  int status = -1;
  QString out, err;
};

CommandRun VekCheck(const QStringList &arguments) {
  CommandRun run;
  QTextStream out(&run.out), err(&run.err);
  run.status = RunVekCheck(arguments, out, err);
  out.flush();
  err.flush();
  return run;
}

// A register with one vine parcel: an over-dose, then a clean treatment.
class VekCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    archive_ = vektest::DemoDataModule::instance();
    if (!archive_) GTEST_SKIP() << "no demo archive";
    file_ = dir_.filePath(QStringLiteral("registro.db"));
    RegisterLocation location;
    location.sqliteFile = file_;
    RegisterStore store(location);
    Farm farm;
    farm.name = QStringLiteral("Azienda Prova");
    farm = store.saveFarm(farm);
    Parcel p = VineParcel();
    p.row = RowStamp{};
    p.farmId = farm.row.id;
    p.eppoCode = QStringLiteral("VITVI");
    p = store.saveParcel(p);
    for (Treatment t : {Treat("2026-05-02", kVitesana, kDownyMildew, 3),
                        Treat("2026-05-20", kVitesana, kDownyMildew, 2)}) {
      t.row = RowStamp{};
      t.parcelId = p.row.id;
      t.registrationNumber = QStringLiteral("17201");
      t.doseUnit = QStringLiteral("kg/ha");
      store.saveTreatment(t);
    }
  }
  QStringList base() const {
    return {QStringLiteral("--register"), file_,
            QStringLiteral("--archive"),  vektest::binDir() + QStringLiteral("/rodavu.db"),
            QStringLiteral("--farm"),     QStringLiteral("azienda prova")};
  }

  vektest::DemoDataModule *archive_ = nullptr;
  QTemporaryDir dir_;
  QString file_;
};

}  // namespace

TEST_F(VekCheckTest, JsonFindingsAndExitStatusOne) {
  const CommandRun run = VekCheck(base() << QStringLiteral("--season") << QStringLiteral("2026")
                                         << QStringLiteral("--format") << QStringLiteral("json"));
  EXPECT_EQ(run.status, 1) << run.err.toStdString();
  const QJsonArray findings = QJsonDocument::fromJson(run.out.toUtf8()).array();
  ASSERT_FALSE(findings.isEmpty()) << run.out.toStdString();
  bool overDose = false;
  for (const QJsonValue &v : findings) {
    const QJsonObject f = v.toObject();
    for (const char *key :
         {"parcel", "treatment_date", "product", "registration_number", "rule", "level", "message"})
      EXPECT_TRUE(f.contains(QString::fromLatin1(key))) << key;
    if (f.value(QStringLiteral("rule")).toString() == "b" &&
        f.value(QStringLiteral("level")).toString() == "breach") {
      overDose = true;
      EXPECT_EQ(f.value(QStringLiteral("treatment_date")).toString(), "2026-05-02");
      EXPECT_EQ(f.value(QStringLiteral("registration_number")).toString(), "17201");
      EXPECT_EQ(f.value(QStringLiteral("message")).toString(),
                "Dose 3 kg/ha > Dose max 2,5 kg/ha (etichetta)");
    }
  }
  EXPECT_TRUE(overDose);
}

TEST_F(VekCheckTest, CleanSeasonExitsZero) {
  // The season before has no treatment: nothing to break.
  const CommandRun run = VekCheck(base() << QStringLiteral("--season") << QStringLiteral("2025"));
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("0 violazioni")));
}

TEST_F(VekCheckTest, BadInputExitsTwoWithTheReason) {
  struct Case {
    QStringList arguments;
    const char *reason;
  };
  const QList<Case> cases = {
      {base() << "--season"
              << "2026"
              << "--farm"
              << "Nessuna",
       "Azienda sconosciuta: Nessuna"},
      {base() << "--season"
              << "26",
       "Anno non valido"},
      {base() << "--season"
              << "2026"
              << "--format"
              << "xml",
       "Formato non valido"},
      {base() << "--season"
              << "2026"
              << "--parcel"
              << "Altrove",
       "Particella sconosciuta"},
      {base() << "--season"
              << "2026"
              << "--bogus",
       "Argomento sconosciuto"},
      {{"--register", dir_.filePath("manca.db"), "--farm", "X", "--season", "2026"},
       "Registro non trovato"},
      {{"--pg", "host=127.0.0.1 dbname=x password=segreta", "--farm", "X", "--season", "2026"},
       "PGPASSWORD"},
      {base() << "--cosa-posso-usare"
              << "--parcel"
              << "Vigna del Poggio"
              << "--date"
              << "2026-02-30"
              << "--adversity"
              << "Carpocapsa",
       "Data non valida"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.reason);
    const CommandRun run = VekCheck(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
  }
}

TEST_F(VekCheckTest, WritesTheElectronicRecord) {
  const QString record = dir_.filePath(QStringLiteral("registro.csv"));
  const CommandRun run = VekCheck(base() << QStringLiteral("--season") << QStringLiteral("2026")
                                         << QStringLiteral("--record") << record);
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  QFile file(record);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.size(), 4);  // header, two records, the empty end
  EXPECT_TRUE(lines.at(1).contains(QStringLiteral("2026-05-02,08:00,Vitesana Rame WG,17201,3,")));
  EXPECT_TRUE(lines.at(1).contains(QStringLiteral(",VITVI,")));
}

TEST_F(VekCheckTest, WhatCanIUseAsJson) {
  const CommandRun run =
      VekCheck(base() << QStringLiteral("--parcel") << QStringLiteral("Vigna del Poggio")
                      << QStringLiteral("--cosa-posso-usare") << QStringLiteral("--date")
                      << QStringLiteral("2026-06-10") << QStringLiteral("--adversity")
                      << QStringLiteral("peronospora della vite") << QStringLiteral("--format")
                      << QStringLiteral("json"));
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  const QJsonArray answers = QJsonDocument::fromJson(run.out.toUtf8()).array();
  ASSERT_FALSE(answers.isEmpty());
  for (const QJsonValue &v : answers) {
    const QJsonObject a = v.toObject();
    for (const char *key : {"product", "registration_number", "usable", "remaining", "reasons"})
      EXPECT_TRUE(a.contains(QString::fromLatin1(key))) << key;
    EXPECT_EQ(a.value(QStringLiteral("usable")).toBool(),
              a.value(QStringLiteral("reasons")).toArray().isEmpty());
  }
}

TEST_F(VekCheckTest, ResistanceRunIsASetting) {
  const auto resistanceWarnings = [this](const QStringList &extra) {
    const CommandRun run = VekCheck(base() << "--season"
                                           << "2026"
                                           << "--format"
                                           << "json" << extra);
    int count = 0;
    for (const QJsonValue &v : QJsonDocument::fromJson(run.out.toUtf8()).array())
      count += v.toObject().value("rule").toString() == "i" ? 1 : 0;
    return count;
  };
  // Two copper treatments in a row: within the default of two, over one.
  EXPECT_EQ(resistanceWarnings({}), 0);
  EXPECT_EQ(resistanceWarnings({"--resistance", "1"}), 1);
  EXPECT_EQ(VekCheck(base() << "--season"
                            << "2026"
                            << "--resistance"
                            << "0")
                .status,
            2);
}
