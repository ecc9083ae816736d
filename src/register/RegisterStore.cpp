#include "register/RegisterStore.h"

#include <QSysInfo>
#include <algorithm>

#include "register/RegisterConnection.h"
#include "register/RegisterRows.h"
#include "register/RegisterSchema.h"

namespace {

QString DefaultUser() {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("LOGNAME");
  if (user.isEmpty()) user = QStringLiteral("utente");
  return user + QLatin1Char('@') + QSysInfo::machineHostName();
}

// The moment of a save, to the second (as stored).
QDateTime SaveTime() {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  return now.addMSecs(-now.time().msec());
}

// Rows by name without regard to case, then by key: the same order on both
// engines, whatever the server's collation.
template <typename Row>
void SortByName(QList<Row> &rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
    const int c = a.name.compare(b.name, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.row.id < b.row.id;
  });
}

QString CheckedName(const QString &name, const QString &blankMessage) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) throw VekError(blankMessage);
  return trimmed;
}

}  // namespace

QString RegisterLocation::description() const {
  if (!isPostgres()) return sqliteFile;
  return QStringLiteral("%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

struct RegisterStore::Impl {
  explicit Impl(const RegisterLocation &where) : location(where), connection(where) {}

  RegisterLocation location;
  RegisterConnection connection;
  QString user = DefaultUser();

  RegisterRows<Farm> farms() const { return {connection, FarmTable()}; }
  RegisterRows<Parcel> parcels() const { return {connection, ParcelTable()}; }
  RegisterRows<Treatment> treatments() const { return {connection, TreatmentTable()}; }

  template <typename Row>
  Row save(const RegisterRows<Row> &rows, const Row &row) const {
    return row.row.id == 0 ? rows.insert(row, user, SaveTime())
                           : rows.update(row, user, SaveTime());
  }

  // The parent of a new or moved row must still be there.
  void requireRow(const QString &table, qint64 id, const QString &message) const {
    QSqlQuery q = connection.run(QStringLiteral("SELECT ID FROM %1 WHERE ID = :ID").arg(table),
                                 {{QStringLiteral(":ID"), id}});
    if (!q.next()) throw VekError(message);
  }
};

int RegisterStore::SchemaVersion() {
  return RegisterSchemaVersion();
}

RegisterStore::RegisterStore(const RegisterLocation &location)
    : d_(std::make_unique<Impl>(location)) {
  PrepareRegisterSchema(d_->connection, RegisterUpgradeSteps(), RegisterSchemaVersion());
}

RegisterStore::~RegisterStore() = default;

const RegisterLocation &RegisterStore::location() const {
  return d_->location;
}

QString RegisterStore::currentUser() const {
  return d_->user;
}

void RegisterStore::setCurrentUser(const QString &who) {
  d_->user = who;
}

QList<Farm> RegisterStore::farms() const {
  QList<Farm> rows = d_->farms().select(QStringLiteral("1 = 1"), {});
  SortByName(rows);
  return rows;
}

std::optional<Farm> RegisterStore::farmByName(const QString &name) const {
  const QList<Farm> rows = d_->farms().select(QStringLiteral("NOME_CHIAVE = :KEY"),
                                              {{QStringLiteral(":KEY"), RegisterNameKey(name)}});
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

Farm RegisterStore::saveFarm(const Farm &farm) {
  Farm row = farm;
  row.name = CheckedName(farm.name, QStringLiteral("Il nome dell'azienda non può essere vuoto."));
  RegisterTransaction transaction(d_->connection);
  const QList<Farm> same = d_->farms().select(
      QStringLiteral("NOME_CHIAVE = :KEY AND ID <> :ID"),
      {{QStringLiteral(":KEY"), RegisterNameKey(row.name)}, {QStringLiteral(":ID"), row.row.id}});
  if (!same.isEmpty())
    throw VekError(QStringLiteral("Esiste già un'azienda di nome \"%1\" nel registro.")
                       .arg(same.first().name));
  const Farm stored = d_->save(d_->farms(), row);
  transaction.commit();
  return stored;
}

void RegisterStore::removeFarm(const Farm &farm) {
  // The parcels and their treatments go with the farm (ON DELETE CASCADE),
  // in the same transaction.
  RegisterTransaction transaction(d_->connection);
  d_->farms().remove(farm);
  transaction.commit();
}

QList<Parcel> RegisterStore::parcels(qint64 farmId) const {
  QList<Parcel> rows = d_->parcels().select(QStringLiteral("ID_AZIENDA = :FARM"),
                                            {{QStringLiteral(":FARM"), farmId}});
  SortByName(rows);
  return rows;
}

std::optional<Parcel> RegisterStore::parcelByName(qint64 farmId, const QString &name) const {
  const QList<Parcel> rows = d_->parcels().select(
      QStringLiteral("ID_AZIENDA = :FARM AND NOME_CHIAVE = :KEY"),
      {{QStringLiteral(":FARM"), farmId}, {QStringLiteral(":KEY"), RegisterNameKey(name)}});
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

Parcel RegisterStore::saveParcel(const Parcel &parcel) {
  Parcel row = parcel;
  row.name =
      CheckedName(parcel.name, QStringLiteral("Il nome dell'appezzamento non può essere vuoto."));
  static const QStringList farmingTypes{QStringLiteral("C"), QStringLiteral("B"),
                                        QStringLiteral("I")};
  if (!farmingTypes.contains(row.farmingType))
    throw VekError(
        QStringLiteral("Tipo di agricoltura non valido: \"%1\" (C, B o I).").arg(row.farmingType));
  RegisterTransaction transaction(d_->connection);
  d_->requireRow(FarmTable().name, row.farmId,
                 QStringLiteral("L'azienda dell'appezzamento non è più nel registro: è stata "
                                "eliminata da un altro utente."));
  const QList<Parcel> same = d_->parcels().select(
      QStringLiteral("ID_AZIENDA = :FARM AND NOME_CHIAVE = :KEY AND ID <> :ID"),
      {{QStringLiteral(":FARM"), row.farmId},
       {QStringLiteral(":KEY"), RegisterNameKey(row.name)},
       {QStringLiteral(":ID"), row.row.id}});
  if (!same.isEmpty())
    throw VekError(QStringLiteral("Esiste già un appezzamento di nome \"%1\" in questa azienda.")
                       .arg(same.first().name));
  const Parcel stored = d_->save(d_->parcels(), row);
  transaction.commit();
  return stored;
}

void RegisterStore::removeParcel(const Parcel &parcel) {
  RegisterTransaction transaction(d_->connection);
  d_->parcels().remove(parcel);
  transaction.commit();
}

QList<Treatment> RegisterStore::treatments(qint64 parcelId, std::optional<int> season) const {
  const QString order = QStringLiteral("INIZIO, ID");
  if (!season)
    return d_->treatments().select(QStringLiteral("ID_APPEZZAMENTO = :PARCEL"),
                                   {{QStringLiteral(":PARCEL"), parcelId}}, order);
  return d_->treatments().select(
      QStringLiteral("ID_APPEZZAMENTO = :PARCEL AND INIZIO BETWEEN :FROM AND :TO"),
      {{QStringLiteral(":PARCEL"), parcelId},
       {QStringLiteral(":FROM"), RegisterSeasonStart(*season)},
       {QStringLiteral(":TO"), RegisterSeasonEnd(*season)}},
      order);
}

std::optional<Treatment> RegisterStore::treatment(qint64 id) const {
  return d_->treatments().byId(id);
}

Treatment RegisterStore::saveTreatment(const Treatment &treatment) {
  if (!treatment.start.isValid()) throw VekError(QStringLiteral("Manca la data del trattamento."));
  RegisterTransaction transaction(d_->connection);
  d_->requireRow(ParcelTable().name, treatment.parcelId,
                 QStringLiteral("L'appezzamento del trattamento non è più nel registro: è stato "
                                "eliminato da un altro utente."));
  const Treatment stored = d_->save(d_->treatments(), treatment);
  transaction.commit();
  return stored;
}

void RegisterStore::removeTreatment(const Treatment &treatment) {
  RegisterTransaction transaction(d_->connection);
  d_->treatments().remove(treatment);
  transaction.commit();
}
