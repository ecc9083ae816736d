#pragma once
// The register session of the assistant page: the register store (opened
// on first use), the farm, parcel and season the user works on, the
// season shown in the plan table, and the season check run after every
// change with the marks it leaves on the plan rows.
//
// Every change is saved at once: a new treatment, a plan row the user
// posted (with the version it was read at: a row changed by someone else
// meanwhile is refused with RegisterConflict, and the plan keeps the
// user's edit), a removal, a copy.
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "register/RegisterStore.h"
#include "season/ElectronicRecord.h"
#include "season/SeasonCheck.h"

class MemTable;

class PlanRegister {
 public:
  explicit PlanRegister(const QString &archiveConnection,
                        SeasonCheckSettings settings = SeasonCheckSettings());
  ~PlanRegister();

  // Opens the register at the location; VekError with the reason when it
  // cannot be opened (the page then keeps a plain plan).
  void open(const RegisterLocation &location);
  bool isOpen() const { return bool(store_); }
  RegisterStore &store();

  QList<Farm> farms() const;
  QList<Parcel> parcels() const;  // of the current farm
  const std::optional<Farm> &farm() const { return farm_; }
  const std::optional<Parcel> &parcel() const { return parcel_; }
  int season() const { return season_; }

  // The farm (its parcel cleared), the parcel (of the farm) and the
  // season; each empties and reloads the plan and checks the season.
  void setFarm(const std::optional<Farm> &farm, MemTable &plan);
  void setParcel(const std::optional<Parcel> &parcel, MemTable &plan);
  void setSeason(int season, MemTable &plan);
  // Saves a farm or a parcel; the current one follows its new version.
  Farm saveFarm(const Farm &farm);
  Parcel saveParcel(const Parcel &parcel);

  // The parcel's season from the register into the plan, then the check.
  void reload(MemTable &plan);
  // True while the plan is being filled from the register: its posts are
  // not edits of the user.
  bool loading() const { return loading_; }

  // Saves a new treatment of the current parcel; the season becomes the
  // treatment's year, the plan shows the season reloaded. Returns the
  // stored treatment.
  Treatment addTreatment(const Treatment &treatment, MemTable &plan);
  // Saves what the user posted in a plan record (nothing when the row
  // holds what is stored), then checks the season again. RegisterConflict
  // when the treatment changed since it was read: the plan keeps the edit.
  void saveRecord(MemTable &plan, int record);
  // Removes the treatment of a record, or every treatment of the season.
  void removeRecord(MemTable &plan, int record);
  void removeSeason(MemTable &plan);
  // Saves a copy of the record's treatment as a new treatment.
  Treatment duplicateRecord(MemTable &plan, int record);

  // The stored treatment a record shows.
  std::optional<Treatment> treatmentOfRecord(const MemTable &plan, int record) const;

  // The season check: the findings of the season shown, and those of one
  // treatment.
  void check(MemTable &plan);
  const SeasonFindings &findings() const { return findings_; }
  SeasonFindings findingsOf(qint64 treatmentId) const;
  // The parcel's treatments the check counts: the season and the two
  // before it (the label's periods of two and three years).
  const QList<Treatment> &checkedTreatments() const { return history_; }
  SeasonChecker &checker();

  // The electronic record of the current farm's season, every parcel.
  ElectronicRecord electronicRecord() const;

 private:
  void requireStore() const;
  void markPlan(MemTable &plan) const;

  QString archiveConnection_;
  SeasonCheckSettings settings_;
  std::unique_ptr<RegisterStore> store_;
  std::unique_ptr<SeasonChecker> checker_;
  std::optional<Farm> farm_;
  std::optional<Parcel> parcel_;
  int season_ = 0;
  QList<Treatment> shown_;    // the season, in the plan's order
  QList<Treatment> history_;  // the season and the two before
  SeasonFindings findings_;
  bool loading_ = false;
};
