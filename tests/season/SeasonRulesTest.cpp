// The rules of the season check on the demo archive: for each rule a table
// of seasons whose last treatment sits at the limit, just over or just
// under it, or lacks the data the rule needs.
#include <gtest/gtest.h>

#include <algorithm>

#include "SeasonFixture.h"

using namespace seasontest;

namespace {

struct RuleCase {
  const char *name;
  QList<Treatment> season;  // the last one is looked at
  QChar rule;
  std::optional<FindingLevel> level;  // none: the rule finds nothing
  QString messagePart;                // in the message, when a level is expected
  Parcel parcel = VineParcel();
};

void RunCases(vektest::DemoDataModule &archive, const std::vector<RuleCase> &cases) {
  SeasonChecker checker(archive.connectionName());
  for (const RuleCase &c : cases) {
    SCOPED_TRACE(c.name);
    const SeasonFindings all =
        checker.check(c.parcel, c.season, c.season.last().start.date().year());
    const SeasonFindings found = Of(all, c.season.last(), c.rule);
    if (!c.level) {
      EXPECT_TRUE(found.isEmpty()) << found.value(0).message.toStdString();
      continue;
    }
    // The finding that says it (a rule may find more than one thing).
    const auto it = std::find_if(found.cbegin(), found.cend(), [&c](const SeasonFinding &f) {
      return f.message.contains(c.messagePart);
    });
    ASSERT_NE(it, found.cend()) << (found.isEmpty() ? "nothing"
                                                    : found.last().message.toStdString());
    EXPECT_EQ(it->level, *c.level) << it->message.toStdString();
  }
}

const FindingLevel kBreach = FindingLevel::Breach;
const FindingLevel kWarning = FindingLevel::Warning;
const FindingLevel kNotChecked = FindingLevel::NotChecked;

}  // namespace

TEST(SeasonRules, AuthorisationOfProductCropAndAdversity) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  RunCases(*archive,
           {{"a dose against the adversity",
             {Treat("2026-05-02", kVitesana, kDownyMildew, 2)},
             'a',
             std::nullopt,
             {}},
            {"no adversity named: the use on the crop suffices",
             {Treat("2026-05-02", kVitesana, QString(), 2)},
             'a',
             std::nullopt,
             {}},
            {"no label dose against the adversity",
             {Treat("2026-05-02", kVitesana, kPowderyMildew, 2)},
             'a',
             kBreach,
             QStringLiteral("Nessuna dose in etichetta di Vitesana Rame WG contro")},
            {"an emergency dose past its expiry",
             {Treat("2027-03-01", kPeronix, kDownyMildew, 1, QStringLiteral("LHA"))},
             'a',
             kBreach,
             QStringLiteral("Autorizzazione d'emergenza AE2026D di Peronix Emergenza SC scaduta il "
                            "12/02/2027")},
            {"revoked, past its use-up date",
             {Treat("2026-05-02", QStringLiteral("10003"), QString(), 1)},
             'a',
             kBreach,
             QStringLiteral("revocato dal 16/01/2020, impiego consentito fino al 16/04/2020")},
            {"revoked, its stocks usable until a later day",
             {Treat("2026-05-02", QStringLiteral("10002"), QString(), 1)},
             'a',
             kWarning,
             QStringLiteral("revocato dal 30/04/2019: impiego consentito fino al 30/04/2027")},
            {"a product the archive does not hold",
             {Treat("2026-05-02", QStringLiteral("99999"), kDownyMildew, 1)},
             'a',
             kNotChecked,
             QStringLiteral("non verificato: dati mancanti")}});
}

