#pragma once
// The electronic record of a farm's season: one record per treatment, in
// machine-readable form, JSON or CSV (UTF-8, ISO dates, decimal point, a
// header row), with what the record of plant-protection treatments holds
// (product and authorisation number, date and time, dose, area treated and
// its parcel identifier, crop and its EPPO code, BBCH stage) and the
// adversity, quantity, water volume and justification. The fields and
// their meaning are documented in docs/registro-elettronico.md.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "register/RegisterTypes.h"

struct ParcelSeason {
  Parcel parcel;
  QList<Treatment> treatments;  // the season's, in any order
};

struct ElectronicRecord {
  Farm farm;
  int season = 0;
  QList<ParcelSeason> parcels;
  QDateTime generatedAt;  // written into the JSON header (UTC)

  // The field names of a record, in the order of the CSV columns.
  static QStringList FieldNames();
  // The version of the record's format.
  static int FormatVersion();

  // What a reader should know: treatments whose crop has no EPPO code
  // (their code is exported empty), in Italian.
  QStringList warnings() const;

  QByteArray toJson() const;
  QByteArray toCsv() const;
  // Writes the record as JSON or CSV by the file's extension (.json, .csv);
  // VekError when the extension is neither or the file cannot be written.
  // The file is written whole or not at all.
  void write(const QString &path) const;
};
