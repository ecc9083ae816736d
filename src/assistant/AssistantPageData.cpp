#include "assistant/AssistantPageData.h"

#include "Common/DisplayTexts.h"
#include "Common/VEKUtils.h"
#include "assistant/AssistantQueries.h"
#include "assistant/AssistantTexts.h"
#include "assistant/EntryPlausibility.h"
#include "data/TDM.h"
#include "dialogs/RicercaLookups.h"

AssistantPageData::AssistantPageData(TDM &dm, QObject *parent)
    : QObject(parent),
      tmpAssTratt(QStringLiteral("tmpAssTratt")),
      qAvvAss(QStringLiteral("qAvvAss"), nullptr, dm.ConnectionName()),
      qUmDosiAss(QStringLiteral("qUmDosiAss"), nullptr, dm.ConnectionName()),
      qAvvColtura(QStringLiteral("qAvvColtura"), nullptr, dm.ConnectionName()),
      dm_(dm) {
  DefinePlanTable(tmpAssTratt);
  qAvvAss.setSql(AvvAssBaseStatement());
  qUmDosiAss.setSql(UmDosiAssStatement());
}

void AssistantPageData::resetPlan() {
  if (!tmpAssTratt.isOpen() || tmpAssTratt.isEmpty()) EmptyMemTable(tmpAssTratt);
}

void AssistantPageData::emptyPlan() {
  EmptyMemTable(tmpAssTratt);
}

void AssistantPageData::LoadAvversitaAss(const QString &productCode, int cropId,
                                         const QDateTime &treatment) {
  const QDate day = treatment.isValid() ? treatment.date() : QDate();
  if (IsBlank(productCode) || cropId <= 0) return;
  qAvvAss.close();
  qAvvAss.setSql(AvvAssStatement(productCode, cropId, day));
  qAvvAss.open();
}

void AssistantPageData::loadCropAdversities(int cropId, const QDate &day) {
  qAvvColtura.close();
  if (cropId <= 0) return;
  qAvvColtura.setSql(AvvColturaStatement(cropId, day));
  qAvvColtura.open();
}

void AssistantPageData::reopenUnits() {
  ReopenQuery(qUmDosiAss);
}

QString AssistantPageData::GetISProdotto(const QString &productCode, int cropId) {
  SqlQuery query(QStringLiteral("qIsProdotto"), nullptr, dm_.ConnectionName());
  query.setSql(IsProdottoStatement(productCode, cropId));
  query.open();
  if (query.isEmpty()) return CarenzaText(QVariant(), QVariant());
  return CarenzaText(query.recordValue(0, QStringLiteral("CARENZA")),
                     query.recordValue(0, QStringLiteral("CARENZA_P")));
}

void AssistantPageData::loadLabelDoses(DosiLookup &lookup, const QString &productCode, int cropId,
                                       const QString &adversityCode, const QDateTime &treatment) {
  lookup.productCode = productCode;
  lookup.plantProductId = cropId;
  lookup.adversityCode = adversityCode;
  lookup.referenceDate = treatment.isValid() ? treatment.date() : QDate();
  lookup.LoadDosi();
}

QString AssistantPageData::productCheckMessage(const TreatmentEntry &entry) {
  const bool notOrganic =
      entry.cbAssTipoAgr == QLatin1String("B") && !productOrganic(entry.cxAssProdotto);
  DosiLookup doses(dm_.ConnectionName());
  loadLabelDoses(doses, entry.cxAssProdotto, entry.cxAssColtura, QString(), entry.edDataInizioPrev);
  return ProductCheckMessage(entry.cxAssProdottoText, entry.cxAssColturaText, notOrganic,
                             doses.qTabella.isEmpty());
}

SilentLabelLimits AssistantPageData::GetVincoliDosiSilent(const QString &productCode,
                                                          const QString &adversityCode,
                                                          const QDateTime &treatment, int cropId) {
  DosiLookup doses(dm_.ConnectionName());
  loadLabelDoses(doses, productCode, cropId, adversityCode, treatment);
  return SilentLabelLimitsOf(doses.qTabella);
}

QString AssistantPageData::registrationNumber(const QString &productCode) {
  return dm_.LookupValue(QStringLiteral("PRODOTTI"), QStringLiteral("COD_PRODOTTO"), productCode,
                         QStringLiteral("NUM_REG"));
}

