// "Cosa posso usare?" on the demo archive: one source of truth with the
// season check (a product is usable exactly when the whole season, with
// the product applied that day at its label dose, has no breach on that
// treatment), remaining counts, and the reasons of products without a use.
#include <gtest/gtest.h>

#include "SeasonFixture.h"
#include "season/UsableProducts.h"

using namespace seasontest;

namespace {

const QString kCodlingMoth = QStringLiteral("AV0040");
constexpr int kApple = 107;

Parcel AppleParcel() {
  Parcel p = VineParcel(QStringLiteral("C"));
  p.row.id = 2;
  p.name = QStringLiteral("Meleto Nord");
  p.cropId = kApple;
  p.cropName = QStringLiteral("Melo");
  p.plannedHarvest = QDate(2026, 9, 20);
  return p;
}

}  // namespace

TEST(UsableProducts, UsableExactlyWhenTheSeasonCheckFindsNoBreach) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  SeasonChecker checker(archive->connectionName());
  const QList<Treatment> vineSeason = {Treat("2026-05-02", kVitesana, kDownyMildew, 2),
                                       Treat("2026-05-12", kVitesana, kDownyMildew, 2),
                                       Treat("2026-06-01", kBotrivin, kGreyMould, 1)};
  struct Case {
    Parcel parcel;
    QList<Treatment> season;
    QString adversity;
  };
  const QList<Case> cases = {{VineParcel(), vineSeason, kDownyMildew},
                             {VineParcel(), vineSeason, kGreyMould},
                             {AppleParcel(), {}, kCodlingMoth}};
  const QDate day(2026, 6, 15);
  int usable = 0, notUsable = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.adversity.toStdString());
    const QList<ProductAnswer> answers = WhatCanIUse(checker, c.parcel, c.season, day, c.adversity);
    ASSERT_FALSE(answers.isEmpty());
    for (const ProductAnswer &a : answers) {
      SCOPED_TRACE(a.product.toStdString());
      // The whole season checked with the product added: the same verdict.
      const SeasonFacts facts = checker.loader().load(c.parcel, {a.productCode}, day.year());
      const Treatment proposed =
          ProposedTreatment(c.parcel, facts, a.productCode, day, c.adversity);
      QList<Treatment> season = c.season;
      season << proposed;
      bool breach = false;
      for (const SeasonFinding &f : checker.check(c.parcel, season, day.year()))
        breach = breach || (f.treatmentId == 0 && f.level == FindingLevel::Breach);
      EXPECT_EQ(a.usable, !breach);
      EXPECT_EQ(a.usable, a.reasons.isEmpty());
      (a.usable ? usable : notUsable)++;
    }
  }
  // The cases hold both kinds.
  EXPECT_GT(usable, 0);
  EXPECT_GT(notUsable, 0);
}

TEST(UsableProducts, RemainingApplicationsAndReasons) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  SeasonChecker checker(archive->connectionName());
  // Four copper treatments: the label's four a year are used up.
  QList<Treatment> season;
  for (const char *day : {"2026-05-01", "2026-05-10", "2026-05-19", "2026-05-28"})
    season << Treat(QString::fromLatin1(day), kVitesana, kDownyMildew, 2);
  const QDate day(2026, 6, 10);
  const QList<ProductAnswer> answers =
      WhatCanIUse(checker, VineParcel(), season, day, kDownyMildew, {kZolfovite});
  const auto find = [&answers](const QString &code) {
    for (const ProductAnswer &a : answers)
      if (a.productCode == code) return a;
    return ProductAnswer{};
  };
  const ProductAnswer copper = find(kVitesana);
  EXPECT_FALSE(copper.usable);
  ASSERT_FALSE(copper.reasons.isEmpty());
  EXPECT_EQ(copper.reasons.first().rule, QLatin1Char('c'));
  EXPECT_TRUE(copper.reasons.first().message.contains(QStringLiteral("5 > N Max tratt: 4 Anno")));
  EXPECT_EQ(copper.remainingLabel, 0);

  const ProductAnswer peronix = find(kPeronix);
  EXPECT_TRUE(peronix.usable) << peronix.reasons.value(0).message.toStdString();
  EXPECT_EQ(peronix.remainingLabel, 2);
  EXPECT_EQ(peronix.doseMax, 1);
  EXPECT_EQ(peronix.preHarvestDays, 28);
  EXPECT_EQ(peronix.firstHarvest, QDate(2026, 7, 8));

  // Named by the user, without a label dose against downy mildew: why not.
  const ProductAnswer sulphur = find(kZolfovite);
  EXPECT_FALSE(sulphur.usable);
  EXPECT_FALSE(sulphur.labelled);
  EXPECT_TRUE(
      sulphur.reasons.first().message.contains(QStringLiteral("Nessuna dose in etichetta")));

  // Usable ones come first.
  bool seenUnusable = false;
  for (const ProductAnswer &a : answers) {
    if (!a.usable) seenUnusable = true;
    EXPECT_FALSE(seenUnusable && a.usable) << a.product.toStdString();
  }
}
