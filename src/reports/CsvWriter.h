#pragma once
// A memory table as a semicolon-separated text file, the form the product
// and dose exports ("Esporta") write and spreadsheet programs read back:
//
//   - UTF-8 with a byte-order mark, so that the accents read right;
//   - one header line with the display label of every visible field (hidden
//     fields, such as the product code, are not written), then one line per
//     record, fields separated by ";", lines ended by CR LF;
//   - integers "#,###,##0" and floats with their own decimals (at least
//     two, more when the value has them: OwnDecimalsFormat) with the
//     Italian separators (decimal comma, "." for thousands), dates "dd/MM/yyyy",
//     date-times "dd/MM/yyyy hh:mm", booleans "true"/"false"; a null value
//     is an empty field;
//   - a field holding ";", a quote or a line break is put between quotes,
//     its quotes doubled, so that it cannot split the row; every other field
//     is written as it is.
#include <QString>
#include <QVariant>

class Field;
class MemTable;

// The text of a value of the field in the file (before quoting).
QString CsvFieldText(const Field &field, const QVariant &value);
// The text quoted when it holds ";", '"', CR or LF; unchanged otherwise.
QString CsvQuoted(const QString &text);
// The whole file as text (without the byte-order mark).
QString CsvTableText(const MemTable &table);
// Writes the file (replacing it); VekError naming the file and the system's
// reason when it cannot be written.
void WriteCsvTable(const MemTable &table, const QString &path);
