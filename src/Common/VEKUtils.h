#pragma once
// Shared routines of the client: text, SQL literal, variant, dataset and
// file routines. Free functions without state of their own; the shell
// "open" goes through a replaceable handler so tests never open anything.
// This is the chief header of the folder: it brings in the memory table,
// the queries, the text codec and the settings file too.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "Common/IniFile.h"
#include "Common/MemTable.h"
#include "Common/NumberText.h"
#include "Common/SqlQuery.h"
#include "Common/TextCodec.h"
#include "Common/VekError.h"

// ---------------------------------------------------------------- texts

// True when the text is empty after trimming blanks and control characters
// at both ends.
bool IsBlank(const QString &text);
// Appends separator and item to the list; onto a blank list the item alone.
void AppendWithSep(QString &list, const QString &item, const QString &separator);

// A code pair text "code, text": the code is what precedes the first comma,
// the text what follows it, both trimmed; without a comma the code is empty
// and the text is the whole trimmed string.
struct CodePair {
  QString code;
  QString text;
};
CodePair SplitPair(const QString &pair);
void SplitPair(const QString &pair, QString &code, QString &text);
// The text of the first pair whose code equals the code (without regard to
// case); empty when none does.
QString DecodePair(const QString &code, const QStringList &pairs);

// Every occurrence of the separator replaced by a line break (CR LF).
QString SplitLines(const QString &text, const QString &separator);

enum ReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
// Replaces each pattern in turn by its counterpart: every occurrence with
// rfReplaceAll, else the first; without regard to case with rfIgnoreCase.
// VekError "I pattern sono di lunghezza differenti" when the lists differ
// in length (a programming error the caller must not hide).
QString ReplaceAll(const QString &text, const QStringList &patterns,
                   const QStringList &replacements, unsigned flags = rfReplaceAll);

// A file-name stem without blanks and characters files cannot have:
// 'Prodotti commerciali' → 'Prodotticommerciali', 'perché.xls' → 'perchexls'.
QString SafeFileName(const QString &text);
// The first width characters of the text, left-padded with fill to width.
QString PadLeftTo(const QString &text, int width, QChar fill);
// True when the whole text is a decimal number in the invariant notation:
// optional leading blanks, optional sign, digits, optional '.' fraction and
// exponent (' 1.5E3' yes, '1,5' and '' no).
bool IsNumber(const QString &text);

inline QString IfStr(bool condition, const QString &a, const QString &b) {
  return condition ? a : b;
}
inline quint8 IfByte(bool condition, quint8 a, quint8 b) {
  return condition ? a : b;
}
inline int IfInt(bool condition, int a, int b) {
  return condition ? a : b;
}

// The search text cut into words at each blank; every word must occur in
// the text without regard to case, or in the text without its '.' (so
// '12345' finds '12.345'). An empty search matches everything; two blanks
// in a row give an empty word, which matches nothing.
bool TextMatchesSearch(const QString &search, const QString &text);
// TextMatchesSearch on "|value" of every visible string, integer,
// auto-increment and memo field of the current record, or of a physical
// row (the form a filter predicate uses).
bool RecordMatchesSearch(const QString &search, const MemTable &table);
bool RecordMatchesSearch(const QString &search, const MemTable &table, int row);

// ---------------------------------------------------------------- SQL literals

// The one quoting routine for values in statements: single quotes, inner
// quotes doubled.
QString QuotedStr(const QString &text);
// The right side of a LIKE that finds the text anywhere, taken literally:
// '%', '_' and '\' are escaped and the pattern carries escape '\', which
// both engines accept: LikeContaining("10%_x") is '%10\%\_x%' escape '\'.
QString LikeContaining(const QString &text);
// An Italian short date (dd/MM/yyyy, also d/M/yyyy) as the literal
// 'dd-mm-yyyy'; VekError when the text is not a date.
QString QuotedDate(const QString &text);
QString QuotedDate(const QDate &date);
// The XML-schema date-time of the value: yyyy-MM-ddThh:mm:ss.zzz followed
// by the offset of the local zone (+hh:mm or -hh:mm).
QString XsDateTimeText(const QDateTime &value);
// The day of the value at midnight, as XsDateTimeText in single quotes.
QString QuotedXsDate(const QDateTime &value);
QString QuotedXsDate(const QDate &value);

// ---------------------------------------------------------------- variants

// Null gives 0, 0.0 or false; other values are converted (VekError when
// they do not convert: 'abc' is not a number).
int VarToIntZ(const QVariant &value);
double VarToFloatZ(const QVariant &value);
bool VarToBoolZ(const QVariant &value);

// ---------------------------------------------------------------- datasets

// Closes the table, deletes its rows and opens it again.
void EmptyMemTable(MemTable &table);
// Closes and opens (a query runs its statement again).
void ReopenQuery(MemTable &query);
// Posts when the table is open and in Edit, Insert or SetKey state.
void PostIfEditing(MemTable &table);
// Puts the table into Edit state unless it is editing already.
void EnsureEditing(MemTable &table);
// A null value clears the field; any other value is assigned.
void SetFieldValue(Field *field, const QVariant &value);
// Assigns without running the field's validate and change handlers (they
// are detached for the assignment and reattached also when it throws);
// puts the table into Edit state first. Nothing happens without a field.
void SetFieldQuiet(Field *field, const QVariant &value);
// True when the target is a dataset field.
bool IsField(const QObject *target);
// Posts pending edits, copies the current record into a new one inserted at
// the current position and leaves it in Insert state. Fields from index 0
// (1 with skipFirst) that are not read-only or calculated, and visible
// unless includeHidden, get their copied value: with their handlers when
// direct, quietly otherwise.
void DuplicateRecord(MemTable &table, bool includeHidden, bool skipFirst, bool direct);
// A string or float field owned by the table: component name = table name
// followed by the field name, display label = label, or the name when the
// label is blank; the float display format is set only when not blank.
Field *AddStringField(MemTable &table, const QString &name, int size, const QString &label);
Field *AddFloatField(MemTable &table, const QString &name, const QString &label,
                     const QString &displayFormat);

// ---------------------------------------------------------------- files and shell

// The user's documents folder, with a trailing separator.
QString DocumentsFolder();
// The computer's name; empty when the system cannot give it.
QString ComputerName();

// Opens a file, folder or web address with the desktop's default program.
// Returns false when it could not be started.
using ShellOpenHandler = std::function<bool(const QString &path)>;
bool ShellOpen(const QString &path);
// Replaces the way ShellOpen opens (tests, the widget layer); an empty
// handler restores the default, which starts "xdg-open" with the path as
// its only argument (no shell in between).
void SetShellOpenHandler(ShellOpenHandler handler);

// Writes the lines to DocumentsFolder() + SafeFileName(name) + ".sql",
// opens the file with ShellOpen and returns its path; VekError when it
// cannot be written.
QString SaveSqlText(const QStringList &lines, const QString &name);
QString SaveQuerySql(const SqlQuery &query, const QString &name);
// When the flag is set: SaveQuerySql and clear the flag. Returns the flag
// as it was.
bool SaveQueryIfRequested(const SqlQuery &query, const QString &name, bool &flag);
