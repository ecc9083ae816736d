#include "assistant/TreatmentPlan.h"

#include "Common/VEKUtils.h"
#include "assistant/AssistantTexts.h"

QString PlanQuantityFormat() {
  return QStringLiteral("#,0.00####");
}

QString PlanWaterFormat() {
  return QStringLiteral("#,0.######");
}

void DefinePlanTable(MemTable &plan) {
  const auto text = [&plan](const char *name, int size, const char *label) {
    return AddStringField(plan, QString::fromLatin1(name), size, QString::fromUtf8(label));
  };
  const auto number = [&plan](const char *name, const char *label, const QString &format) {
    return AddFloatField(plan, QString::fromLatin1(name), QString::fromUtf8(label), format);
  };
  Field *treatment = plan.addField(QStringLiteral("DATA_TRATT"), FieldType::DateTime);
  treatment->setDisplayLabel(QStringLiteral("Data/Ora Trattamento"));
  text("APPEZZAMENTI", 100, "Appezzamenti");
  Field *surface = number("SUPERFICIE_HA", "Superficie tot (ha)", PlanQuantityFormat());
  text("NUM_REG", 20, "N. Registro prodotto");
  text("NOME_COMMERCIALE", 50, "Prodotto fitosanitario");
  text("COMPOSIZIONE", 250, "Composizione");
  text("COLTURA", 100, "Coltura");
  text("VARIETA", 100, "Varietà");
  text("STADIO_COLTURA", 250, "Stadio Coltura");
  text("AVVERSITA", 100, "Avversità");
  text("GIUST_INT", 250, "Giustificativo intervento");
  number("QUANTITA_TOT", "Quantità tot.", PlanQuantityFormat());
  Field *dose = number("DOSE_HA", "Dose utilizzata (ha)", PlanQuantityFormat());
  number("VOLUME_ACQUA_HA", "Vol. Acqua ad ettaro (l/ha)", PlanWaterFormat());
  text("NOTE", 250, "Note");
  text("IS", 10, "");
  plan.addField(QStringLiteral("DATA_PRIMA_RACC"), FieldType::DateTime)
      ->setDisplayLabel(QStringLiteral("Prima data utile di Raccolta"));
  text("VINCOLI", 500, "Vincoli");
  text("TIPO_AGR", 50, "Tipo Agricoltura");
  text("UM_DOSE", 20, "");
  text("COD_PRODOTTO", 8, "");
  plan.addField(QStringLiteral("ID_PV"), FieldType::Integer);
  text("COD_AVVERSITA", 10, "");
  plan.addField(QStringLiteral("MULTI_VINCOLI"), FieldType::Boolean);
  // The register's side: the treatment a row shows (empty for a row of a
  // plan without register) and the worst level of its season check, as
  // the grid's "Controllo" column reads it and as a number for the colour.
  plan.addField(QStringLiteral("ID_TRATT"), FieldType::Integer);
  text("CONTROLLO", 20, "Controllo");
  plan.addField(QStringLiteral("LIVELLO_CONTROLLO"), FieldType::Integer);

  // The total follows both operands once their new value is stored.
  const auto recompute = [](Field &field) { CalcQuantitaTot(*field.dataSet()); };
  surface->onChange = recompute;
  dose->onChange = recompute;
  // A treatment date corrected in the grid moves the first harvest date
  // with it.
  treatment->onChange = [](Field &field) { CalcDataPrimaRacc(*field.dataSet()); };
}

double QuantityTotal(double dose, double surface) {
  return QString::number(dose * surface, 'g', 15).toDouble();
}

void CalcQuantitaTot(MemTable &plan) {
  const double dose = plan.fieldByName(QStringLiteral("DOSE_HA"))->asFloat();
  const double surface = plan.fieldByName(QStringLiteral("SUPERFICIE_HA"))->asFloat();
  plan.fieldByName(QStringLiteral("QUANTITA_TOT"))->setValue(QuantityTotal(dose, surface));
}

void CalcDataPrimaRacc(MemTable &plan) {
  const std::optional<QDate> harvest =
      FirstHarvestDate(plan.fieldByName(QStringLiteral("DATA_TRATT"))->value().toDateTime(),
                       plan.fieldByName(QStringLiteral("IS"))->asString());
  plan.fieldByName(QStringLiteral("DATA_PRIMA_RACC"))
      ->setValue(harvest ? QVariant(harvest->startOfDay()) : QVariant());
}

void AppendPlanRow(MemTable &plan, const PlanRow &row) {
  const auto field = [&plan](const char *name) {
    return plan.fieldByName(QString::fromLatin1(name));
  };
  plan.append();
  try {
    field("COD_PRODOTTO")->setValue(row.productCode);
    if (row.cropId) field("ID_PV")->setValue(*row.cropId);
    if (!row.adversityCode.isEmpty()) field("COD_AVVERSITA")->setValue(row.adversityCode);
    field("DATA_TRATT")->setValue(row.treatment.isValid() ? QVariant(row.treatment) : QVariant());
    field("COLTURA")->setValue(row.crop);
    field("NOME_COMMERCIALE")->setValue(row.product);
    field("AVVERSITA")->setValue(row.adversity);
    field("NUM_REG")->setValue(row.registrationNumber);
    field("STADIO_COLTURA")->setValue(row.cropStage);
    field("GIUST_INT")->setValue(row.justification);
    field("APPEZZAMENTI")->setValue(row.plots);
    field("NOTE")->setValue(row.notes);
    field("VARIETA")->setValue(row.variety);
    SetFieldQuiet(field("SUPERFICIE_HA"), row.surface);
    SetFieldQuiet(field("DOSE_HA"), row.dose);
    field("VOLUME_ACQUA_HA")->setValue(row.water);
    field("COMPOSIZIONE")->setValue(row.composition);
    field("QUANTITA_TOT")->setValue(QuantityTotal(row.dose, row.surface));
    field("IS")->setValue(row.interval);
    field("MULTI_VINCOLI")->setValue(false);
    if (const std::optional<QDate> harvest = FirstHarvestDate(row.treatment, row.interval))
      field("DATA_PRIMA_RACC")->setValue(harvest->startOfDay());
    if (!row.limits.isEmpty()) {
      field("VINCOLI")->setValue(row.limits);
      if (row.multipleLimits) field("MULTI_VINCOLI")->setValue(true);
    }
    field("TIPO_AGR")->setValue(row.farmingType);
    if (!row.doseUnit.isEmpty()) field("UM_DOSE")->setValue(row.doseUnit);
    plan.post();
  } catch (...) {
    plan.cancel();
    throw;
  }
}
