#include "season/SeasonCheck.h"

#include <algorithm>
#include <limits>

void RunSeasonRules(const SeasonContext &context, int index, FindingSink &sink) {
  CheckAuthorisation(context, index, sink);
  CheckDose(context, index, sink);
  CheckTreatmentCount(context, index, sink);
  CheckInterval(context, index, sink);
  CheckPreHarvest(context, index, sink);
  CheckYearlyQuantity(context, index, sink);
  CheckRegionalRules(context, index, sink);
  CheckOrganic(context, index, sink);
  CheckResistance(context, index, sink);
  CheckResidueLimits(context, index, sink);
}

SeasonFindings CheckSeasonContext(const SeasonContext &context) {
  FindingSink sink(context);
  for (int i = 0; i < context.treatments.size(); ++i)
    if (context.inSeason(i)) RunSeasonRules(context, i, sink);
  return sink.findings;
}

void SortTreatments(QList<Treatment> &treatments) {
  const auto key = [](const Treatment &t) {
    return t.row.id > 0 ? t.row.id : std::numeric_limits<qint64>::max();
  };
  std::stable_sort(treatments.begin(), treatments.end(),
                   [&key](const Treatment &a, const Treatment &b) {
                     if (a.start != b.start) return a.start < b.start;
                     return key(a) < key(b);
                   });
}

SeasonChecker::SeasonChecker(const QString &archiveConnection, SeasonCheckSettings settings)
    : loader_(archiveConnection), settings_(settings) {}

SeasonContext SeasonChecker::contextOf(const Parcel &parcel, QList<Treatment> treatments,
                                       int season, const QSet<QString> &extraProducts,
                                       SeasonFacts &facts) {
  // The label's longest period is three years: the season and the two
  // before. A treatment without a date cannot be placed in any season.
  treatments.erase(std::remove_if(treatments.begin(), treatments.end(),
                                  [season](const Treatment &t) {
                                    const int year = t.start.date().year();
                                    return !t.start.isValid() || year > season || year < season - 2;
                                  }),
                   treatments.end());
  SortTreatments(treatments);
  QSet<QString> products = extraProducts;
  for (const Treatment &t : std::as_const(treatments)) products.insert(t.productCode);
  facts = loader_.load(parcel, products, season);
  SeasonContext context;
  context.parcel = parcel;
  context.treatments = std::move(treatments);
  context.season = season;
  context.settings = settings_;
  return context;
}

SeasonFindings SeasonChecker::check(const Parcel &parcel, QList<Treatment> treatments, int season,
                                    QList<Treatment> *checked) {
  SeasonFacts facts;
  SeasonContext context = contextOf(parcel, std::move(treatments), season, {}, facts);
  context.facts = &facts;
  if (checked) *checked = context.treatments;
  return CheckSeasonContext(context);
}

SeasonFindings SeasonChecker::checkProposed(const Parcel &parcel, QList<Treatment> treatments,
                                            const Treatment &proposed) {
  return checkProposed(parcel, std::move(treatments), proposed, {});
}

SeasonFindings SeasonChecker::checkProposed(const Parcel &parcel, QList<Treatment> treatments,
                                            const Treatment &proposed,
                                            const ProposedInspector &inspect) {
  Treatment candidate = proposed;
  candidate.row.id = 0;
  const int season = candidate.start.date().year();
  // Only what happened up to the proposed moment bears on it.
  treatments.erase(
      std::remove_if(treatments.begin(), treatments.end(),
                     [&candidate](const Treatment &t) { return t.start > candidate.start; }),
      treatments.end());
  treatments << candidate;
  SeasonFacts facts;
  SeasonContext context =
      contextOf(parcel, std::move(treatments), season, {candidate.productCode}, facts);
  context.facts = &facts;
  int index = -1;
  for (int i = 0; i < context.treatments.size(); ++i)
    if (context.treatments.at(i).row.id == 0) index = i;
  FindingSink sink(context);
  if (index >= 0) {
    RunSeasonRules(context, index, sink);
    if (inspect) inspect(context, index);
  }
  return sink.findings;
}
