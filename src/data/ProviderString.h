#pragma once
// OLE DB provider strings ("Provider=SQLOLEDB.1;User ID=sa;Data Source=x")
// and the data link files that hold one.
//
// A data link file (".udl") is a small text file, normally UTF-16 with a
// byte-order mark, with a "[oledb]" header, comment lines beginning with
// ';' and one line with the provider string. UTF-8 and files without a
// byte-order mark are read too.
#include <QList>
#include <QPair>
#include <QString>

class ProviderString {
 public:
  ProviderString() = default;
  explicit ProviderString(QList<QPair<QString, QString>> pairs) : pairs_(std::move(pairs)) {}
  // Splits "key=value;..." pairs: keys are trimmed and found without regard
  // to case; a value may be quoted with " or ' (the quote doubled inside),
  // otherwise it is trimmed.
  static ProviderString parse(const QString &text);

  bool contains(const QString &key) const;
  // The value of the first pair with that key; empty when missing.
  QString value(const QString &key) const;
  const QList<QPair<QString, QString>> &pairs() const { return pairs_; }

 private:
  QList<QPair<QString, QString>> pairs_;
};

// The provider string of a data link file; VekError when the file cannot be
// read or holds none. The message names the file, never its content.
QString ReadDataLinkFile(const QString &path);
