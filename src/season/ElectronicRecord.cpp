#include "season/ElectronicRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>

#include "Common/NumberText.h"
#include "Common/VekError.h"
#include "season/BbchStages.h"
#include "season/FindingOutput.h"

namespace {

struct RecordRow {
  const Parcel *parcel;
  const Treatment *treatment;
};

QList<RecordRow> RowsOf(const ElectronicRecord &record) {
  QList<RecordRow> rows;
  for (const ParcelSeason &ps : record.parcels)
    for (const Treatment &t : ps.treatments)
      if (t.start.date().year() == record.season) rows << RecordRow{&ps.parcel, &t};
  std::stable_sort(rows.begin(), rows.end(), [](const RecordRow &a, const RecordRow &b) {
    if (a.treatment->start != b.treatment->start) return a.treatment->start < b.treatment->start;
    if (a.parcel->name != b.parcel->name) return a.parcel->name < b.parcel->name;
    return a.treatment->row.id < b.treatment->row.id;
  });
  return rows;
}

// A number with a decimal point and no noise of the binary form.
QString PlainNumber(double value) {
  return QString::number(value, 'g', 15);
}

// The values of one record by field name, as text (the CSV) and as JSON.
QJsonObject RecordObject(const ElectronicRecord &record, const RecordRow &row) {
  const Parcel &p = *row.parcel;
  const Treatment &t = *row.treatment;
  const QString eppo = t.eppoCode.isEmpty() ? p.eppoCode : t.eppoCode;
  QJsonObject o;
  o.insert(QStringLiteral("farm"), record.farm.name);
  o.insert(QStringLiteral("farm_tax_code"), record.farm.taxCode);
  o.insert(QStringLiteral("parcel"), p.name);
  o.insert(QStringLiteral("parcel_identifier"), p.parcelIdentifier);
  o.insert(QStringLiteral("treatment_date"), t.start.date().toString(Qt::ISODate));
  o.insert(QStringLiteral("treatment_time"), t.start.time().toString(QStringLiteral("HH:mm")));
  o.insert(QStringLiteral("product"), t.productName);
  o.insert(QStringLiteral("registration_number"), t.registrationNumber);
  o.insert(QStringLiteral("dose"), t.doseHa);
  o.insert(QStringLiteral("dose_unit"), t.doseUnit);
  o.insert(QStringLiteral("area_treated_ha"), t.surfaceHa);
  o.insert(QStringLiteral("crop"), t.cropName.isEmpty() ? p.cropName : t.cropName);
  o.insert(QStringLiteral("crop_eppo_code"), eppo);
  o.insert(QStringLiteral("bbch_stage"), t.bbchCode);
  o.insert(QStringLiteral("bbch_description"), BbchDescription(t.bbchCode));
  o.insert(QStringLiteral("crop_stage_note"), t.cropStage);
  o.insert(QStringLiteral("adversity"), t.adversityName);
  o.insert(QStringLiteral("quantity_total"), t.quantityTotal);
  o.insert(QStringLiteral("water_volume_l_ha"), t.waterHa);
  o.insert(QStringLiteral("justification"), t.justification);
  o.insert(QStringLiteral("operator"), t.operatorName);
  return o;
}

QString CsvValue(const QJsonValue &value) {
  if (value.isDouble()) return PlainNumber(value.toDouble());
  return value.toString();
}

}  // namespace

QStringList ElectronicRecord::FieldNames() {
  return {QStringLiteral("farm"),
          QStringLiteral("farm_tax_code"),
          QStringLiteral("parcel"),
          QStringLiteral("parcel_identifier"),
          QStringLiteral("treatment_date"),
          QStringLiteral("treatment_time"),
          QStringLiteral("product"),
          QStringLiteral("registration_number"),
          QStringLiteral("dose"),
          QStringLiteral("dose_unit"),
          QStringLiteral("area_treated_ha"),
          QStringLiteral("crop"),
          QStringLiteral("crop_eppo_code"),
          QStringLiteral("bbch_stage"),
          QStringLiteral("bbch_description"),
          QStringLiteral("crop_stage_note"),
          QStringLiteral("adversity"),
          QStringLiteral("quantity_total"),
          QStringLiteral("water_volume_l_ha"),
          QStringLiteral("justification"),
          QStringLiteral("operator")};
}

int ElectronicRecord::FormatVersion() {
  return 1;
}

QStringList ElectronicRecord::warnings() const {
  QStringList list;
  for (const RecordRow &row : RowsOf(*this)) {
    const QString eppo =
        row.treatment->eppoCode.isEmpty() ? row.parcel->eppoCode : row.treatment->eppoCode;
    if (!eppo.isEmpty()) continue;
    const QString crop =
        row.treatment->cropName.isEmpty() ? row.parcel->cropName : row.treatment->cropName;
    list << QStringLiteral("Trattamento del ") + DateText(row.treatment->start.date()) +
                QStringLiteral(" sulla particella ") + row.parcel->name +
                QStringLiteral(": la coltura ") + crop +
                QStringLiteral(" non ha un codice EPPO, esportato vuoto.");
  }
  return list;
}

QByteArray ElectronicRecord::toJson() const {
  QJsonArray records;
  for (const RecordRow &row : RowsOf(*this)) records.append(RecordObject(*this, row));
  QJsonArray warningList;
  for (const QString &w : warnings()) warningList.append(w);
  QJsonObject root;
  root.insert(QStringLiteral("format"), QStringLiteral("vek-registro-trattamenti"));
  root.insert(QStringLiteral("version"), FormatVersion());
  root.insert(QStringLiteral("farm"), farm.name);
  root.insert(QStringLiteral("farm_tax_code"), farm.taxCode);
  root.insert(QStringLiteral("season"), season);
  root.insert(QStringLiteral("generated_at"),
              (generatedAt.isValid() ? generatedAt : QDateTime::currentDateTimeUtc())
                  .toUTC()
                  .toString(Qt::ISODate));
  root.insert(QStringLiteral("records"), records);
  root.insert(QStringLiteral("warnings"), warningList);
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray ElectronicRecord::toCsv() const {
  const QStringList fields = FieldNames();
  QString text = fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
  for (const RecordRow &row : RowsOf(*this)) {
    const QJsonObject o = RecordObject(*this, row);
    QStringList values;
    for (const QString &f : fields) values << CommaCsvField(CsvValue(o.value(f)));
    text += values.join(QLatin1Char(',')) + QStringLiteral("\r\n");
  }
  return text.toUtf8();
}

void ElectronicRecord::write(const QString &path) const {
  QByteArray bytes;
  if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
    bytes = toJson();
  else if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
    bytes = toCsv();
  else
    throw VekError(QStringLiteral("Il registro elettronico si scrive in un file .json o .csv: ") +
                   path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw VekError(QStringLiteral("Impossibile scrivere il file ") + path + QStringLiteral(": ") +
                   file.errorString());
}
