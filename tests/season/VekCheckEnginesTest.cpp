// vekcheck on both register engines: the same season in an SQLite file and
// on the private PostgreSQL server gives the same findings and status.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "SeasonFixture.h"
#include "register/RegisterEngines.h"
#include "season/VekCheckCommand.h"

using namespace seasontest;

namespace {

class VekCheckEngines : public registertest::RegisterEngineTest {};

}  // namespace

TEST_P(VekCheckEngines, FindsTheOverDoseInEitherRegister) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  {
    auto store = openStore();
    Farm farm;
    farm.name = QStringLiteral("Azienda Condivisa");
    farm = store->saveFarm(farm);
    Parcel p = VineParcel();
    p.row = RowStamp{};
    p.farmId = farm.row.id;
    p = store->saveParcel(p);
    Treatment t = Treat("2026-05-02", kVitesana, kDownyMildew, 3);
    t.row = RowStamp{};
    t.parcelId = p.row.id;
    store->saveTreatment(t);
  }
  const RegisterLocation &where = location();
  QStringList arguments =
      where.isPostgres()
          ? QStringList{QStringLiteral("--pg"), QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                                    .arg(where.host)
                                                    .arg(where.port)
                                                    .arg(where.database, where.user)}
          : QStringList{QStringLiteral("--register"), where.sqliteFile};
  arguments << "--archive" << vektest::binDir() + "/rodavu.db"
            << "--farm"
            << "Azienda Condivisa"
            << "--season"
            << "2026"
            << "--format"
            << "json";
  QString out, err;
  QTextStream o(&out), e(&err);
  const int status = RunVekCheck(arguments, o, e);
  o.flush();
  e.flush();
  EXPECT_EQ(status, 1) << err.toStdString();
  bool overDose = false;
  for (const QJsonValue &v : QJsonDocument::fromJson(out.toUtf8()).array())
    overDose = overDose || (v.toObject().value("rule").toString() == "b" &&
                            v.toObject().value("level").toString() == "breach");
  EXPECT_TRUE(overDose) << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, VekCheckEngines,
                         ::testing::Values(RegisterEngine::Sqlite, RegisterEngine::Postgres),
                         registertest::EngineNamePrinter());
