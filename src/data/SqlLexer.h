#pragma once
// Splits a statement into tokens so that rewrites never touch the inside of
// string literals, quoted names or comments. Joining the texts of the tokens
// gives back the statement unchanged.
#include <QList>
#include <QString>

struct SqlToken {
  enum class Kind {
    Space,       // blanks and line breaks
    Comment,     // -- to the end of the line, or /* ... */ (markers included)
    String,      // '...' with doubled inner quotes, optionally N'...'
    QuotedName,  // "..." or [...]
    Word,        // names and keywords
    Number,      // 12, 1.5, 2e3
    Symbol,      // one operator or punctuation: ( ) , . = <> <= >= != || + ...
  };
  Kind kind;
  QString text;

  bool isBlank() const { return kind == Kind::Space || kind == Kind::Comment || text.isEmpty(); }
  bool isSymbol(QStringView s) const { return kind == Kind::Symbol && text == s; }
  bool isWord(QStringView w) const {
    return kind == Kind::Word && text.compare(w, Qt::CaseInsensitive) == 0;
  }
  // The value of a string literal: quotes removed, doubled quotes undone.
  QString stringValue() const;
};

QList<SqlToken> TokenizeSql(const QString &sql);
QString JoinTokens(const QList<SqlToken> &tokens);
