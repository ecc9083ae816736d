#include "RegisterMatching.h"

#include <QRegularExpression>

namespace {

// A bracketed part after a blank or a '/', with the blanks before it.
const QRegularExpression &bracketPattern() {
  static const QRegularExpression pattern(QStringLiteral("(?<=[\\s/])\\s*\\(([^()]*)\\)"));
  return pattern;
}

}  // namespace

QString MatchKey(const QString &name) {
  const QString decomposed = name.normalized(QString::NormalizationForm_KD);
  QString key;
  key.reserve(decomposed.size());
  for (const QChar c : decomposed)
    if (c.category() != QChar::Mark_NonSpacing) key += c.toLower();
  return key.simplified();
}

QString IsoNameOf(const QString &name) {
  QString text = name;
  text.remove(bracketPattern());
  text = text.trimmed();
  while (text.endsWith(u'/')) text.chop(1);
  return text.trimmed();
}

QString MatchKeyWithoutBrackets(const QString &name) {
  return MatchKey(IsoNameOf(name));
}

QStringList BracketedParts(const QString &name) {
  QStringList parts;
  auto it = bracketPattern().globalMatch(name);
  while (it.hasNext()) parts << it.next().captured(1).trimmed();
  return parts;
}

void NameIndex::add(const QString &name, const QString &code) {
  if (name.trimmed().isEmpty()) return;
  whole_.insert(MatchKey(name), whole_.value(MatchKey(name), code));
  const QString stripped = MatchKeyWithoutBrackets(name);
  stripped_.insert(stripped, stripped_.value(stripped, code));
}

QString NameIndex::find(const QString &name) const {
  if (const QString code = whole_.value(MatchKey(name)); !code.isEmpty()) return code;
  const QString stripped = MatchKeyWithoutBrackets(name);
  if (const QString code = whole_.value(stripped); !code.isEmpty()) return code;
  if (const QString code = stripped_.value(stripped); !code.isEmpty()) return code;
  for (const QString &part : BracketedParts(name))
    if (const QString code = whole_.value(MatchKey(part)); !code.isEmpty()) return code;
  return QString();
}
