/*
 * Splits semicolon-separated text into a header and data rows in a single pass over the
 * characters. The read function loads a file as UTF-8 and hands its text to parse, which returns
 * the filled object. Rows and their source lines are stored at matching indexes, so value can look
 * up a field and where can name its origin for the same row number.
 */
#include "CsvSource.h"

#include <QFile>

#include "Common/VekError.h"

CsvSource CsvSource::read(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw VekError(QStringLiteral("Sorgente dell'archivio non leggibile: %1").arg(path));
  return parse(QString::fromUtf8(file.readAll()), path);
}

CsvSource CsvSource::parse(const QString &text, const QString &path) {
  CsvSource csv;
  csv.path = path;
  QStringList fields;
  QString field;
  bool quoted = false;      // inside a quoted field
  bool atLineStart = true;  // no character of the record read yet
  bool comment = false;
  int line = 1;
  int recordLine = 1;

  // Closes the pending field, then files the record: the first non-blank one becomes the header,
  // later ones become rows. A lone whitespace field counts as blank, while a line holding just ";"
  // gives two fields and is checked against the header.
  auto endRecord = [&]() {
    fields << field;
    field.clear();
    const bool blank = fields.size() == 1 && fields.front().trimmed().isEmpty();
    if (!blank) {
      if (csv.header.isEmpty()) {
        for (QString &name : fields) name = name.trimmed();
        csv.header = fields;
      } else {
        if (fields.size() != csv.header.size())
          throw VekError(QStringLiteral("%1:%2: %3 campi invece di %4")
                             .arg(path)
                             .arg(recordLine)
                             .arg(fields.size())
                             .arg(csv.header.size()));
        csv.rows.push_back(fields);
        csv.lines.push_back(recordLine);
      }
    }
    fields.clear();
    atLineStart = true;
  };

  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\n') ++line;
    if (comment) {
      if (c == u'\n') comment = false, atLineStart = true;
      continue;
    }
    if (quoted) {
      if (c == u'"') {
        // Two quotes in a row stand for one: the second is skipped here, and the field stays open.
        if (i + 1 < text.size() && text.at(i + 1) == u'"') {
          field += u'"';
          ++i;
        } else {
          quoted = false;
        }
      } else if (c != u'\r') {
        field += c;
      }
      continue;
    }
    if (atLineStart) {
      // A line break has already advanced the counter, so one is taken off again.
      recordLine = line - (c == u'\n' ? 1 : 0);
      if (c == u'#') {
        comment = true;
        continue;
      }
    }
    if (c == u'\r') continue;
    if (c == u'\n') {
      endRecord();
      continue;
    }
    atLineStart = false;
    if (c == u'"' && field.isEmpty())
      quoted = true;
    else if (c == u';')
      fields << field, field.clear();
    else
      field += c;
  }
  if (quoted) throw VekError(QStringLiteral("%1: virgolette non chiuse").arg(path));
  // Text may end without a line break, which leaves its last record still pending here.
  if (!atLineStart || !field.isEmpty()) endRecord();
  return csv;
}

int CsvSource::column(const QString &name) const {
  return int(header.indexOf(name));
}

QString CsvSource::value(size_t row, const QString &name) const {
  const int c = column(name);
  return c < 0 ? QString() : rows.at(row).at(c).trimmed();
}

QString CsvSource::where(size_t row) const {
  return QStringLiteral("%1:%2").arg(path).arg(lines.at(row));
}