TEST(SeasonRules, DoseAgainstTheLabelMaximumInComparableUnits) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  RunCases(*archive,
           {{"at the maximum",
             {Treat("2026-05-02", kVitesana, kDownyMildew, 2.5)},
             'b',
             std::nullopt,
             {}},
            {"just over",
             {Treat("2026-05-02", kVitesana, kDownyMildew, 2.51)},
             'b',
             kBreach,
             QStringLiteral("Dose 2,51 kg/ha > Dose max 2,5 kg/ha (etichetta)")},
            {"in g/ha at the maximum",
             {Treat("2026-05-02", kVitesana, kDownyMildew, 2500, QStringLiteral("GHA"))},
             'b',
             std::nullopt,
             {}},
            {"in g/ha over, shown converted",
             {Treat("2026-05-02", kVitesana, kDownyMildew, 2600, QStringLiteral("GHA"))},
             'b',
             kBreach,
             QStringLiteral("Dose 2600 g/ha (2,6 kg/ha) > Dose max 2,5 kg/ha")},
            {"per hectolitre against the label's second maximum",
             {Treat("2026-05-02", kVitesana, kDownyMildew, 260, QStringLiteral("GHL"), 800)},
             'b',
             kBreach,
             QStringLiteral("> Dose max 250 g/hl")},
            {"per hectolitre just under",
             {Treat("2026-05-02", kVitesana, kDownyMildew, 249, QStringLiteral("GHL"), 800)},
             'b',
             std::nullopt,
             {}},
            {"a volume against a mass does not compare",
             {Treat("2026-05-02", kVitesana, kDownyMildew, 2, QStringLiteral("LHA"))},
             'b',
             kWarning,
             QStringLiteral("non confrontabile")},
            {"no dose typed",
             {Treat("2026-05-02", kVitesana, kDownyMildew, 0)},
             'b',
             kNotChecked,
             QStringLiteral("dose del trattamento")},
            {"no label dose against the adversity",
             {Treat("2026-05-02", kVitesana, kPowderyMildew, 2)},
             'b',
             kNotChecked,
             QStringLiteral("dose massima in etichetta")}});
}

TEST(SeasonRules, TreatmentsWithinTheLabelsPeriod) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  QList<Treatment> four;
  for (const char *day : {"2026-05-01", "2026-05-10", "2026-05-19", "2026-05-28"})
    four << Treat(QString::fromLatin1(day), kVitesana, kDownyMildew, 2);
  QList<Treatment> five = four;
  five << Treat("2026-06-06", kVitesana, kDownyMildew, 2);
  RunCases(
      *archive,
      {{"four a year, the fourth", four, 'c', std::nullopt, {}},
       {"four a year, the fifth", five, 'c', kBreach,
        QStringLiteral("Trattamenti con Vitesana Rame WG 5 > N Max tratt: 4 Anno (etichetta)")},
       {"two in two years: the year before counts",
        {Treat("2025-07-01", kPeronix, kDownyMildew, 1, QStringLiteral("LHA")),
         Treat("2026-06-01", kPeronix, kDownyMildew, 1, QStringLiteral("LHA")),
         Treat("2026-06-20", kPeronix, kDownyMildew, 1, QStringLiteral("LHA"))},
        'c',
        kBreach,
        QStringLiteral("3 > N Max tratt: 2 2 Anni")},
       {"two label records on grey mould: within one, over the other",
        {Treat("2026-06-01", kBotrivin, kGreyMould, 1),
         Treat("2026-06-25", kBotrivin, kGreyMould, 1)},
        'c',
        kWarning,
        QStringLiteral("2 > N Max tratt: 1 Stagione di un'altra dose in etichetta")},
       {"two label records on grey mould: over both",
        {Treat("2026-06-01", kBotrivin, kGreyMould, 1),
         Treat("2026-06-25", kBotrivin, kGreyMould, 1),
         Treat("2026-07-20", kBotrivin, kGreyMould, 1)},
        'c',
        kBreach,
        QStringLiteral("3 > N Max tratt: 2 3 Anni (etichetta)")},
       {"two in two years: three years back does not",
        {Treat("2024-07-01", kPeronix, kDownyMildew, 1, QStringLiteral("LHA")),
         Treat("2026-06-01", kPeronix, kDownyMildew, 1, QStringLiteral("LHA")),
         Treat("2026-06-20", kPeronix, kDownyMildew, 1, QStringLiteral("LHA"))},
        'c',
        std::nullopt,
        {}}});
}

