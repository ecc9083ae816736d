/*
 * Translates composed T-SQL into the SQLite dialect; for SQL Server the text is returned
 * unchanged. The statement is cut into tokens, a series of rewrites alters them in place, and the
 * result is joined from all of them. No rewrite inserts or removes a list entry: deleted tokens
 * become empty blanks and new text goes into Additions, so the parenthesis positions found at the
 * start hold to the end. The order counts, since concatenation is recognised by string tokens that
 * the literal rewrite may turn into numbers.
 */
#include "data/SqlDialect.h"

#include <QDate>
#include <QRegularExpression>
#include <vector>

#include "data/SqlLexer.h"

namespace {

using K = SqlToken::Kind;
using Tokens = QList<SqlToken>;

// Text added around tokens; kept apart from the tokens so that every token
// is still recognised by the later rewrites.
struct Additions {
  // before[i] and after[i] are written on either side of token i, so both need one slot for each
  // token.
  explicit Additions(qsizetype size) : before(size), after(size) {}
  std::vector<QString> before;
  std::vector<QString> after;
};

qsizetype nextSignificant(const Tokens &t, qsizetype i) {
  for (++i; i < t.size(); ++i)
    if (!t[i].isBlank()) return i;
  return -1;
}

qsizetype previousSignificant(const Tokens &t, qsizetype i) {
  for (--i; i >= 0; --i)
    if (!t[i].isBlank()) return i;
  return -1;
}

// The token stays in the list as an empty blank, which keeps all indexes valid and lets the
// searches for significant tokens pass over it.
void erase(SqlToken &t) {
  t.kind = K::Space;
  t.text.clear();
}

// For every "(" the index of its ")", -1 elsewhere and for unbalanced ones.
std::vector<qsizetype> matchParentheses(const Tokens &t) {
  std::vector<qsizetype> match(t.size(), -1);
  // A stack of the parentheses still open, the innermost on top. For the tokens f ( ( a ) ),
  // numbered from 0, match[2] becomes 4 and match[1] becomes 5.
  std::vector<qsizetype> open;
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i].isSymbol(u"(")) {
      open.push_back(i);
    } else if (t[i].isSymbol(u")") && !open.empty()) {
      match[open.back()] = i;
      open.pop_back();
    }
  }
  return match;
}

// T-SQL concatenates texts with "+"; SQLite would add them as numbers.
void rewriteConcatenation(Tokens &t) {
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (!t[i].isSymbol(u"+")) continue;
    // Only the direct neighbours are examined, as column types are not known here. 'a' + x becomes
    // 'a' || x, while x + y keeps its plus sign.
    const qsizetype p = previousSignificant(t, i);
    const qsizetype n = nextSignificant(t, i);
    if ((p >= 0 && t[p].kind == K::String) || (n >= 0 && t[n].kind == K::String))
      t[i].text = QStringLiteral("||");
  }
}

void rewriteLiterals(Tokens &t) {
  for (SqlToken &tok : t) {
    if (tok.kind != K::String) continue;
    // The tests work on the content, not on the written token, so case and the N prefix do not
    // matter: N'true' becomes the number 1, and N'31-12-2020' becomes '2020-12-31'.
    const QString value = tok.stringValue();
    if (tok.text.startsWith(u'N') || tok.text.startsWith(u'n')) tok.text.remove(0, 1);
    if (value.compare(u"True", Qt::CaseInsensitive) == 0) {
      tok = {K::Number, QStringLiteral("1")};
    } else if (value.compare(u"False", Qt::CaseInsensitive) == 0) {
      tok = {K::Number, QStringLiteral("0")};
    } else if (const QString iso = SqlDialect::isoDateOf(value); !iso.isEmpty()) {
      tok.text = u'\'' + iso + u'\'';
    }
  }
}

void rewriteNames(Tokens &t) {
  for (qsizetype i = 0; i < t.size(); ++i) {
    const bool dbo = t[i].isWord(u"dbo") || (t[i].kind == K::QuotedName &&
                                             t[i].text.compare(u"[dbo]", Qt::CaseInsensitive) == 0);
    // The word counts as a schema only with the dot directly behind it. Both tokens are emptied,
    // so dbo.AZIENDE comes out as AZIENDE.
    if (dbo && i + 1 < t.size() && t[i + 1].isSymbol(u".")) {
      erase(t[i]);
      erase(t[i + 1]);
    } else if (t[i].isWord(u"IsNull")) {
      const qsizetype n = nextSignificant(t, i);
      // The parenthesis shows that this is a call; the same word without one is left alone.
      if (n >= 0 && t[n].isSymbol(u"(")) t[i].text = QStringLiteral("ifnull");
    }
  }
}

