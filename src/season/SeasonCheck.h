#pragma once
// The season check of a parcel: every treatment of the season, in the order
// of its start, through the ten rules (SeasonRules.h) against the archive.
// The assistant page runs it after every change, vekcheck for a farm, and
// "Cosa posso usare?" for a treatment not yet made.
#include <QList>
#include <QString>
#include <functional>

#include "register/RegisterTypes.h"
#include "season/SeasonFactsLoader.h"
#include "season/SeasonRules.h"

// The rules for one treatment of the context, in rule order (a to j).
void RunSeasonRules(const SeasonContext &context, int index, FindingSink &sink);
// Every treatment of the context's season.
SeasonFindings CheckSeasonContext(const SeasonContext &context);
// The treatments in the check's order: start, then id (one not stored yet
// after the stored ones of the same moment).
void SortTreatments(QList<Treatment> &treatments);

class SeasonChecker {
 public:
  explicit SeasonChecker(const QString &archiveConnection, SeasonCheckSettings settings = {});

  // The findings of the season: `treatments` are the parcel's (those of the
  // two seasons before count for the label's periods of two and three
  // years; later ones are left out). Each finding's treatmentIndex is the
  // place of its treatment in `checked` when given.
  SeasonFindings check(const Parcel &parcel, QList<Treatment> treatments, int season,
                       QList<Treatment> *checked = nullptr);
  // The findings that one more treatment would raise, were it added to the
  // parcel's treatments: only those of the proposed treatment itself.
  SeasonFindings checkProposed(const Parcel &parcel, QList<Treatment> treatments,
                               const Treatment &proposed);
  // The same, handing the context and the proposed treatment's index to
  // `inspect` before the context goes (for what the answer shows beside the
  // findings: label doses, counts, caps).
  using ProposedInspector = std::function<void(const SeasonContext &context, int index)>;
  SeasonFindings checkProposed(const Parcel &parcel, QList<Treatment> treatments,
                               const Treatment &proposed, const ProposedInspector &inspect);

  SeasonFactsLoader &loader() { return loader_; }
  const SeasonCheckSettings &settings() const { return settings_; }

 private:
  SeasonContext contextOf(const Parcel &parcel, QList<Treatment> treatments, int season,
                          const QSet<QString> &extraProducts, SeasonFacts &facts);
  SeasonFactsLoader loader_;
  SeasonCheckSettings settings_;
};
