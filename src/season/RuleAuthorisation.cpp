// Rule a: the product is authorised for the crop (and the adversity, when
// the treatment names one) on the treatment's day.
#include "Common/NumberText.h"
#include "season/SeasonRules.h"

namespace {

QString ProductName(const Treatment &t, const ProductFact &p) {
  return t.productName.isEmpty() ? p.name : t.productName;
}

}  // namespace

void CheckAuthorisation(const SeasonContext &context, int index, FindingSink &sink) {
  const Treatment &t = context.treatments.at(index);
  const QDate day = t.start.date();
  const QChar rule('a');
  const FindingSource label = FindingSource::Label;
  const auto breach = [&](const QString &message) {
    sink.add(index, rule, FindingLevel::Breach, label, message);
  };
  const ProductFact *p = context.facts->product(t.productCode);
  if (!p || !p->found) {
    sink.notChecked(index, rule, label, QStringLiteral("prodotto non presente nell'archivio"));
    return;
  }
  if (!context.facts->cropFound) {
    sink.notChecked(index, rule, label, QStringLiteral("coltura della particella"));
    return;
  }
  const QString name = ProductName(t, *p);
  const QString crop = context.facts->cropName;

  // The product's own authorisation: revoked (with the stocks' use-up
  // date when there is one), past its use-up date, an emergency
  // authorisation outside its dates.
  if (p->revoked && !(p->revocation.isValid() && p->revocation > day)) {
    // Revoked: usable up to the use-up date when there is one (the stocks'
    // last day), else only while stocks are allowed.
    const QString revoked =
        QStringLiteral("Prodotto ") + name + QStringLiteral(" revocato") +
        (p->revocation.isValid() ? QStringLiteral(" dal ") + DateText(p->revocation) : QString());
    if (p->useUp.isValid() && day <= p->useUp)
      sink.add(index, rule, FindingLevel::Warning, label,
               revoked + QStringLiteral(": impiego consentito fino al ") + DateText(p->useUp) +
                   QStringLiteral(" (etichetta)"));
    else if (p->useUp.isValid())
      breach(revoked + QStringLiteral(", impiego consentito fino al ") + DateText(p->useUp) +
             QStringLiteral(" (etichetta)"));
    else if (p->stocks)
      sink.add(index, rule, FindingLevel::Warning, label,
               revoked + QStringLiteral(": impiego delle scorte consentito (etichetta)"));
    else
      breach(revoked + QStringLiteral(" (etichetta)"));
  } else if (p->useUp.isValid() && day > p->useUp) {
    breach(QStringLiteral("Data ") + DateText(day) +
           QStringLiteral(" oltre la scadenza d'impiego ") + DateText(p->useUp) +
           QStringLiteral(" del prodotto ") + name + QStringLiteral(" (etichetta)"));
  }
  // An emergency authorisation past its end: its doses end with it, so
  // nothing more is said about them.
  if (!p->emergencyCode.isEmpty() && p->emergencyUntil.isValid() && day > p->emergencyUntil) {
    breach(QStringLiteral("Autorizzazione d'emergenza ") + p->emergencyCode +
           QStringLiteral(" di ") + name + QStringLiteral(" scaduta il ") +
           DateText(p->emergencyUntil) + QStringLiteral(" (etichetta)"));
    return;
  }

  // A use on the crop: authorised, not revoked, inside its dates.
  bool anyUse = false, anyValid = false;
  QDate expiredOn, startsOn;
  bool revokedUse = false;
  for (const ProductUseFact &u : p->uses) {
    if (!u.authorised) continue;
    anyUse = true;
    if (u.revoked) {
      revokedUse = true;
      continue;
    }
    if (u.validUntil.isValid() && u.validUntil < day) {
      expiredOn = u.validUntil;
      continue;
    }
    if (u.validFrom.isValid() && u.validFrom > day) {
      startsOn = u.validFrom;
      continue;
    }
    anyValid = true;
  }
  if (!anyUse) {
    breach(QStringLiteral("Nessun impiego autorizzato di ") + name + QStringLiteral(" su ") + crop +
           QStringLiteral(" (etichetta)"));
    return;
  }
  if (!anyValid) {
    if (expiredOn.isValid())
      breach(QStringLiteral("Impiego di ") + name + QStringLiteral(" su ") + crop +
             QStringLiteral(" scaduto il ") + DateText(expiredOn) + QStringLiteral(" (etichetta)"));
    else if (startsOn.isValid())
      breach(QStringLiteral("Impiego di ") + name + QStringLiteral(" su ") + crop +
             QStringLiteral(" consentito dal ") + DateText(startsOn) +
             QStringLiteral(" (etichetta)"));
    else if (revokedUse)
      breach(QStringLiteral("Impiego di ") + name + QStringLiteral(" su ") + crop +
             QStringLiteral(" revocato (etichetta)"));
    return;
  }

  // Against the adversity: a label dose valid on the day.
  if (t.adversityCode.isEmpty()) return;
  const QList<const LabelDoseFact *> doses = ApplicableLabelDoses(context, index);
  if (!doses.isEmpty()) return;
  const QString adversity = t.adversityName.isEmpty()
                                ? context.facts->adversityNames.value(t.adversityCode)
                                : t.adversityName;
  // Said apart: no dose at all against the adversity, or only doses not
  // valid on the day (expired, an emergency not yet or no longer running).
  const QSet<QString> members =
      context.facts->adversityMembers.value(t.adversityCode, {t.adversityCode});
  QDate lastExpiry;
  bool emergencyOnly = true, anyAgainst = false;
  for (const LabelDoseFact &d : p->doses) {
    if (!members.contains(d.adversityCode)) continue;
    anyAgainst = true;
    emergencyOnly = emergencyOnly && d.emergency;
    if (d.expiry.isValid() && (!lastExpiry.isValid() || d.expiry > lastExpiry))
      lastExpiry = d.expiry;
  }
  if (!anyAgainst)
    breach(QStringLiteral("Nessuna dose in etichetta di ") + name + QStringLiteral(" contro ") +
           adversity + QStringLiteral(" su ") + crop + QStringLiteral(" (etichetta)"));
  else if (emergencyOnly)
    breach(QStringLiteral("Autorizzazione d'emergenza di ") + name + QStringLiteral(" contro ") +
           adversity + QStringLiteral(" non valida il ") + DateText(day) +
           (lastExpiry.isValid()
                ? QStringLiteral(" (scadenza ") + DateText(lastExpiry) + QLatin1Char(')')
                : QString()) +
           QStringLiteral(" (etichetta)"));
  else
    breach(QStringLiteral("Dose di ") + name + QStringLiteral(" contro ") + adversity +
           QStringLiteral(" scaduta") +
           (lastExpiry.isValid() ? QStringLiteral(" il ") + DateText(lastExpiry) : QString()) +
           QStringLiteral(" (etichetta)"));
}