// SQLite type for a server type name; empty when the name is not known.
QString sqliteType(const QString &serverType) {
  static const QStringList text{"varchar",  "nvarchar",      "char", "nchar", "text",     "ntext",
                                "datetime", "smalldatetime", "date", "time",  "datetime2"};
  static const QStringList integer{"int", "integer", "smallint", "tinyint", "bigint", "bit"};
  static const QStringList real{"float", "real", "double", "decimal", "numeric", "money"};
  // The whole name is compared in lower case. Date and time types map to TEXT, the form in which
  // rewriteLiterals writes dates too. For a name not listed, rewriteCasts leaves the cast as it
  // is.
  const QString type = serverType.toLower();
  if (text.contains(type)) return QStringLiteral("TEXT");
  if (integer.contains(type)) return QStringLiteral("INTEGER");
  if (real.contains(type)) return QStringLiteral("REAL");
  return {};
}

void rewriteCasts(Tokens &t, const std::vector<qsizetype> &close, Additions &added) {
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (!t[i].isWord(u"cast")) continue;
    const qsizetype open = nextSignificant(t, i);
    if (open < 0 || !t[open].isSymbol(u"(") || close[open] < 0) continue;
    const qsizetype end = close[open];
    // The type follows the last "as" directly inside the parentheses.
    qsizetype as = -1;
    int depth = 0;
    for (qsizetype k = open + 1; k < end; ++k) {
      // The "as" of a nested cast lies at depth 1 or more and is passed over. In cast(cast(a as
      // int) as varchar(3)) the outer cast thus finds the second "as", and the inner one is
      // handled when the loop reaches it.
      if (t[k].isSymbol(u"(")) ++depth;
      if (t[k].isSymbol(u")")) --depth;
      if (depth == 0 && t[k].isWord(u"as")) as = k;
    }
    const qsizetype typeAt = as < 0 ? -1 : nextSignificant(t, as);
    if (typeAt < 0 || typeAt >= end || t[typeAt].kind != K::Word) continue;
    const QString type = sqliteType(t[typeAt].text);
    if (type.isEmpty()) continue;
    // A character type of fixed length keeps only that many characters, as
    // the server does.
    QString length;
    const bool character = t[typeAt].text.contains(QLatin1String("char"), Qt::CaseInsensitive);
    // Everything from the type to the closing parenthesis is emptied, after the first number has
    // been saved for character types. Cast(X as varchar(100)) becomes substr(Cast(X as TEXT), 1,
    // 100), while decimal(10,2) yields a plain cast to REAL.
    for (qsizetype k = typeAt + 1; k < end; ++k) {
      if (character && length.isEmpty() && t[k].kind == K::Number) length = t[k].text;
      erase(t[k]);
    }
    t[typeAt].text = type;
    if (!length.isEmpty()) {
      added.before[i].prepend(QStringLiteral("substr("));
      added.after[end] += QStringLiteral(", 1, ") + length + u')';
    }
  }
}

bool endsSelectList(const SqlToken &t) {
  static const QStringList words{"from",  "where",  "group",     "order", "having",
                                 "union", "except", "intersect", "into"};
  return t.kind == K::Word && words.contains(t.text.toLower());
}

// Index of the last token of a select item whose expression starts after
// index from; -1 when the item is empty.
qsizetype selectItemEnd(const Tokens &t, qsizetype from) {
  qsizetype last = -1;
  int depth = 0;
  for (qsizetype k = from + 1; k < t.size(); ++k) {
    if (t[k].isBlank()) continue;
    if (t[k].isSymbol(u"(")) {
      ++depth;
    } else if (t[k].isSymbol(u")")) {
      // This parenthesis closes the subquery around the item, so it is not part of the item.
      // Commas inside a call lie deeper and do not end it: in "A = f(x, y), B" the item ends at
      // the parenthesis after y.
      if (depth == 0) break;
      --depth;
    } else if (depth == 0 && (t[k].isSymbol(u",") || endsSelectList(t[k]))) {
      break;
    }
    last = k;
  }
  return last;
}

