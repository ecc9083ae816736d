/*
 * Turns the text of the name box into an SQL condition on fp.NOME_COMM, so the query using it must
 * give FERT_PROD the alias fp. A word and its variants are joined with "or", the words with "and".
 */
#include "fertilisers/FertiliserNameCondition.h"

#include "Common/NameSearch.h"
#include "Common/VEKUtils.h"

namespace {

// "(fp.NOME_COMM like '%text%' escape '\')": the text taken as typed.
QString nameContains(const QString &text) {
  return QStringLiteral("(fp.NOME_COMM like ") + LikeContaining(text) + u')';
}

}  // namespace

QStringList FertiliserNameVariants(const QString &word) {
  static const QChar kReplacements[][2] = {{u'k', u'c'}, {u'c', u'k'}, {u'.', u','}, {u',', u'.'},
                                           {u'-', u' '}, {u'i', u'y'}, {u'y', u'i'}};
  QStringList variants;
  // Replacements do not combine, since each starts from the typed word: "kiwi" gives "ciwi" and
  // "kywy", but not "cywy".
  for (const auto &[searched, replacement] : kReplacements)
    if (word.contains(searched, Qt::CaseSensitive))
      variants << QString(word).replace(searched, replacement, Qt::CaseSensitive);
  return variants;
}

QString BuildFiltroNomeFert(const QString &text) {
  QStringList words;
  for (const QString &word : NameSearchWords(text)) {
    QString condition = QStringLiteral("(") + nameContains(word);
    for (const QString &variant : FertiliserNameVariants(word))
      condition += QStringLiteral(" or ") + nameContains(variant);
    words << condition + QStringLiteral(")");
  }
  return words.join(QStringLiteral(" and "));
}
