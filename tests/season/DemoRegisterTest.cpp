// The demo register beside the demo archive: its 2026 season breaks every
// rule the demo archive has data for, and its apple parcel shows "Cosa
// posso usare?" at work (a product used up to its label's count, one up to
// a regional cap, one named without any use on apples).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "season/VekCheckCommand.h"
#include "support/DemoDataModule.h"

namespace {

QJsonArray VekCheckJson(const QStringList &arguments, int expectedStatus) {
  QString out, err;
  QTextStream o(&out), e(&err);
  const QString bin = vektest::binDir();
  const int status = RunVekCheck(
      QStringList{"--register", bin + "/registro-demo.db", "--archive", bin + "/rodavu.db",
                  "--farm", "Azienda Dimostrativa", "--format", "json"} +
          arguments,
      o, e);
  o.flush();
  e.flush();
  EXPECT_EQ(status, expectedStatus) << err.toStdString();
  return QJsonDocument::fromJson(out.toUtf8()).array();
}

}  // namespace

TEST(DemoRegister, TheSeasonBreaksEveryRule) {
  VEKTEST_REQUIRE_DEMO(archive);
  if (!QFileInfo::exists(vektest::binDir() + "/registro-demo.db"))
    GTEST_SKIP() << "no demo register";
  QSet<QString> breached, warned;
  for (const QJsonValue &v : VekCheckJson({"--season", "2026"}, 1)) {
    const QJsonObject f = v.toObject();
    const QString level = f.value("level").toString();
    if (level == "breach") breached << f.value("rule").toString();
    if (level == "warning") warned << f.value("rule").toString();
  }
  for (const char *rule : {"a", "b", "c", "d", "e", "f", "g", "h"})
    EXPECT_TRUE(breached.contains(rule)) << rule;
  // Resistance and residue limits warn; they never breach.
  EXPECT_TRUE(warned.contains("i"));
  EXPECT_TRUE(warned.contains("j"));
}

TEST(DemoRegister, WhatCanIUseOnTheApples) {
  VEKTEST_REQUIRE_DEMO(archive);
  if (!QFileInfo::exists(vektest::binDir() + "/registro-demo.db"))
    GTEST_SKIP() << "no demo register";
  const QJsonArray answers =
      VekCheckJson({"--parcel", "Meleto Nord", "--cosa-posso-usare", "--date", "2026-07-15",
                    "--adversity", "Carpocapsa", "--product", "Vitesana Rame WG"},
                   0);
  bool labelUsedUp = false, capReached = false, noUse = false, usable = false;
  for (const QJsonValue &v : answers) {
    const QJsonObject a = v.toObject();
    if (a.value("usable").toBool()) {
      usable = true;
      continue;
    }
    for (const QJsonValue &r : a.value("reasons").toArray()) {
      const QString rule = r.toObject().value("rule").toString();
      const QString message = r.toObject().value("message").toString();
      labelUsedUp = labelUsedUp || (rule == "c" && message.contains("N Max tratt"));
      capReached = capReached || (rule == "g" && message.startsWith("N. trattamenti"));
      noUse = noUse || (a.value("product").toString() == "Vitesana Rame WG" && rule == "a" &&
                        message.startsWith("Nessun impiego autorizzato"));
    }
  }
  EXPECT_TRUE(labelUsedUp);
  EXPECT_TRUE(capReached);
  EXPECT_TRUE(noUse);
  EXPECT_TRUE(usable);
}
