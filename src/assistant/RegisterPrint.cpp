#include "assistant/RegisterPrint.h"

#include "Common/MemTable.h"
#include "Common/VEKUtils.h"
#include "reports/StpReports.h"
#include "season/BbchStages.h"

void FillRegisterPrintRows(MemTable &rows, const ElectronicRecord &record) {
  if (rows.fieldCount() == 0) report::DefineTreatmentRegisterTable(rows);
  EmptyMemTable(rows);
  QList<QPair<const Parcel *, const Treatment *>> all;
  for (const ParcelSeason &season : record.parcels)
    for (const Treatment &t : season.treatments) all << qMakePair(&season.parcel, &t);
  std::stable_sort(all.begin(), all.end(),
                   [](const auto &a, const auto &b) { return a.second->start < b.second->start; });
  for (const auto &[parcel, t] : all) {
    const auto field = [&rows](const char *name) {
      return rows.fieldByName(QString::fromLatin1(name));
    };
    rows.append();
    field("DATA")->setValue(t->start.date());
    field("ORA")->setValue(t->start.time().toString(QStringLiteral("HH:mm")));
    field("PARTICELLA")->setValue(parcel->name);
    field("IDENTIFICATIVO")->setValue(parcel->parcelIdentifier);
    field("COLTURA")->setValue(t->cropName);
    field("CODICE_EPPO")->setValue(t->eppoCode);
    field("PRODOTTO")->setValue(t->productName);
    field("NUM_REG")->setValue(t->registrationNumber);
    field("DOSE")->setValue(t->doseHa);
    field("UM_DOSE")->setValue(t->doseUnit);
    field("SUPERFICIE_HA")->setValue(t->surfaceHa);
    field("AVVERSITA")->setValue(t->adversityName);
    field("BBCH")->setValue(t->bbchCode.isEmpty() ? QString() : BbchText(t->bbchCode));
    field("OPERATORE")->setValue(t->operatorName);
    rows.post();
  }
}

QString RegisterPrintFarmText(const Farm &farm) {
  if (farm.taxCode.trimmed().isEmpty()) return farm.name;
  return farm.name + QStringLiteral(" (CUAA ") + farm.taxCode.trimmed() + QLatin1Char(')');
}
