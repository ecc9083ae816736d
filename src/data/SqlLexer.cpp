/*
 * Cuts a statement into a flat list of tokens in one pass from left to right, and glues such a
 * list back together. Each turn of the loop looks at a character and the one after it, picks the
 * kind of token, finds its end and goes on from there, so no character is lost or read twice. The
 * order of the tests decides between kinds that start alike. Text that is not closed is not
 * refused; its token runs to the end.
 */
#include "data/SqlLexer.h"

namespace {

// T-SQL variables (@x) and temporary tables (#t) count as words. A colon does not: :InputVal gives
// the symbol : and the word InputVal.
bool isWordStart(QChar c) {
  return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}
bool isWordPart(QChar c) {
  return isWordStart(c) || c.isDigit() || c == u'$';
}

// Index just past a quoted run that starts at i with the opening quote and
// ends with the closing one; a doubled closing quote stays inside. An
// unterminated run extends to the end of the text.
qsizetype skipQuoted(const QString &s, qsizetype i, QChar close) {
  ++i;
  while (i < s.size()) {
    if (s[i] == close) {
      // In 'it''s' the pair in the middle is stepped over as a whole, and the run ends at the last
      // quote.
      if (i + 1 < s.size() && s[i + 1] == close) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return i;
}

}  // namespace

QString SqlToken::stringValue() const {
  QString body = text;
  if (body.startsWith(u'N') || body.startsWith(u'n')) body.remove(0, 1);
  if (body.size() >= 2 && body.startsWith(u'\'') && body.endsWith(u'\''))
    body = body.mid(1, body.size() - 2);
  return body.replace(QStringLiteral("''"), QStringLiteral("'"));
}

QList<SqlToken> TokenizeSql(const QString &s) {
  using K = SqlToken::Kind;
  QList<SqlToken> out;
  qsizetype i = 0;
  const qsizetype n = s.size();
  auto push = [&](K kind, qsizetype from, qsizetype to) {
    out.append({kind, s.mid(from, to - from)});
  };
  while (i < n) {
    const QChar c = s[i];
    const QChar next = i + 1 < n ? s[i + 1] : QChar();
    qsizetype j = i + 1;
    if (c.isSpace()) {
      while (j < n && s[j].isSpace()) ++j;
      push(K::Space, i, j);
    } else if (c == u'-' && next == u'-') {
      while (j < n && s[j] != u'\n') ++j;
      push(K::Comment, i, j);
    } else if (c == u'/' && next == u'*') {
      const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
      j = end < 0 ? n : end + 2;
      push(K::Comment, i, j);
    } else if (c == u'\'') {
      j = skipQuoted(s, i, u'\'');
      push(K::String, i, j);
    } else if ((c == u'N' || c == u'n') && next == u'\'') {
      j = skipQuoted(s, i + 1, u'\'');
      push(K::String, i, j);
    } else if (c == u'"') {
      j = skipQuoted(s, i, u'"');
      push(K::QuotedName, i, j);
    } else if (c == u'[') {
      j = skipQuoted(s, i, u']');
      push(K::QuotedName, i, j);
    } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
      while (j < n && (s[j].isDigit() || s[j] == u'.')) ++j;
      // An exponent is taken only with a digit behind it: 2e-3 is one number, while 2e gives the
      // number 2 and leaves e for the next turn.
      if (j < n && (s[j] == u'e' || s[j] == u'E')) {
        qsizetype k = j + 1;
        if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
        if (k < n && s[k].isDigit()) {
          j = k;
          while (j < n && s[j].isDigit()) ++j;
        }
      }
      push(K::Number, i, j);
    } else if (isWordStart(c)) {
      while (j < n && isWordPart(s[j])) ++j;
      push(K::Word, i, j);
    } else {
      static const QStringList pairs{
          QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"), QStringLiteral("!="),
          QStringLiteral("!<"), QStringLiteral("!>"), QStringLiteral("||")};
      if (pairs.contains(s.mid(i, 2))) j = i + 2;
      push(K::Symbol, i, j);
    }
    i = j;
  }
  return out;
}

QString JoinTokens(const QList<SqlToken> &tokens) {
  QString s;
  for (const SqlToken &t : tokens) s += t.text;
  return s;
}
