#pragma once
// Hand-written sources of the demo archive: UTF-8 text, ';' between fields,
// the first non-comment line names the columns. A field may be enclosed in
// double quotes (then it may hold ';', line breaks and doubled quotes). Lines
// that begin with '#' are comments; blank lines are skipped. An empty field
// is a null value.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

struct CsvSource {
  QString path;
  QStringList header;
  std::vector<QStringList> rows;
  std::vector<int> lines;  // source line of each row, for messages

  // Reads and splits the file; VekError on a missing file or a row whose
  // field count differs from the header's.
  static CsvSource read(const QString &path);
  static CsvSource parse(const QString &text, const QString &path);

  int column(const QString &name) const;  // -1 when missing
  // Field of a row by column name; empty when the column is missing.
  QString value(size_t row, const QString &name) const;
  QString where(size_t row) const;  // "file:line" for messages
};
