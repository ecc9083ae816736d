#pragma once
// Reads back the first sheet of a written .xlsx workbook: the parts are
// taken out of the zip container with unzip and the sheet's XML is read
// cell by cell, shared strings resolved. A cell is its text, or the number
// as the file stores it; numeric cells are marked so a test can tell a
// number from a text that looks like one.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

namespace asstest {

struct SheetCell {
  QString text;
  bool number = false;
  bool operator==(const SheetCell &) const = default;
};
using SheetRow = std::vector<SheetCell>;

inline QByteArray ZipPart(const QString &path, const QString &part) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, part});
  unzip.waitForFinished(30000);
  return unzip.readAllStandardOutput();
}

inline QStringList SharedStrings(const QByteArray &xml) {
  QStringList strings;
  QXmlStreamReader r(xml);
  QString current;
  bool inItem = false;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == QLatin1String("si")) {
      inItem = true;
      current.clear();
    } else if (r.isStartElement() && r.name() == QLatin1String("t") && inItem) {
      current += r.readElementText();
    } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
      strings << current;
      inItem = false;
    }
  }
  return strings;
}

// The column number (0 for A) of a cell reference such as "C12".
inline int ColumnOf(const QString &reference) {
  int column = 0;
  for (const QChar c : reference) {
    if (!c.isLetter()) break;
    column = column * 26 + (c.toLatin1() - 'A' + 1);
  }
  return column - 1;
}

// The rows of the first sheet, each as wide as its last written cell.
inline std::vector<SheetRow> ReadFirstSheet(const QString &path) {
  const QStringList strings = SharedStrings(ZipPart(path, QStringLiteral("xl/sharedStrings.xml")));
  std::vector<SheetRow> rows;
  QXmlStreamReader r(ZipPart(path, QStringLiteral("xl/worksheets/sheet1.xml")));
  QString type;
  int column = 0;
  while (!r.atEnd()) {
    r.readNext();
    if (!r.isStartElement()) continue;
    if (r.name() == QLatin1String("row")) {
      rows.emplace_back();
    } else if (r.name() == QLatin1String("c")) {
      type = r.attributes().value(QLatin1String("t")).toString();
      column = ColumnOf(r.attributes().value(QLatin1String("r")).toString());
    } else if (r.name() == QLatin1String("v") && !rows.empty()) {
      const QString v = r.readElementText();
      SheetRow &row = rows.back();
      if (int(row.size()) <= column) row.resize(size_t(column + 1));
      row[size_t(column)] = type == QLatin1String("s") ? SheetCell{strings.value(v.toInt()), false}
                                                       : SheetCell{v, type.isEmpty()};
    }
  }
  return rows;
}

}  // namespace asstest
