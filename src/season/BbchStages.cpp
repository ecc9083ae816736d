#include "season/BbchStages.h"

const QList<BbchStage> &BbchPrincipalStages() {
  static const QList<BbchStage> stages = {
      {QStringLiteral("00"), QStringLiteral("Germinazione, germogliamento")},
      {QStringLiteral("10"), QStringLiteral("Sviluppo delle foglie")},
      {QStringLiteral("20"), QStringLiteral("Formazione di germogli laterali, accestimento")},
      {QStringLiteral("30"), QStringLiteral("Allungamento del fusto, sviluppo dei germogli")},
      {QStringLiteral("40"), QStringLiteral("Sviluppo delle parti vegetative raccoglibili")},
      {QStringLiteral("50"), QStringLiteral("Comparsa dell'infiorescenza")},
      {QStringLiteral("60"), QStringLiteral("Fioritura")},
      {QStringLiteral("70"), QStringLiteral("Sviluppo dei frutti")},
      {QStringLiteral("80"), QStringLiteral("Maturazione dei frutti e dei semi")},
      {QStringLiteral("90"), QStringLiteral("Senescenza, inizio del riposo vegetativo")},
  };
  return stages;
}

bool IsBbchCode(const QString &code) {
  const QString c = code.trimmed();
  return c.size() == 2 && c.at(0).isDigit() && c.at(1).isDigit();
}

QString BbchDescription(const QString &code) {
  if (!IsBbchCode(code)) return QString();
  // A secondary stage ("65") belongs to its principal stage ("60").
  const QChar principal = code.trimmed().at(0);
  for (const BbchStage &s : BbchPrincipalStages())
    if (s.code.at(0) == principal) return s.description;
  return QString();
}

QString BbchText(const QString &code) {
  const QString description = BbchDescription(code);
  return description.isEmpty() ? code.trimmed()
                               : code.trimmed() + QStringLiteral(" - ") + description;
}
