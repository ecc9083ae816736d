#include "assistant/PlanRegister.h"

#include <QDateTime>

#include "Common/MemTable.h"
#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "assistant/PlanTreatments.h"
#include "assistant/TreatmentPlan.h"

namespace {

// Sets a flag for the life of a scope, and clears it also on error.
class Flag {
 public:
  explicit Flag(bool &flag) : flag_(flag) { flag_ = true; }
  ~Flag() { flag_ = false; }

 private:
  bool &flag_;
};

PlanCheckMark markOf(FindingLevel level) {
  switch (level) {
    case FindingLevel::Breach:
      return PlanCheckMark::Breach;
    case FindingLevel::Warning:
      return PlanCheckMark::Warning;
    case FindingLevel::NotChecked:
      return PlanCheckMark::NotChecked;
  }
  return PlanCheckMark::None;
}

}  // namespace

PlanRegister::PlanRegister(const QString &archiveConnection, SeasonCheckSettings settings)
    : archiveConnection_(archiveConnection),
      settings_(settings),
      season_(QDate::currentDate().year()) {}

PlanRegister::~PlanRegister() = default;

void PlanRegister::open(const RegisterLocation &location) {
  store_ = std::make_unique<RegisterStore>(location);
}

void PlanRegister::requireStore() const {
  if (!store_) throw VekError(QStringLiteral("Il registro dei trattamenti non è aperto."));
}

RegisterStore &PlanRegister::store() {
  requireStore();
  return *store_;
}

SeasonChecker &PlanRegister::checker() {
  if (!checker_) checker_ = std::make_unique<SeasonChecker>(archiveConnection_, settings_);
  return *checker_;
}

QList<Farm> PlanRegister::farms() const {
  requireStore();
  return store_->farms();
}

QList<Parcel> PlanRegister::parcels() const {
  requireStore();
  if (!farm_) return {};
  return store_->parcels(farm_->row.id);
}

void PlanRegister::setFarm(const std::optional<Farm> &farm, MemTable &plan) {
  farm_ = farm;
  parcel_.reset();
  reload(plan);
}

void PlanRegister::setParcel(const std::optional<Parcel> &parcel, MemTable &plan) {
  parcel_ = parcel;
  reload(plan);
}

void PlanRegister::setSeason(int season, MemTable &plan) {
  season_ = season;
  reload(plan);
}

Farm PlanRegister::saveFarm(const Farm &farm) {
  requireStore();
  const Farm stored = store_->saveFarm(farm);
  if (farm_ && farm_->row.id == stored.row.id) farm_ = stored;
  return stored;
}

Parcel PlanRegister::saveParcel(const Parcel &parcel) {
  requireStore();
  const Parcel stored = store_->saveParcel(parcel);
  if (parcel_ && parcel_->row.id == stored.row.id) parcel_ = stored;
  return stored;
}

void PlanRegister::reload(MemTable &plan) {
  shown_.clear();
  history_.clear();
  findings_.clear();
  if (store_ && parcel_) {
    for (const Treatment &t : store_->treatments(parcel_->row.id)) {
      const int year = t.start.date().year();
      if (year == season_) shown_ << t;
      if (year >= season_ - 2 && year <= season_) history_ << t;
    }
  }
  {
    const Flag loading(loading_);
    EmptyMemTable(plan);
    for (const Treatment &t : shown_) AppendTreatmentRow(plan, t);
    if (!plan.isEmpty()) plan.first();
  }
  check(plan);
}

Treatment PlanRegister::addTreatment(const Treatment &treatment, MemTable &plan) {
  requireStore();
  if (!parcel_)
    throw VekError(QStringLiteral("Scegliere l'azienda e la particella del trattamento."));
  Treatment t = treatment;
  t.row = RowStamp();
  t.parcelId = parcel_->row.id;
  const Treatment stored = store_->saveTreatment(t);
  // The plan shows the season of the new treatment.
  if (stored.start.isValid()) season_ = stored.start.date().year();
  reload(plan);
  plan.locate(QStringLiteral("ID_TRATT"), stored.row.id);
  return stored;
}

