/*
 * Turns text of the form "key=value;..." into an ordered list of pairs, and fetches such text from
 * a data link file. The two halves meet only in the text: ReadDataLinkFile returns the line
 * undivided, and parse splits it. The lookups walk the pairs in the order they were written, so
 * the first of two equal keys wins.
 */
#include "data/ProviderString.h"

#include <QFile>
#include <QStringDecoder>

#include "Common/VekError.h"

ProviderString ProviderString::parse(const QString &text) {
  ProviderString out;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const qsizetype eq = text.indexOf(u'=', i);
    const qsizetype semicolon = text.indexOf(u';', i);
    // A semicolon ahead of the next "=" ends a part without a value. Without this jump, "a;b=1"
    // would give the key "a;b".
    if (eq < 0 || (semicolon >= 0 && semicolon < eq)) {
      // A part without "=" carries no value.
      if (semicolon < 0) break;
      i = semicolon + 1;
      continue;
    }
    const QString key = text.mid(i, eq - i).trimmed();
    qsizetype j = eq + 1;
    while (j < n && text[j].isSpace()) ++j;
    QString value;
    if (j < n && (text[j] == u'"' || text[j] == u'\'')) {
      // Inside quotes a semicolon is ordinary text and a doubled quote stands for one: 'a''b;c'
      // yields a'b;c. A quote that is never closed takes the rest of the text.
      const QChar quote = text[j++];
      while (j < n) {
        if (text[j] == quote) {
          if (j + 1 < n && text[j + 1] == quote) {
            value += quote;
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        value += text[j++];
      }
      // Whatever stands between the closing quote and the next semicolon is dropped.
      const qsizetype end = text.indexOf(u';', j);
      i = end < 0 ? n : end + 1;
    } else {
      const qsizetype end = text.indexOf(u';', j);
      value = text.mid(j, (end < 0 ? n : end) - j).trimmed();
      i = end < 0 ? n : end + 1;
    }
    if (!key.isEmpty()) out.pairs_.append({key, value});
  }
  return out;
}

bool ProviderString::contains(const QString &key) const {
  for (const auto &[k, v] : pairs_)
    if (k.compare(key, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString ProviderString::value(const QString &key) const {
  for (const auto &[k, v] : pairs_)
    if (k.compare(key, Qt::CaseInsensitive) == 0) return v;
  return {};
}

namespace {

QString decodeDataLink(const QByteArray &data) {
  auto encoding = QStringConverter::encodingForData(data);
  if (!encoding) {
    // Without a byte-order mark: UTF-16 text shows a zero in every second
    // byte of its ASCII characters.
    const bool utf16 = data.size() >= 2 && data.size() % 2 == 0 && data[0] != 0 && data[1] == 0;
    encoding = utf16 ? QStringConverter::Utf16LE : QStringConverter::Utf8;
  }
  QStringDecoder decoder(*encoding, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(data);
  // A mark left in front would hide a leading ';' or '[' from the line tests in ReadDataLinkFile.
  if (text.startsWith(QChar::ByteOrderMark)) text.remove(0, 1);
  return text;
}

}  // namespace

QString ReadDataLinkFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw VekError(QStringLiteral("Impossibile leggere il file di connessione %1: %2")
                       .arg(path, file.errorString()));
  const QString text = decodeDataLink(file.readAll());
  for (QString line : text.split(u'\n')) {
    // Trimming also removes the carriage return that the split leaves on files with CRLF line
    // ends.
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'[')) continue;
    return line;
  }
  throw VekError(
      QStringLiteral("Il file di connessione %1 non contiene una stringa di connessione.")
          .arg(path));
}