bool AssistantPageData::productOrganic(const QString &productCode) {
  const QString bio = dm_.LookupValue(QStringLiteral("PRODOTTI"), QStringLiteral("COD_PRODOTTO"),
                                      productCode, QStringLiteral("BIO"))
                          .trimmed()
                          .toLower();
  return bio == QLatin1String("1") || bio == QLatin1String("true");
}

QString AssistantPageData::regionLink(const QString &regionCode) {
  return dm_.LookupValue(QStringLiteral("REGIONI"), QStringLiteral("COD_REGIONE"), regionCode,
                         QStringLiteral("LINK_PDF"));
}

QStringList AssistantPageData::plausibilityQuestions(const TreatmentEntry &entry,
                                                     const QDateTime &now) {
  EntryFigures figures;
  figures.surface = EntryBoxValue(entry.edAssSupHa, SurfaceBoxCaption());
  figures.dose = EntryBoxValue(entry.edDoseImp, DoseBoxCaption());
  figures.doseUnitText = entry.cxAssUmDoseText;
  figures.water = EntryBoxValue(entry.edVolAcqua, WaterBoxCaption());
  figures.treatment = entry.edDataInizioPrev;
  double labelMax = 0;
  if (figures.dose > 0 && !IsBlank(entry.cxAssUmDose) && !IsBlank(entry.cxAssProdotto)) {
    DosiLookup doses(dm_.ConnectionName());
    loadLabelDoses(doses, entry.cxAssProdotto, entry.cxAssColtura, entry.cxAssAvversita,
                   entry.edDataInizioPrev);
    labelMax = LabelDoseMaxOf(doses.qTabella, entry.cxAssUmDose);
  }
  return PlausibilityQuestions(figures, labelMax, now);
}

PlanRow AssistantPageData::planRowOf(const TreatmentEntry &entry) {
  PlanRow row;
  // The boxes first: a text that is not a number stops here, before any
  // lookup and before the plan changes.
  row.surface = EntryBoxValue(entry.edAssSupHa, SurfaceBoxCaption());
  row.dose = EntryBoxValue(entry.edDoseImp, DoseBoxCaption());
  row.water = EntryBoxValue(entry.edVolAcqua, WaterBoxCaption());

  row.productCode = entry.cxAssProdotto;
  if (entry.cxAssColtura > 0) row.cropId = entry.cxAssColtura;
  row.adversityCode = entry.cxAssAvversita;
  row.treatment = entry.edDataInizioPrev;
  row.crop = entry.cxAssColturaText;
  row.product = entry.cxAssProdottoText;
  row.adversity = entry.cxAssAvversitaText;
  row.registrationNumber = registrationNumber(entry.cxAssProdotto);
  row.cropStage = entry.cxStadioColt;
  row.justification = entry.cxAssGiustiInt;
  row.plots = entry.edAssAppezzamenti;
  row.notes = entry.cxNote;
  row.variety = entry.edAssVarieta;
  row.composition = CompositionText(entry.cxAssProdotto, dm_.ConnectionName());
  row.interval = GetISProdotto(entry.cxAssProdotto, entry.cxAssColtura);
  const SilentLabelLimits limits = GetVincoliDosiSilent(entry.cxAssProdotto, entry.cxAssAvversita,
                                                        entry.edDataInizioPrev, entry.cxAssColtura);
  row.limits = limits.text;
  row.multipleLimits = limits.multiple;
  row.farmingType = entry.cbAssTipoAgrText;
  if (!IsBlank(entry.cxAssUmDose)) row.doseUnit = entry.cxAssUmDoseText;
  return row;
}

void AssistantPageData::addTreatment(const TreatmentEntry &entry) {
  if (!tmpAssTratt.isOpen()) resetPlan();
  AppendPlanRow(tmpAssTratt, planRowOf(entry));
}

void AssistantPageData::setCurrentLimits(const QString &text) {
  EnsureEditing(tmpAssTratt);
  tmpAssTratt.fieldByName(QStringLiteral("VINCOLI"))->setValue(text);
  tmpAssTratt.fieldByName(QStringLiteral("MULTI_VINCOLI"))->setValue(false);
  tmpAssTratt.post();
}
