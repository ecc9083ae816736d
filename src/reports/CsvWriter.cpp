#include "reports/CsvWriter.h"

#include <QFile>

#include "Common/ArchiveDates.h"
#include "Common/MemTable.h"
#include "Common/NumberText.h"
#include "Common/VekError.h"

namespace {

const QString kSeparator = QStringLiteral(";");
const QString kLineEnd = QStringLiteral("\r\n");

}  // namespace

QString CsvFieldText(const Field &field, const QVariant &value) {
  if (value.isNull()) return {};
  switch (field.type()) {
    case FieldType::Integer:
    case FieldType::AutoInc:
      return FormatNumber(QStringLiteral("#,###,##0"), value.toDouble());
    case FieldType::Float:
      // A dose of 0,125 l/ha is written 0,125, never rounded to 0,13.
      return FormatNumber(OwnDecimalsFormat(), value.toDouble());
    case FieldType::Date: {
      const QDate day = ArchiveDateOf(value);
      return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case FieldType::DateTime: {
      const QDateTime moment = value.toDateTime();
      return moment.isValid() ? moment.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString();
    }
    case FieldType::Boolean:
      return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
      return value.toString();
  }
}

QString CsvQuoted(const QString &text) {
  const bool needsQuotes = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
                           text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
  if (!needsQuotes) return text;
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvTableText(const MemTable &table) {
  std::vector<int> columns;
  QStringList header;
  for (int f = 0; f < table.fieldCount(); ++f) {
    if (!table.field(f)->isVisible()) continue;
    columns.push_back(f);
    header << table.field(f)->displayLabel();
  }
  QString text = header.join(kSeparator) + kLineEnd;
  for (int r = 0; r < table.recordCount(); ++r) {
    QStringList line;
    for (int f : columns) line << CsvQuoted(CsvFieldText(*table.field(f), table.recordValue(r, f)));
    text += line.join(kSeparator) + kLineEnd;
  }
  return text;
}

void WriteCsvTable(const MemTable &table, const QString &path) {
  QFile file(path);
  QByteArray bytes("\xEF\xBB\xBF");
  bytes += CsvTableText(table).toUtf8();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
      !file.flush())
    throw VekError(
        QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, file.errorString()));
}
