/*
 * Keeps a settings file as a list of its physical lines, so that reading and saving leave
 * comments, blank lines, spelling and line breaks as they were. Loading picks the encoding, splits
 * the text and tags each line with its section and key. Lookups scan those tags without regard to
 * case, and the values themselves are cut from the line text on demand. Changes edit or insert
 * lines in memory only; save() joins them again and writes them to the path given to load().
 */
#include "Common/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "Common/Windows1252.h"

namespace {

bool sameName(const QString &a, const QString &b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isCommentOrBlank(const QString &trimmed) {
  return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
         trimmed.startsWith(QLatin1Char('#'));
}

}  // namespace

void IniFile::parseLine(Line &line, const QString &currentSection) {
  // Set for comments and blank lines too, so each line knows its section; lines before the first
  // header carry an empty one.
  line.section = currentSection;
  line.key.clear();
  line.isSection = false;
  const QString trimmed = line.text.trimmed();
  if (isCommentOrBlank(trimmed)) return;
  if (trimmed.startsWith(QLatin1Char('['))) {
    const int close = trimmed.indexOf(QLatin1Char(']'));
    // A "[" without a closing "]" is no header and goes on to be read as a possible key line.
    if (close > 0) {
      line.isSection = true;
      line.section = trimmed.mid(1, close - 1).trimmed();
      return;
    }
  }
  const int eq = line.text.indexOf(QLatin1Char('='));
  // The key ends at the first "=", the same place where value() starts. A line without "=" or with
  // nothing before it gets no key, and lookups pass over it.
  if (eq > 0) line.key = line.text.left(eq).trimmed();
}

void IniFile::loadFromText(const QString &text) {
  lines_.clear();
  QString body = text;
  if (body.startsWith(QChar(0xFEFF))) {
    body.remove(0, 1);
    // Remembers the mark so that save() puts it back. load() must therefore set the encoding
    // before calling this.
    if (encoding_ == Encoding::Utf8) encoding_ = Encoding::Utf8WithBom;
  }
  lineBreak_ = QStringLiteral("\n");
  bool breakSeen = false;
  QString section;
  qsizetype start = 0;
  while (start < body.size()) {
    const qsizetype newline = body.indexOf(QLatin1Char('\n'), start);
    Line line;
    if (newline < 0) {
      line.text = body.mid(start);
      start = body.size();
    } else {
      line.text = body.mid(start, newline - start);
      line.lineBreak = QStringLiteral("\n");
      if (line.text.endsWith(QLatin1Char('\r'))) {
        line.text.chop(1);
        line.lineBreak = QStringLiteral("\r\n");
      }
      // The first break found becomes the one for lines added later; existing lines keep their
      // own, so mixed files survive. For "a=1\r\nb=2" it is "\r\n", and the last line is noted as
      // having none.
      if (!breakSeen) lineBreak_ = line.lineBreak;
      breakSeen = true;
      start = newline + 1;
    }
    parseLine(line, section);
    section = line.section;
    lines_.push_back(line);
  }
  // An empty text counts as ending with a break, so new lines end with one.
  finalLineBreak_ = lines_.empty() || !lines_.back().lineBreak.isEmpty();
}

bool IniFile::load(const QString &path) {
  // The path is kept and the content emptied even when opening fails, so values can still be set
  // and save() can create the file.
  path_ = path;
  error_.clear();
  lines_.clear();
  encoding_ = Encoding::Utf8;
  lineBreak_ = QStringLiteral("\n");
  finalLineBreak_ = true;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error_ = file.errorString();
    return false;
  }
  const QByteArray bytes = file.readAll();
  // Stateless makes an incomplete sequence at the very end count as an error, instead of being
  // held back for a further call.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) {
    // Not UTF-8: a file written the Windows way, in its single-byte set.
    encoding_ = Encoding::Windows1252;
    text = DecodeWindows1252(bytes);
  } else if (bytes.startsWith("\xEF\xBB\xBF")) {
    // The decoder drops the byte order mark from the text, so it has to be looked for in the raw
    // bytes.
    encoding_ = Encoding::Utf8WithBom;
  }
  loadFromText(text);
  return true;
}

QString IniFile::toText() const {
  QString out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line &line = lines_[i];
    out += line.text;
    // The last line gets a break only if the loaded text ended with one; a former last line that
    // now has lines after it takes the file's usual break.
    if (i + 1 < lines_.size() || finalLineBreak_)
      out += line.lineBreak.isEmpty() ? lineBreak_ : line.lineBreak;
  }
  return out;
}

bool IniFile::save() {
  error_.clear();
  if (path_.isEmpty()) {
    error_ = QStringLiteral("nessun file impostato");
    return false;
  }
  const QString text = toText();
  QByteArray data;
  // A value the single-byte set cannot hold turns the file into UTF-8, so
  // that nothing is lost; the next read recognises it.
  if (encoding_ == Encoding::Windows1252 && !EncodeWindows1252(text, data))
    encoding_ = Encoding::Utf8;
  // Tests the encoding again because the step above may just have changed it; the bytes are then
  // built anew as UTF-8.
  if (encoding_ != Encoding::Windows1252) {
    data = text.toUtf8();
    if (encoding_ == Encoding::Utf8WithBom) data.prepend("\xEF\xBB\xBF");
  }
  QFile file(path_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error_ = file.errorString();
    return false;
  }
  // Writing is buffered, so a full disk may show only at the flush.
  if (file.write(data) != data.size() || !file.flush()) {
    error_ = file.errorString();
    return false;
  }
  return true;
}

