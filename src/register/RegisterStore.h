#pragma once
// The register database: farms, parcels and treatments, kept apart from
// the archive. By default an SQLite file (registro.db in the archives
// folder), created on first use; when the installation names a PostgreSQL
// server, the same register lives there and an office shares it.
//
// One set of statements serves both engines (the few differences go
// through the dialect). The schema carries its version: an older register
// is upgraded in one transaction when it is opened, a newer one is refused.
// Every change is one transaction; a save names the version it read and a
// row changed by someone else meanwhile is refused (RegisterConflict), so
// nothing is overwritten unseen.
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "Common/VekError.h"
#include "register/RegisterTypes.h"

// Where the register lives.
struct RegisterLocation {
  // SQLite: the file (created with its folders on first use).
  QString sqliteFile;
  // PostgreSQL: used when host is not empty. The password is never stored
  // by the program: libpq reads it from PGPASSWORD or ~/.pgpass.
  QString host;
  int port = 5432;
  QString database;
  QString user;

  bool isPostgres() const { return !host.isEmpty(); }
  // For messages: the file, or user@host:port/database (never a password).
  QString description() const;
};

// A save refused because the row changed since it was read (or was
// removed). The message names who changed it and when.
class RegisterConflict : public VekError {
 public:
  RegisterConflict(const QString &message, RowStamp current)
      : VekError(message), current_(std::move(current)) {}
  // The row as it is now in the register (id 0 when it was removed).
  const RowStamp &current() const { return current_; }

 private:
  RowStamp current_;
};

class RegisterStore {
 public:
  // The schema version this program writes.
  static int SchemaVersion();

  // Opens (and creates or upgrades) the register; VekError with a clear
  // message when it cannot be opened, is not a register, or is newer than
  // this program.
  explicit RegisterStore(const RegisterLocation &location);
  ~RegisterStore();
  RegisterStore(const RegisterStore &) = delete;
  RegisterStore &operator=(const RegisterStore &) = delete;

  const RegisterLocation &location() const;
  // user@host written into changedBy of every save.
  QString currentUser() const;
  void setCurrentUser(const QString &who);

  // Farms by name (case-insensitive order).
  QList<Farm> farms() const;
  std::optional<Farm> farmByName(const QString &name) const;  // without regard to case
  // Inserts (row.id == 0) or updates (version checked); returns the row as
  // stored (id, version, changedBy, changedAt filled). VekError for a blank
  // or duplicate name.
  Farm saveFarm(const Farm &farm);
  // Removes the farm with its parcels and their treatments (version checked).
  void removeFarm(const Farm &farm);

  // Parcels of a farm by name.
  QList<Parcel> parcels(qint64 farmId) const;
  std::optional<Parcel> parcelByName(qint64 farmId, const QString &name) const;
  Parcel saveParcel(const Parcel &parcel);
  void removeParcel(const Parcel &parcel);

  // Treatments of a parcel in the order of their start (then id); with a
  // season, only those whose start falls in that calendar year.
  QList<Treatment> treatments(qint64 parcelId, std::optional<int> season = std::nullopt) const;
  std::optional<Treatment> treatment(qint64 id) const;
  Treatment saveTreatment(const Treatment &treatment);
  void removeTreatment(const Treatment &treatment);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};
