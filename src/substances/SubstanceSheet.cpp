#include "substances/SubstanceSheet.h"

#include "Common/VEKUtils.h"
#include "substances/SubstanceQueries.h"

SubstanceSheet::SubstanceSheet(const QString &connectionName, QObject *parent)
    : SheetQueries(QStringLiteral("CODICE"), parent),
      qPaDati(QStringLiteral("qPaDati"), this, connectionName),
      qRiepilogoImpPa(QStringLiteral("qRiepilogoImpPa"), this, connectionName) {
  qPaDati.setReadOnly(true);
  qRiepilogoImpPa.setReadOnly(true);
  qPaDati.setSql(SubstanceSheetStatement());
  qRiepilogoImpPa.setSql(UseSummaryStatement(UseSummaryOf::Substance, 0));
  setQueries({&qRiepilogoImpPa, &qPaDati});
}

void SubstanceSheet::refresh(int consultationMode) {
  qRiepilogoImpPa.setSql(UseSummaryStatement(UseSummaryOf::Substance, consultationMode));
  if (!isActive()) return;
  reopen(qRiepilogoImpPa);
  emit changed();
}

SubstanceSheetView SubstanceSheet::view() const {
  SubstanceSheetView view;
  if (qPaDati.isOpen() && !qPaDati.isEmpty()) {
    const auto flag = [this](const char *field) {
      return VarToBoolZ(qPaDati.recordValue(0, QString::fromLatin1(field)));
    };
    view.organic = flag("BIOLOGICO");
    view.yellowLight = flag("SCORTE");
    view.redLight = flag("REVOCATO") && !flag("SCORTE");
  }
  view.uses = UseSummaryLayoutOf(qRiepilogoImpPa);
  return view;
}