TEST(SeasonRules, DaysBetweenTreatmentsWithTheProduct) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  const auto pair = [](const char *second) {
    return QList<Treatment>{Treat("2026-05-01", kVitesana, kDownyMildew, 2),
                            Treat(QString::fromLatin1(second), kVitesana, kDownyMildew, 2)};
  };
  RunCases(*archive,
           {{"at the minimum", pair("2026-05-08"), 'd', std::nullopt, {}},
            {"a day short", pair("2026-05-07"), 'd', kBreach,
             QStringLiteral("Intervallo 6 giorni dal trattamento del 01/05/2026 < Intervallo "
                            "trattamenti min 7 giorni (etichetta)")},
            {"at the upper bound", pair("2026-05-11"), 'd', std::nullopt, {}},
            {"a day past the upper bound", pair("2026-05-12"), 'd', kWarning,
             QStringLiteral("> Intervallo trattamenti max 10 giorni")},
            {"another product in between does not count",
             {Treat("2026-05-01", kVitesana, kDownyMildew, 2),
              Treat("2026-05-03", kZolfovite, kPowderyMildew, 5),
              Treat("2026-05-09", kVitesana, kDownyMildew, 2)},
             'd',
             std::nullopt,
             {}}});
}

TEST(SeasonRules, PreHarvestIntervalAgainstThePlannedHarvest) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  Parcel unplanned = VineParcel();
  unplanned.plannedHarvest = QDate();
  RunCases(*archive, {{"harvest on the first useful day",
                       {Treat("2026-08-25", kVitesana, kDownyMildew, 2)},
                       'e',
                       std::nullopt,
                       {}},
                      {"a day too late",
                       {Treat("2026-08-26", kVitesana, kDownyMildew, 2)},
                       'e',
                       kBreach,
                       QStringLiteral("Raccolta prevista 15/09/2026 prima della prima data utile "
                                      "16/09/2026 (IS 21 giorni dal 26/08/2026, etichetta)")},
                      {"after the harvest",
                       {Treat("2026-10-20", kVitesana, kDownyMildew, 2)},
                       'e',
                       std::nullopt,
                       {}},
                      {"no planned harvest",
                       {Treat("2026-08-26", kVitesana, kDownyMildew, 2)},
                       'e',
                       kNotChecked,
                       QStringLiteral("prima data utile di raccolta 16/09/2026"),
                       unplanned}});
}

TEST(SeasonRules, YearlyQuantityPerHectare) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  QList<Treatment> atLimit;
  for (const char *day : {"2026-05-01", "2026-05-10", "2026-05-19", "2026-05-28"})
    atLimit << Treat(QString::fromLatin1(day), kVitesana, kDownyMildew, 2.5);
  QList<Treatment> over = atLimit;
  over.last().doseHa = 2510;
  over.last().doseUnitCode = QStringLiteral("GHA");
  RunCases(*archive, {{"ten kg/ha in the year", atLimit, 'f', std::nullopt, {}},
                      {"ten kg/ha and ten grams", over, 'f', kBreach,
                       QStringLiteral("Quantità nell'anno 10,01 kg/ha > Quantità max 10 kg/ha")}});
}

TEST(SeasonRules, RegionalRulesOfTheRegionAndYear) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  Parcel organic = VineParcel(QStringLiteral("B"));
  Parcel noRules = VineParcel(QStringLiteral("I"), QStringLiteral("02"));  // Valle d'Aosta
  Parcel noRegion = VineParcel(QStringLiteral("C"), QString());
  // Two a year for cyprodinil with fludioxonil in Emilia-Romagna.
  QList<Treatment> twoBotrivin = {Treat("2026-06-01", kBotrivin, kGreyMould, 1),
                                  Treat("2026-06-25", kBotrivin, kGreyMould, 1)};
  QList<Treatment> threeBotrivin = twoBotrivin;
  threeBotrivin << Treat("2026-07-20", kBotrivin, kGreyMould, 1);
  RunCases(*archive,
           {{"admitted against the adversity",
             {Treat("2026-05-02", kVitesana, kDownyMildew, 2)},
             'g',
             std::nullopt,
             {}},
            {"not admitted against the adversity",
             {Treat("2026-05-02", kZolfovite, kDownyMildew, 5)},
             'g',
             kBreach,
             QStringLiteral("non ammessa contro")},
            {"the combination's cap reached", twoBotrivin, 'g', std::nullopt, {}},
            {"the combination's cap passed", threeBotrivin, 'g', kBreach,
             QStringLiteral("N. trattamenti con Cyprodinil + Fludioxonil contro Muffa grigia 3 > "
                            "N max 2 Anno (disciplinare Emilia-Romagna 2026)")},
            {"organic parcels follow their own rule",
             {Treat("2026-05-02", kZolfovite, kDownyMildew, 5)},
             'g',
             std::nullopt,
             {},
             organic},
            {"a region without rules for the crop",
             {Treat("2026-05-02", kVitesana, kDownyMildew, 2)},
             'g',
             kNotChecked,
             QStringLiteral("disciplinare della regione"),
             noRules},
            {"no region",
             {Treat("2026-05-02", kVitesana, kDownyMildew, 2)},
             'g',
             kNotChecked,
             QStringLiteral("regione della particella"),
             noRegion}});
}

