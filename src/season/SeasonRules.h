#pragma once
// The rules of the season check, one small unit each, shared by the
// assistant page, "Cosa posso usare?" and vekcheck. Every rule looks at one
// treatment of the season (by its index in the chronological list) with
// the season so far and the archive facts, and adds what it finds: a
// breach, a warning, or "non verificato: dati mancanti" when the archive
// lacks what the rule needs (never a silent pass).
#include <QDate>
#include <QList>
#include <optional>

#include "register/RegisterTypes.h"
#include "season/SeasonFacts.h"
#include "season/SeasonFinding.h"

struct SeasonCheckSettings {
  // More consecutive treatments than this with one mode-of-action group is
  // a warning.
  int resistanceRun = 2;
};

class IniFile;
// The settings of the check from the client's settings file: [ASSISTENTE]
// MaxTrattamentiConsecutiviMoA (default 2; a value below 1 keeps the default).
SeasonCheckSettings SeasonCheckSettingsFrom(const IniFile &settings);

// The parcel's treatments in chronological order (start, then id); those
// of the two seasons before count for the label's periods of two and three
// years, the findings are only for the season's own.
struct SeasonContext {
  Parcel parcel;
  QList<Treatment> treatments;
  int season = 0;
  const SeasonFacts *facts = nullptr;
  SeasonCheckSettings settings;

  QDate dateOf(int index) const { return treatments.at(index).start.date(); }
  bool inSeason(int index) const { return dateOf(index).year() == season; }
};

// Collects the findings of the rules, filling what every finding shares.
class FindingSink {
 public:
  explicit FindingSink(const SeasonContext &context) : context_(context) {}
  void add(int index, QChar rule, FindingLevel level, FindingSource source, const QString &message);
  void notChecked(int index, QChar rule, FindingSource source, const QString &missing) {
    add(index, rule, FindingLevel::NotChecked, source, NotCheckedMessage(missing));
  }
  SeasonFindings findings;

 private:
  const SeasonContext &context_;
};

// The label-dose records that apply to a treatment: the product's doses on
// the crop or a plant product above it, valid on its day (from DECORRENZA,
// until before SCADENZA_DOSI), against its adversity or one of that
// adversity's members when it names one.
QList<const LabelDoseFact *> ApplicableLabelDoses(const SeasonContext &context, int index);
// The same for a product, a day and an adversity (empty: any).
QList<const LabelDoseFact *> LabelDosesOn(const SeasonFacts &facts, const QString &productCode,
                                          const QDate &day, const QString &adversityCode);
// Of those, the ones that set the given limit (> 0), most permissive first.
enum class LabelLimit { Dose, Count, Interval, Quantity };
QList<const LabelDoseFact *> LabelDosesSetting(const SeasonContext &context, int index,
                                               LabelLimit limit);
QList<const LabelDoseFact *> MostPermissiveFirst(const QList<const LabelDoseFact *> &doses,
                                                 LabelLimit limit);

// The source text of a regional finding: "disciplinare Emilia-Romagna 2026".
QString RegionalSourceText(const RegionalFacts &regional);

void CheckAuthorisation(const SeasonContext &context, int index, FindingSink &sink);   // a
void CheckDose(const SeasonContext &context, int index, FindingSink &sink);            // b
void CheckTreatmentCount(const SeasonContext &context, int index, FindingSink &sink);  // c
void CheckInterval(const SeasonContext &context, int index, FindingSink &sink);        // d
void CheckPreHarvest(const SeasonContext &context, int index, FindingSink &sink);      // e
void CheckYearlyQuantity(const SeasonContext &context, int index, FindingSink &sink);  // f
void CheckRegionalRules(const SeasonContext &context, int index, FindingSink &sink);   // g
void CheckOrganic(const SeasonContext &context, int index, FindingSink &sink);         // h
void CheckResistance(const SeasonContext &context, int index, FindingSink &sink);      // i
void CheckResidueLimits(const SeasonContext &context, int index, FindingSink &sink);   // j

// A treatment cap of the regional rules that a treatment falls under: what
// it counts, the treatments of the season counted up to that treatment
// (itself included) and the most allowed.
struct RegionalCap {
  QString what;
  int count = 0;
  int max = 0;
  QString period;
};
QList<RegionalCap> RegionalCapsOf(const SeasonContext &context, int index);

// The label's number of treatments in its period for a treatment: those
// with the product counted up to it (itself included) and the most
// allowed; none when the label sets no number.
struct LabelCount {
  int count = 0;
  int max = 0;
  QString period;
};
std::optional<LabelCount> LabelCountOf(const SeasonContext &context, int index);

// The pre-harvest interval of the product on the crop in days: that of its
// use on the deepest plant product (the crop before its groups), the
// longest when several; none when no use gives a number of days.
std::optional<int> PreHarvestDays(const ProductFact &product);
