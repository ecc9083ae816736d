// Text routines of VEKUtils.h.
#include <QRegularExpression>

#include "Common/VEKUtils.h"

namespace {

// Code points 0 to 32 count; a no-break space (160) does not.
bool isBlankOrControl(QChar c) {
  return c.unicode() <= 32;
}

}  // namespace

bool IsBlank(const QString &text) {
  for (QChar c : text)
    if (!isBlankOrControl(c)) return false;
  return true;
}

void AppendWithSep(QString &list, const QString &item, const QString &separator) {
  // A blank list keeps its own blanks, and an empty item is still appended: "a" with separator ";"
  // becomes "a;".
  if (IsBlank(list))
    list += item;
  else
    list += separator + item;
}

CodePair SplitPair(const QString &pair) {
  const int comma = pair.indexOf(QLatin1Char(','));
  // Just the first comma divides: "A1, Milano, centro" gives the code "A1" and the text "Milano,
  // centro".
  if (comma < 0) return {QString(), pair.trimmed()};
  return {pair.left(comma).trimmed(), pair.mid(comma + 1).trimmed()};
}

void SplitPair(const QString &pair, QString &code, QString &text) {
  const CodePair p = SplitPair(pair);
  code = p.code;
  text = p.text;
}

QString DecodePair(const QString &code, const QStringList &pairs) {
  for (const QString &pair : pairs) {
    const CodePair p = SplitPair(pair);
    // A pair without a comma has an empty code, so an empty code finds the first such pair.
    if (p.code.compare(code, Qt::CaseInsensitive) == 0) return p.text;
  }
  return QString();
}

QString SplitLines(const QString &text, const QString &separator) {
  // Replacing an empty text would insert line breaks between the characters.
  if (separator.isEmpty()) return text;
  return QString(text).replace(separator, QStringLiteral("\r\n"));
}

QString ReplaceAll(const QString &text, const QStringList &patterns,
                   const QStringList &replacements, unsigned flags) {
  if (patterns.size() != replacements.size())
    throw VekError(QStringLiteral("I pattern sono di lunghezza differenti"));
  const Qt::CaseSensitivity cs = (flags & rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  QString out = text;
  // Each pattern works on the result of those before it, so order matters: a→b followed by b→c
  // turns "a" into "c".
  for (int i = 0; i < patterns.size(); ++i) {
    if (patterns[i].isEmpty()) continue;
    if (flags & rfReplaceAll) {
      out.replace(patterns[i], replacements[i], cs);
    } else {
      const int at = out.indexOf(patterns[i], 0, cs);
      if (at >= 0) out.replace(at, patterns[i].size(), replacements[i]);
    }
  }
  return out;
}

QString SafeFileName(const QString &text) {
  QString s = text.trimmed();
  for (QChar c : QStringLiteral("\"*,./:<>?\\")) s.replace(c, QLatin1Char(' '));
  // This drops the inner blanks and also those the loop above put in place of forbidden
  // characters: "a/b" becomes "ab".
  s.remove(QLatin1Char(' '));
  s.remove(QLatin1Char('.'));
  s.remove(QLatin1Char('\''));
  s.replace(QLatin1Char('|'), QLatin1Char('_'));
  const QString accented = QString::fromUtf8("áéèíòù");
  const QString plain = QStringLiteral("aeeiou");
  // The two texts are paired by index and must keep equal lengths; é and è, at indexes 1 and 2,
  // both meet an "e".
  for (int i = 0; i < accented.size(); ++i) s.replace(accented[i], plain[i]);
  return s;
}

QString PadLeftTo(const QString &text, int width, QChar fill) {
  // With width 3 and fill "0", "7" gives "007" and "12345" gives "123".
  return text.left(width).rightJustified(width, fill);
}

bool IsNumber(const QString &text) {
  // A digit must come before the point: "5." passes, ".5" does not. Trailing blanks are refused.
  static const QRegularExpression number(
      QStringLiteral("^[ \\t]*[+-]?[0-9]+(\\.[0-9]*)?([eE][+-]?[0-9]+)?$"));
  return number.match(text).hasMatch();
}

bool TextMatchesSearch(const QString &search, const QString &text) {
  const QString trimmed = search.trimmed();
  if (trimmed.isEmpty()) return true;
  QString withoutDots;
  bool dotsRemoved = false;
  for (const QString &word : trimmed.split(QLatin1Char(' '))) {
    if (!word.isEmpty() && text.contains(word, Qt::CaseInsensitive)) continue;
    if (!dotsRemoved) {
      // The copy without dots is made once, at the first word the plain text lacks. Dots in the
      // search word stay, so "12.345" does not find "12345".
      withoutDots = QString(text).remove(QLatin1Char('.'));
      dotsRemoved = true;
    }
    if (word.isEmpty() || !withoutDots.contains(word, Qt::CaseInsensitive)) return false;
  }
  return true;
}

namespace {

// "|value" of every visible string, integer, auto-increment and memo field.
template <typename ValueOf>
QString searchableText(const MemTable &table, ValueOf valueOf) {
  QString text;
  for (int i = 0; i < table.fieldCount(); ++i) {
    const Field *f = table.field(i);
    if (!f->isVisible()) continue;
    switch (f->type()) {
      case FieldType::String:
      case FieldType::Integer:
      case FieldType::AutoInc:
      case FieldType::Memo:
        // The bar keeps neighbouring values apart: fields 12 and 34 give "|12|34", in which "1234"
        // is not found.
        text += QLatin1Char('|') + valueOf(i).toString();
        break;
      default:
        break;
    }
  }
  return text;
}

}  // namespace

bool RecordMatchesSearch(const QString &search, const MemTable &table, int row) {
  return TextMatchesSearch(search,
                           searchableText(table, [&](int i) { return table.rowValue(row, i); }));
}

bool RecordMatchesSearch(const QString &search, const MemTable &table) {
  // Without a current record there are no values to read, so only a blank search matches.
  if (table.currentRecord() < 0) return TextMatchesSearch(search, QString());
  return TextMatchesSearch(search,
                           searchableText(table, [&](int i) { return table.field(i)->value(); }));
}