TEST(SeasonRules, OrganicParcelsTakeOrganicProducts) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  const Parcel organic = VineParcel(QStringLiteral("B"));
  RunCases(*archive, {{"organic product",
                       {Treat("2026-05-02", kVitesana, kDownyMildew, 2)},
                       'h',
                       std::nullopt,
                       {},
                       organic},
                      {"product not admitted in organic farming",
                       {Treat("2026-06-01", kBotrivin, kGreyMould, 1)},
                       'h',
                       kBreach,
                       QStringLiteral("non autorizzato in agricoltura biologica"),
                       organic},
                      {"integrated parcel",
                       {Treat("2026-06-01", kBotrivin, kGreyMould, 1)},
                       'h',
                       std::nullopt,
                       {}}});
}

TEST(SeasonRules, ConsecutiveTreatmentsWithOneModeOfAction) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  QList<Treatment> two = {Treat("2026-05-01", kVitesana, kDownyMildew, 2),
                          Treat("2026-05-09", kVitesana, kDownyMildew, 2)};
  QList<Treatment> three = two;
  three << Treat("2026-05-17", kVitesana, kDownyMildew, 2);
  QList<Treatment> broken = two;
  broken << Treat("2026-05-12", kZolfovite, kPowderyMildew, 5)
         << Treat("2026-05-17", kVitesana, kDownyMildew, 2);
  RunCases(*archive, {{"two in a row", two, 'i', std::nullopt, {}},
                      {"three in a row", three, 'i', kWarning,
                       QStringLiteral("3 trattamenti consecutivi con il gruppo")},
                      {"another mode of action in between", broken, 'i', std::nullopt, {}}});
}

TEST(SeasonRules, EveryRuleSaysWhatItCouldNotCheck) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  // A product the archive does not hold: no rule passes it silently.
  SeasonChecker checker(archive->connectionName());
  const Treatment unknown = Treat("2026-05-02", QStringLiteral("99999"), kDownyMildew, 1);
  const SeasonFindings all = checker.check(VineParcel(), {unknown}, 2026);
  for (const QChar rule : {'a', 'b', 'e', 'g', 'i', 'j'}) {
    SCOPED_TRACE(std::string(1, rule.toLatin1()));
    const SeasonFindings found = Of(all, unknown, rule);
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.first().level, FindingLevel::NotChecked);
  }
}

TEST(SeasonRules, ResidueLimitsOfTheSubstancesOnTheCrop) {
  SEASONTEST_REQUIRE_ARCHIVE(archive);
  Parcel apples = VineParcel(QStringLiteral("C"));
  apples.cropId = 107;  // Melo: azoxystrobin has no limit of its own there
  apples.cropName = QStringLiteral("Melo");
  RunCases(*archive, {{"a limit on the crop",
                       {Treat("2026-05-02", kVitesana, kDownyMildew, 2)},
                       'j',
                       std::nullopt,
                       {}},
                      {"no limit on the crop: the default applies",
                       {Treat("2026-05-02", kPeronix, kDownyMildew, 1, QStringLiteral("LHA"))},
                       'j',
                       kWarning,
                       QStringLiteral("si applica il limite predefinito 0,01 mg/kg"),
                       apples},
                      {"a substance without limits in the archive",
                       {Treat("2026-05-02", kZolfovite, kPowderyMildew, 5)},
                       'j',
                       kNotChecked,
                       QStringLiteral("LMR di Zolfo")}});
}