std::optional<Treatment> PlanRegister::treatmentOfRecord(const MemTable &plan, int record) const {
  const qint64 id = PlanRecordTreatmentId(plan, record);
  if (id == 0) return std::nullopt;
  for (const Treatment &t : shown_)
    if (t.row.id == id) return t;
  return std::nullopt;
}

void PlanRegister::saveRecord(MemTable &plan, int record) {
  requireStore();
  const std::optional<Treatment> stored = treatmentOfRecord(plan, record);
  if (!stored) return;
  const Treatment edited = MergePlanRecord(plan, record, *stored);
  if (!PlanFieldsDiffer(edited, *stored)) return;
  // RegisterConflict leaves the plan as the user made it.
  const Treatment saved = store_->saveTreatment(edited);
  for (QList<Treatment> *list : {&shown_, &history_})
    for (Treatment &t : *list)
      if (t.row.id == saved.row.id) t = saved;
  check(plan);
}

void PlanRegister::removeRecord(MemTable &plan, int record) {
  requireStore();
  const std::optional<Treatment> stored = treatmentOfRecord(plan, record);
  if (!stored) return;
  store_->removeTreatment(*stored);
  reload(plan);
}

void PlanRegister::removeSeason(MemTable &plan) {
  requireStore();
  // One removal per treatment, each checked against the version shown, so
  // a treatment someone changed meanwhile stops the removal with its name.
  try {
    for (const Treatment &t : shown_) store_->removeTreatment(t);
  } catch (...) {
    reload(plan);
    throw;
  }
  reload(plan);
}

Treatment PlanRegister::duplicateRecord(MemTable &plan, int record) {
  const std::optional<Treatment> stored = treatmentOfRecord(plan, record);
  if (!stored) throw VekError(QStringLiteral("Nessun trattamento da duplicare."));
  return addTreatment(*stored, plan);
}

void PlanRegister::check(MemTable &plan) {
  findings_.clear();
  if (parcel_ && !history_.isEmpty()) findings_ = checker().check(*parcel_, history_, season_);
  markPlan(plan);
}

SeasonFindings PlanRegister::findingsOf(qint64 treatmentId) const {
  SeasonFindings found;
  for (const SeasonFinding &f : findings_)
    if (f.treatmentId == treatmentId) found << f;
  return found;
}

void PlanRegister::markPlan(MemTable &plan) const {
  if (!plan.isOpen()) return;
  QHash<qint64, FindingLevel> worst;
  for (const SeasonFinding &f : findings_) {
    const auto it = worst.find(f.treatmentId);
    if (it == worst.end() || FindingSeverity(f.level) > FindingSeverity(*it))
      worst[f.treatmentId] = f.level;
  }
  // The marks are written into the rows as they are: an edit in progress
  // keeps its buffer, and no row is reloaded over it.
  for (int record = 0; record < plan.recordCount(); ++record) {
    const qint64 id = PlanRecordTreatmentId(plan, record);
    const auto it = worst.constFind(id);
    const bool marked = id != 0 && it != worst.constEnd();
    plan.setCalcValue(record, QStringLiteral("CONTROLLO"),
                      marked ? FindingLevelText(*it) : QString());
    plan.setCalcValue(record, QStringLiteral("LIVELLO_CONTROLLO"),
                      int(marked ? markOf(*it) : PlanCheckMark::None));
  }
  plan.refreshCalculated();
}

ElectronicRecord PlanRegister::electronicRecord() const {
  requireStore();
  if (!farm_) throw VekError(QStringLiteral("Scegliere l'azienda del registro."));
  ElectronicRecord record;
  record.farm = *farm_;
  record.season = season_;
  record.generatedAt = QDateTime::currentDateTimeUtc();
  for (const Parcel &parcel : store_->parcels(farm_->row.id))
    record.parcels << ParcelSeason{parcel, store_->treatments(parcel.row.id, season_)};
  return record;
}
