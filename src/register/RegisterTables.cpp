#include "register/RegisterTables.h"

#include "register/RegisterValues.h"

namespace {

// Columns bound to a member of the row, one helper per kind of value.
template <typename Row>
RegisterColumn<Row> Text(const char *name, QString Row::*member) {
  return {QString::fromLatin1(name), [member](const Row &r) { return RegisterText(r.*member); },
          [member](Row &r, const QVariant &v) { r.*member = v.toString(); }};
}

// The case-folded key of a name member, written for the unique constraint.
template <typename Row>
RegisterColumn<Row> NameKey(const char *name, QString Row::*member) {
  return {QString::fromLatin1(name),
          [member](const Row &r) { return QVariant(RegisterNameKey(r.*member)); },
          {}};
}

template <typename Row>
RegisterColumn<Row> Number(const char *name, double Row::*member) {
  const QString column = QString::fromLatin1(name);
  return {column, [member, column](const Row &r) { return RegisterNumber(r.*member, column); },
          [member](Row &r, const QVariant &v) { r.*member = v.toDouble(); }};
}

template <typename Row>
RegisterColumn<Row> Integer(const char *name, int Row::*member) {
  return {QString::fromLatin1(name), [member](const Row &r) { return QVariant(r.*member); },
          [member](Row &r, const QVariant &v) { r.*member = v.toInt(); }};
}

template <typename Row>
RegisterColumn<Row> Key(const char *name, qint64 Row::*member) {
  return {QString::fromLatin1(name), [member](const Row &r) { return QVariant(r.*member); },
          [member](Row &r, const QVariant &v) { r.*member = v.toLongLong(); }};
}

template <typename Row>
RegisterColumn<Row> Flag(const char *name, bool Row::*member) {
  return {QString::fromLatin1(name), [member](const Row &r) { return QVariant(r.*member ? 1 : 0); },
          [member](Row &r, const QVariant &v) { r.*member = v.toInt() != 0; }};
}

template <typename Row>
RegisterColumn<Row> Date(const char *name, QDate Row::*member) {
  return {QString::fromLatin1(name), [member](const Row &r) { return RegisterDate(r.*member); },
          [member](Row &r, const QVariant &v) { r.*member = RegisterDateFrom(v); }};
}

template <typename Row>
RegisterColumn<Row> DateTime(const char *name, QDateTime Row::*member) {
  return {QString::fromLatin1(name), [member](const Row &r) { return RegisterDateTime(r.*member); },
          [member](Row &r, const QVariant &v) { r.*member = RegisterDateTimeFrom(v); }};
}

}  // namespace

const RegisterTable<Farm> &FarmTable() {
  static const RegisterTable<Farm> table{
      QStringLiteral("AZIENDE"),
      {
          Text("NOME", &Farm::name),
          NameKey("NOME_CHIAVE", &Farm::name),
          Text("CUAA", &Farm::taxCode),
          Text("INDIRIZZO", &Farm::address),
          Text("NOTE", &Farm::notes),
      },
      {QStringLiteral("L'azienda è stata modificata da %1 il %2 alle %3 dopo la lettura: "
                      "ricaricare per vedere le modifiche."),
       QStringLiteral("L'azienda è stata eliminata da un altro utente.")}};
  return table;
}

const RegisterTable<Parcel> &ParcelTable() {
  static const RegisterTable<Parcel> table{
      QStringLiteral("APPEZZAMENTI"),
      {
          Key("ID_AZIENDA", &Parcel::farmId),
          Text("NOME", &Parcel::name),
          NameKey("NOME_CHIAVE", &Parcel::name),
          Text("IDENTIFICATIVO", &Parcel::parcelIdentifier),
          Number("SUPERFICIE_HA", &Parcel::areaHa),
          Text("COD_REGIONE", &Parcel::regionCode),
          Text("REGIONE", &Parcel::regionName),
          Text("TIPO_AGR", &Parcel::farmingType),
          Integer("ID_PV", &Parcel::cropId),
          Text("COLTURA", &Parcel::cropName),
          Text("CODICE_EPPO", &Parcel::eppoCode),
          Text("VARIETA", &Parcel::variety),
          Date("RACCOLTA_PREVISTA", &Parcel::plannedHarvest),
      },
      {QStringLiteral("L'appezzamento è stato modificato da %1 il %2 alle %3 dopo la lettura: "
                      "ricaricare per vedere le modifiche."),
       QStringLiteral("L'appezzamento è stato eliminato da un altro utente.")}};
  return table;
}

const RegisterTable<Treatment> &TreatmentTable() {
  static const RegisterTable<Treatment> table{
      QStringLiteral("TRATTAMENTI"),
      {
          Key("ID_APPEZZAMENTO", &Treatment::parcelId),
          DateTime("INIZIO", &Treatment::start),
          Text("COD_PRODOTTO", &Treatment::productCode),
          Text("NUM_REG", &Treatment::registrationNumber),
          Text("PRODOTTO", &Treatment::productName),
          Text("COMPOSIZIONE", &Treatment::composition),
          Integer("ID_PV", &Treatment::cropId),
          Text("COLTURA", &Treatment::cropName),
          Text("CODICE_EPPO", &Treatment::eppoCode),
          Text("VARIETA", &Treatment::variety),
          Text("COD_AVVERSITA", &Treatment::adversityCode),
          Text("AVVERSITA", &Treatment::adversityName),
          Text("CODICE_BBCH", &Treatment::bbchCode),
          Text("STADIO_COLTURA", &Treatment::cropStage),
          Text("GIUSTIFICATIVO", &Treatment::justification),
          Text("ELENCO_APPEZZAMENTI", &Treatment::plots),
          Number("SUPERFICIE_HA", &Treatment::surfaceHa),
          Number("DOSE_HA", &Treatment::doseHa),
          Text("COD_UM_DOSE", &Treatment::doseUnitCode),
          Text("UM_DOSE", &Treatment::doseUnit),
          Number("ACQUA_HA", &Treatment::waterHa),
          Number("QUANTITA_TOTALE", &Treatment::quantityTotal),
          Text("NOTE", &Treatment::notes),
          Text("OPERATORE", &Treatment::operatorName),
          Text("INTERVALLO_SICUREZZA", &Treatment::interval),
          Date("PRIMA_RACCOLTA", &Treatment::firstHarvest),
          Text("VINCOLI", &Treatment::limits),
          Flag("VINCOLI_MULTIPLI", &Treatment::multipleLimits),
          Text("TIPO_AGR", &Treatment::farmingTypeText),
      },
      {QStringLiteral("Il trattamento è stato modificato da %1 il %2 alle %3 dopo la lettura: "
                      "ricaricare per vedere le modifiche."),
       QStringLiteral("Il trattamento è stato eliminato da un altro utente.")}};
  return table;
}
