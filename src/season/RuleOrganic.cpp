// Rule h: on an organic parcel (farming type B) the product is admitted in
// organic farming.
#include "season/SeasonRules.h"

void CheckOrganic(const SeasonContext &context, int index, FindingSink &sink) {
  if (context.parcel.farmingType != QLatin1String("B")) return;
  const Treatment &t = context.treatments.at(index);
  const ProductFact *p = context.facts->product(t.productCode);
  if (!p || !p->found) {
    sink.notChecked(index, 'h', FindingSource::Label,
                    QStringLiteral("prodotto non presente nell'archivio"));
    return;
  }
  if (!p->organic)
    sink.add(index, 'h', FindingLevel::Breach, FindingSource::Label,
             QStringLiteral("Prodotto ") + t.productName +
                 QStringLiteral(" non autorizzato in agricoltura biologica (etichetta)"));
}
