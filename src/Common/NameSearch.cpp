#include "Common/NameSearch.h"

#include "Common/VekError.h"

QStringList NameSearchWords(const QString &text) {
  QStringList words;
  int filled = 0;
  bool emptyKept = false;
  for (const QString &word : text.split(QLatin1Char(' '))) {
    if (word.isEmpty()) {
      if (!emptyKept) words << word;
      emptyKept = true;
      continue;
    }
    ++filled;
    words << word;
  }
  if (filled > kMaxNameSearchWords) throw VekError(NameSearchTooLongMessage(filled));
  return words;
}

QString NameSearchTooLongMessage(int words) {
  return QStringLiteral(
             "La ricerca per nome accetta al massimo %1 parole (ne sono state scritte "
             "%2): togliere le parole in più.")
      .arg(kMaxNameSearchWords)
      .arg(words);
}
