#include "assistant/PlanTreatments.h"

#include "Common/MemTable.h"
#include "Common/VEKUtils.h"
#include "assistant/AssistantTexts.h"

namespace {

QString text(const MemTable &plan, int record, const char *field) {
  return plan.recordValue(record, QString::fromLatin1(field)).toString();
}

double number(const MemTable &plan, int record, const char *field) {
  return plan.recordValue(record, QString::fromLatin1(field)).toDouble();
}

}  // namespace

Treatment TreatmentOfPlanRow(const PlanRow &row, const Parcel &parcel,
                             const TreatmentExtras &extras) {
  Treatment t;
  t.parcelId = parcel.row.id;
  t.start = row.treatment;
  t.productCode = row.productCode;
  t.registrationNumber = row.registrationNumber;
  t.productName = row.product;
  t.composition = row.composition;
  // The crop of the row is the parcel's: the panel takes it from the
  // parcel; a row without one still belongs to the parcel's crop.
  const bool parcelCrop = !row.cropId || *row.cropId == parcel.cropId;
  t.cropId = row.cropId.value_or(parcel.cropId);
  t.cropName = row.crop.isEmpty() ? parcel.cropName : row.crop;
  if (parcelCrop) t.eppoCode = parcel.eppoCode;
  t.variety = row.variety;
  t.adversityCode = row.adversityCode;
  t.adversityName = row.adversity;
  t.bbchCode = extras.bbchCode;
  t.cropStage = row.cropStage;
  t.justification = row.justification;
  t.plots = row.plots;
  t.surfaceHa = row.surface;
  t.doseHa = row.dose;
  t.doseUnitCode = extras.doseUnitCode;
  t.doseUnit = row.doseUnit;
  t.waterHa = row.water;
  t.quantityTotal = QuantityTotal(row.dose, row.surface);
  t.notes = row.notes;
  t.operatorName = extras.operatorName;
  t.interval = row.interval;
  if (const std::optional<QDate> harvest = FirstHarvestDate(row.treatment, row.interval))
    t.firstHarvest = *harvest;
  t.limits = row.limits;
  t.multipleLimits = row.multipleLimits;
  t.farmingTypeText = row.farmingType;
  return t;
}

void AppendTreatmentRow(MemTable &plan, const Treatment &t) {
  const auto field = [&plan](const char *name) {
    return plan.fieldByName(QString::fromLatin1(name));
  };
  plan.append();
  try {
    field("ID_TRATT")->setValue(t.row.id);
    field("COD_PRODOTTO")->setValue(t.productCode);
    if (t.cropId > 0) field("ID_PV")->setValue(t.cropId);
    if (!t.adversityCode.isEmpty()) field("COD_AVVERSITA")->setValue(t.adversityCode);
    // Quietly: the stored first harvest date and total are the treatment's.
    SetFieldQuiet(field("DATA_TRATT"), t.start.isValid() ? QVariant(t.start) : QVariant());
    field("COLTURA")->setValue(t.cropName);
    field("NOME_COMMERCIALE")->setValue(t.productName);
    field("AVVERSITA")->setValue(t.adversityName);
    field("NUM_REG")->setValue(t.registrationNumber);
    field("STADIO_COLTURA")->setValue(t.cropStage);
    field("GIUST_INT")->setValue(t.justification);
    field("APPEZZAMENTI")->setValue(t.plots);
    field("NOTE")->setValue(t.notes);
    field("VARIETA")->setValue(t.variety);
    SetFieldQuiet(field("SUPERFICIE_HA"), t.surfaceHa);
    SetFieldQuiet(field("DOSE_HA"), t.doseHa);
    field("VOLUME_ACQUA_HA")->setValue(t.waterHa);
    field("COMPOSIZIONE")->setValue(t.composition);
    field("QUANTITA_TOT")->setValue(t.quantityTotal);
    field("IS")->setValue(t.interval);
    if (t.firstHarvest.isValid()) field("DATA_PRIMA_RACC")->setValue(t.firstHarvest.startOfDay());
    if (!t.limits.isEmpty()) field("VINCOLI")->setValue(t.limits);
    field("MULTI_VINCOLI")->setValue(t.multipleLimits);
    field("TIPO_AGR")->setValue(t.farmingTypeText);
    if (!t.doseUnit.isEmpty()) field("UM_DOSE")->setValue(t.doseUnit);
    plan.post();
  } catch (...) {
    plan.cancel();
    throw;
  }
}

Treatment MergePlanRecord(const MemTable &plan, int record, Treatment t) {
  t.start = plan.recordValue(record, QStringLiteral("DATA_TRATT")).toDateTime();
  t.plots = text(plan, record, "APPEZZAMENTI");
  t.surfaceHa = number(plan, record, "SUPERFICIE_HA");
  t.variety = text(plan, record, "VARIETA");
  t.cropStage = text(plan, record, "STADIO_COLTURA");
  t.justification = text(plan, record, "GIUST_INT");
  t.doseHa = number(plan, record, "DOSE_HA");
  t.waterHa = number(plan, record, "VOLUME_ACQUA_HA");
  t.quantityTotal = number(plan, record, "QUANTITA_TOT");
  t.notes = text(plan, record, "NOTE");
  t.firstHarvest = plan.recordValue(record, QStringLiteral("DATA_PRIMA_RACC")).toDate();
  t.limits = text(plan, record, "VINCOLI");
  t.multipleLimits = plan.recordValue(record, QStringLiteral("MULTI_VINCOLI")).toBool();
  return t;
}

bool PlanFieldsDiffer(const Treatment &a, const Treatment &b) {
  return a.start != b.start || a.plots != b.plots || a.surfaceHa != b.surfaceHa ||
         a.variety != b.variety || a.cropStage != b.cropStage ||
         a.justification != b.justification || a.doseHa != b.doseHa || a.waterHa != b.waterHa ||
         a.quantityTotal != b.quantityTotal || a.notes != b.notes ||
         a.firstHarvest != b.firstHarvest || a.limits != b.limits ||
         a.multipleLimits != b.multipleLimits;
}

qint64 PlanRecordTreatmentId(const MemTable &plan, int record) {
  if (record < 0 || record >= plan.recordCount()) return 0;
  return plan.recordValue(record, QStringLiteral("ID_TRATT")).toLongLong();
}