// "Alias = expression" select items become "expression as Alias".
void rewriteSelectAliases(Tokens &t, Additions &added) {
  // The state at one depth of parentheses. A subquery gets a level of its own, and closing it
  // resumes the outer select list where it stood. expectItem holds from "select" or a comma until
  // the first token of the item.
  struct Level {
    bool inSelectList = false;
    bool expectItem = false;
  };
  // The level outside all parentheses. It is never popped, so back() stays valid even with surplus
  // closing parentheses.
  std::vector<Level> levels(1);
  // Words that can open an expression or precede the first item, and so must not be taken for an
  // alias.
  static const QStringList notAliases{"case", "null", "not", "exists", "distinct", "all"};
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i].isBlank()) continue;
    Level &level = levels.back();
    if (t[i].isSymbol(u"(")) {
      level.expectItem = false;
      levels.emplace_back();
      continue;
    }
    if (t[i].isSymbol(u")")) {
      if (levels.size() > 1) levels.pop_back();
      continue;
    }
    if (t[i].isWord(u"select")) {
      level = {true, true};
      continue;
    }
    if (!level.inSelectList) continue;
    // These words do not use up expectItem, so in "select distinct A = x" the A is still seen as
    // the start of the item.
    if (level.expectItem && (t[i].isWord(u"distinct") || t[i].isWord(u"all"))) continue;
    if (endsSelectList(t[i])) {
      level = {};
      continue;
    }
    if (t[i].isSymbol(u",")) {
      level.expectItem = true;
      continue;
    }
    if (!level.expectItem) continue;
    level.expectItem = false;
    const bool name = (t[i].kind == K::Word && !notAliases.contains(t[i].text.toLower())) ||
                      t[i].kind == K::QuotedName;
    const qsizetype eq = nextSignificant(t, i);
    if (!name || eq < 0 || !t[eq].isSymbol(u"=")) continue;
    const qsizetype end = selectItemEnd(t, eq);
    if (end < 0) continue;
    const QString alias = t[i].text;
    const qsizetype expressionAt = nextSignificant(t, eq);
    // Empties the alias, the equals sign and the blanks up to the expression: "select A = x + 1
    // from t" becomes "select x + 1 as A from t". expressionAt is valid here, because
    // selectItemEnd has found at least one token.
    for (qsizetype k = i; k < expressionAt; ++k) erase(t[k]);
    // Appended behind what rewriteCasts may have put on the same token, so the alias follows the
    // end of substr(...). Running the two rewrites the other way round would place it inside the
    // call.
    added.after[end] += QStringLiteral(" as ") + alias;
  }
}

}  // namespace

// Accepts two forms. Day first needs the same separator twice: 05/03/2021 gives 2021-03-05, but
// 05/03-2021 gives nothing. A timestamp must be at midnight, and its zone is dropped without
// shifting the day: 2021-03-05T00:00:00+01:00 gives 2021-03-05.
QString SqlDialect::isoDateOf(const QString &value) {
  static const QRegularExpression dayFirst(QStringLiteral(R"(^(\d{2})([-/])(\d{2})\2(\d{4})$)"));
  static const QRegularExpression xsMidnight(QStringLiteral(
      R"(^(\d{4})-(\d{2})-(\d{2})T00:00(?::00(?:\.0+)?)?(?:Z|[+-]\d{2}(?::?\d{2})?)?$)"));
  int y = 0, m = 0, d = 0;
  if (const auto match = dayFirst.match(value); match.hasMatch()) {
    d = match.captured(1).toInt();
    m = match.captured(3).toInt();
    y = match.captured(4).toInt();
  } else if (const auto match = xsMidnight.match(value); match.hasMatch()) {
    y = match.captured(1).toInt();
    m = match.captured(2).toInt();
    d = match.captured(3).toInt();
  } else {
    return {};
  }
  const QDate date(y, m, d);
  // The patterns check digits only, so 31-02-2021 gets this far. QDate rejects it, and the empty
  // result makes rewriteLiterals keep the text undated.
  return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString SqlDialect::translate(const QString &composedSql) const {
  if (engine_ == Engine::SqlServer) return composedSql;
  Tokens tokens = TokenizeSql(composedSql);
  // Found before any rewrite and still right for rewriteCasts, because the steps between neither
  // move a token nor touch a parenthesis.
  const std::vector<qsizetype> close = matchParentheses(tokens);
  rewriteConcatenation(tokens);
  rewriteLiterals(tokens);
  rewriteNames(tokens);
  Additions added(tokens.size());
  rewriteCasts(tokens, close, added);
  rewriteSelectAliases(tokens, added);
  QString sql;
  for (qsizetype i = 0; i < tokens.size(); ++i)
    sql += added.before[i] + tokens[i].text + added.after[i];
  return sql;
}
