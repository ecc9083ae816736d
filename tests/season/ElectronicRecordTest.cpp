// The electronic record read back against its documented format
// (docs/registro-elettronico.md): the same fields, in the documented order
// for the CSV, with the values of the treatments.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Common/VekError.h"
#include "season/ElectronicRecord.h"
#include "support/TestSupport.h"

namespace {

// The field names of the table "Fields of a record" of the document.
QStringList DocumentedFields() {
  QFile doc(vektest::sourceDir() + QStringLiteral("/docs/registro-elettronico.md"));
  EXPECT_TRUE(doc.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(doc.readAll());
  const QString table = text.mid(text.indexOf(QStringLiteral("## Fields of a record")));
  QStringList fields;
  static const QRegularExpression row(QStringLiteral("^\\| `([a-z_0-9]+)` \\|"),
                                      QRegularExpression::MultilineOption);
  for (auto it = row.globalMatch(table); it.hasNext();) fields << it.next().captured(1);
  return fields;
}

ElectronicRecord Sample() {
  ElectronicRecord record;
  record.farm.name = QStringLiteral("Azienda Agricola \"Il Poggio\", Società Semplice");
  record.farm.taxCode = QStringLiteral("02468135790");
  record.season = 2026;
  record.generatedAt = QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);
  Parcel vine;
  vine.name = QStringLiteral("Vigna del Poggio");
  vine.parcelIdentifier = QStringLiteral("037006-F12-P345");
  vine.cropName = QStringLiteral("Vite da vino");
  vine.eppoCode = QStringLiteral("VITVI");
  Parcel rocket = vine;
  rocket.name = QStringLiteral("Orto");
  rocket.cropName = QStringLiteral("Rucola");
  rocket.eppoCode.clear();
  Treatment t;
  t.start = QDateTime(QDate(2026, 6, 10), QTime(15, 30));
  t.productName = QStringLiteral("Vitesana Rame WG");
  t.registrationNumber = QStringLiteral("17201");
  t.doseHa = 0.125;
  t.doseUnit = QStringLiteral("kg/ha");
  t.surfaceHa = 2.5;
  t.quantityTotal = 0.3125;
  t.bbchCode = QStringLiteral("65");
  t.cropStage = QStringLiteral("piena fioritura,\nprima decade");
  t.adversityName = QStringLiteral("Peronospora della vite");
  t.waterHa = 800;
  t.operatorName = QStringLiteral("Giulia Ferretti");
  Treatment lastYear = t;
  lastYear.start = QDateTime(QDate(2025, 6, 10), QTime(8, 0));
  Treatment early = t;
  early.start = QDateTime(QDate(2026, 4, 2), QTime(7, 5));
  record.parcels = {{vine, {t, lastYear}}, {rocket, {early}}};
  return record;
}

}  // namespace

TEST(ElectronicRecord, JsonReadsBackAgainstTheDocument) {
  const QStringList documented = DocumentedFields();
  ASSERT_EQ(documented, ElectronicRecord::FieldNames());
  const QJsonObject root = QJsonDocument::fromJson(Sample().toJson()).object();
  EXPECT_EQ(root.value(QStringLiteral("format")).toString(), "vek-registro-trattamenti");
  EXPECT_EQ(root.value(QStringLiteral("season")).toInt(), 2026);
  EXPECT_EQ(root.value(QStringLiteral("generated_at")).toString(), "2026-12-18T10:00:00Z");
  const QJsonArray records = root.value(QStringLiteral("records")).toArray();
  ASSERT_EQ(records.size(), 2);  // last year's treatment is not in the 2026 record
  for (const QJsonValue &r : records) {
    QStringList keys = r.toObject().keys();
    QStringList expected = documented;
    keys.sort();
    expected.sort();
    EXPECT_EQ(keys, expected);
  }
  // In the order of the treatments' start.
  const QJsonObject first = records.at(0).toObject(), second = records.at(1).toObject();
  EXPECT_EQ(first.value(QStringLiteral("treatment_date")).toString(), "2026-04-02");
  EXPECT_EQ(first.value(QStringLiteral("treatment_time")).toString(), "07:05");
  EXPECT_EQ(first.value(QStringLiteral("crop_eppo_code")).toString(), "");
  EXPECT_EQ(second.value(QStringLiteral("dose")).toDouble(), 0.125);
  EXPECT_EQ(second.value(QStringLiteral("crop_eppo_code")).toString(), "VITVI");
  EXPECT_EQ(second.value(QStringLiteral("bbch_stage")).toString(), "65");
  EXPECT_EQ(second.value(QStringLiteral("bbch_description")).toString(), "Fioritura");
  // The crop without an EPPO code is listed as a warning.
  const QJsonArray warnings = root.value(QStringLiteral("warnings")).toArray();
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings.at(0).toString().contains(QStringLiteral("Rucola")));
}

TEST(ElectronicRecord, CsvHasTheDocumentedHeaderAndQuotesWhatNeedsIt) {
  const QString csv = QString::fromUtf8(Sample().toCsv());
  const QStringList lines = csv.split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.first(), DocumentedFields().join(QLatin1Char(',')));
  // The farm name with a comma and quotes, the stage note with a line
  // break: quoted, inner quotes doubled; numbers with a decimal point.
  EXPECT_TRUE(csv.contains(
      QStringLiteral("\"Azienda Agricola \"\"Il Poggio\"\", Società Semplice\",02468135790")));
  EXPECT_TRUE(csv.contains(QStringLiteral("\"piena fioritura,\nprima decade\"")));
  EXPECT_TRUE(csv.contains(QStringLiteral(",0.125,kg/ha,2.5,")));
  EXPECT_TRUE(csv.contains(QStringLiteral(",0.3125,800,")));
}

TEST(ElectronicRecord, WritesByExtensionWholeOrNotAtAll) {
  QTemporaryDir dir;
  const ElectronicRecord record = Sample();
  record.write(dir.filePath(QStringLiteral("r.json")));
  record.write(dir.filePath(QStringLiteral("r.CSV")));
  QFile json(dir.filePath(QStringLiteral("r.json")));
  ASSERT_TRUE(json.open(QIODevice::ReadOnly));
  EXPECT_EQ(json.readAll(), record.toJson());
  EXPECT_THROW(record.write(dir.filePath(QStringLiteral("r.txt"))), VekError);
  EXPECT_THROW(record.write(dir.filePath(QStringLiteral("missing/r.json"))), VekError);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("r.txt"))));
}
