#pragma once
// Windows-style INI file with raw values: the one reader and writer of the
// client's settings file and of the installation configuration.
//
// Format: "[Section]" lines open a section, "Key=value" lines hold values,
// lines whose first non-blank character is ';' or '#' are comments. The key
// is trimmed; the value is everything after the first '=' exactly as written
// (commas, '=', quotes, backslashes and blanks are kept, nothing is unquoted
// or split), so a value written by setValue() reads back unchanged. Section
// and key lookup ignores case; the first occurrence wins. Rewriting keeps
// the order of the lines, comments and keys this program does not know.
//
// Encoding and line breaks: a file that is valid UTF-8 (with or without a
// byte-order mark) is read as UTF-8; any other file was written the Windows
// way and is read as Windows-1252. save() writes the file back in the
// encoding it was read with, with the line breaks it had (CRLF or LF, line
// by line; new lines take the file's first kind) and with or without the
// final line break, so a file the program read and did not change is
// written back byte for byte. New files are UTF-8 with LF.
//
// Writing: setValue() changes the text in memory, save() writes the whole
// file. save() returns false (and errorString() says why) when the file
// cannot be written: a read-only settings file must not stop the program
// from closing, so callers decide whether that is worth a message.
#include <QString>
#include <QStringList>
#include <vector>

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(const QString &path) { load(path); }

  // Reads the file. A missing file gives an empty set of values and false;
  // path() is set in both cases so that save() creates the file.
  bool load(const QString &path);
  // Replaces the contents by the given text (used by tests and tools).
  void loadFromText(const QString &text);
  // Writes the whole text back to path(); false with errorString() on failure.
  bool save();
  QString errorString() const { return error_; }

  QString path() const { return path_; }
  bool contains(const QString &section, const QString &key) const;
  bool hasSection(const QString &section) const;

  // Raw value after the first '='; the default when the key is missing.
  QString value(const QString &section, const QString &key,
                const QString &defaultValue = QString()) const;
  // Decimal integer (blanks around it allowed); the default when missing or
  // not a number, like the platform's profile readers.
  int intValue(const QString &section, const QString &key, int defaultValue = 0) const;
  // "1"/"0", "true"/"false", "yes"/"no", "on"/"off" (any case); otherwise a
  // non-zero integer is true; the default when missing or unreadable.
  bool boolValue(const QString &section, const QString &key, bool defaultValue = false) const;

  void setValue(const QString &section, const QString &key, const QString &value);
  void setIntValue(const QString &section, const QString &key, int value);
  void setBoolValue(const QString &section, const QString &key, bool value);
  void removeKey(const QString &section, const QString &key);

  // Keys of a section in file order.
  QStringList keys(const QString &section) const;
  // 1-based line number of the key in the file, 0 when missing: for error
  // messages that point the user at the right line.
  int lineOf(const QString &section, const QString &key) const;

  // The whole text with its line breaks (without a byte-order mark).
  QString toText() const;

  enum class Encoding { Utf8, Utf8WithBom, Windows1252 };
  // The encoding save() writes: the one the file was read with.
  Encoding encoding() const { return encoding_; }

 private:
  struct Line {
    QString text;       // the line as written (without line break)
    QString section;    // section the line belongs to (empty before the first)
    QString key;        // trimmed key of a "Key=value" line, else empty
    QString lineBreak;  // the break that followed it in the file; empty for a new line
    bool isSection = false;
  };
  int findKey(const QString &section, const QString &key) const;
  int findSection(const QString &section) const;
  static void parseLine(Line &line, const QString &currentSection);

  QString path_;
  QString error_;
  std::vector<Line> lines_;
  Encoding encoding_ = Encoding::Utf8;
  QString lineBreak_ = QStringLiteral("\n");  // for new lines: the file's first kind
  bool finalLineBreak_ = true;                // the last line ends with a break
};

// The client's settings file: "<executable name>.ini" in the executable's
// folder.
QString SettingsFilePath();