int IniFile::findSection(const QString &section) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].isSection && sameName(lines_[i].section, section)) return int(i);
  return -1;
}

// The first match wins. Sections are compared line by line, so keys under a repeated header of the
// same name are found as well.
int IniFile::findKey(const QString &section, const QString &key) const {
  const QString k = key.trimmed();
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line &line = lines_[i];
    if (!line.key.isEmpty() && sameName(line.section, section) && sameName(line.key, k))
      return int(i);
  }
  return -1;
}

bool IniFile::contains(const QString &section, const QString &key) const {
  return findKey(section, key) >= 0;
}

bool IniFile::hasSection(const QString &section) const {
  return findSection(section) >= 0;
}

QString IniFile::value(const QString &section, const QString &key,
                       const QString &defaultValue) const {
  const int i = findKey(section, key);
  if (i < 0) return defaultValue;
  const QString &text = lines_[size_t(i)].text;
  // Everything after the first "=" is returned untrimmed: "a= b=c" gives " b=c". The number and
  // truth readers trim for themselves.
  return text.mid(text.indexOf(QLatin1Char('=')) + 1);
}

int IniFile::intValue(const QString &section, const QString &key, int defaultValue) const {
  const int i = findKey(section, key);
  if (i < 0) return defaultValue;
  bool ok = false;
  // The whole text must be a number: "12px" or an empty value gives the default.
  const int v = value(section, key).trimmed().toInt(&ok);
  return ok ? v : defaultValue;
}

bool IniFile::boolValue(const QString &section, const QString &key, bool defaultValue) const {
  if (!contains(section, key)) return defaultValue;
  const QString v = value(section, key).trimmed().toLower();
  if (v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("on"))
    return true;
  if (v == QLatin1String("false") || v == QLatin1String("no") || v == QLatin1String("off"))
    return false;
  bool ok = false;
  // Other numbers than 0 count as true, so "2" is true and "0" is false; text that is neither a
  // word above nor a number gives the default.
  const int n = v.toInt(&ok);
  return ok ? n != 0 : defaultValue;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value) {
  const QString k = key.trimmed();
  const QString text = k + QLatin1Char('=') + value;
  const int existing = findKey(section, k);
  if (existing >= 0) {
    Line &line = lines_[size_t(existing)];
    // Keep the key as spelled in the file.
    line.text = line.key + QLatin1Char('=') + value;
    return;
  }
  Line line;
  line.text = text;
  line.section = section;
  line.key = k;
  const int sectionLine = findSection(section);
  if (sectionLine < 0) {
    // Sets the new section off with a blank line unless the file is empty or already ends with
    // one. The blank line belongs to the section before it, as it would after a reload.
    if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty()) {
      Line blank;
      blank.section = lines_.back().section;
      lines_.push_back(blank);
    }
    Line header;
    header.text = QLatin1Char('[') + section + QLatin1Char(']');
    header.section = section;
    header.isSection = true;
    line.section = header.section;
    lines_.push_back(header);
    lines_.push_back(line);
    return;
  }
  // After the last non-blank line of the section, so that the blank lines
  // that separate sections stay where they are.
  line.section = lines_[size_t(sectionLine)].section;
  // With "[A]", "x=1", a blank line and "[B]" at indexes 0 to 3, it starts at 1, moves to 2 after
  // "x=1" and stays there, so the new key lands before the blank line. Comments count as
  // non-blank.
  size_t insertAt = size_t(sectionLine) + 1;
  for (size_t i = size_t(sectionLine) + 1; i < lines_.size() && !lines_[i].isSection; ++i)
    if (!lines_[i].text.trimmed().isEmpty()) insertAt = i + 1;
  lines_.insert(lines_.begin() + long(insertAt), line);
}

void IniFile::setIntValue(const QString &section, const QString &key, int value) {
  setValue(section, key, QString::number(value));
}

void IniFile::setBoolValue(const QString &section, const QString &key, bool value) {
  // Written as a digit, which boolValue() reads back through its number branch.
  setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::removeKey(const QString &section, const QString &key) {
  const int i = findKey(section, key);
  // Takes out the first matching line only; the section header stays even if no key is left under
  // it.
  if (i >= 0) lines_.erase(lines_.begin() + i);
}

QStringList IniFile::keys(const QString &section) const {
  QStringList out;
  // Keys come in file order and as spelled there; one that occurs twice is listed twice.
  for (const Line &line : lines_)
    if (!line.key.isEmpty() && sameName(line.section, section)) out << line.key;
  return out;
}

int IniFile::lineOf(const QString &section, const QString &key) const {
  const int i = findKey(section, key);
  // Counts from 1, with 0 for a key that is not there. Inserting or removing lines shifts the
  // result.
  return i < 0 ? 0 : i + 1;
}

QString SettingsFilePath() {
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  // completeBaseName() drops only the last suffix, so "app.v2.exe" gives "app.v2.ini". The
  // application object must exist before this is called.
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + exe.completeBaseName() +
         QStringLiteral(".ini");
}
