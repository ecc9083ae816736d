#pragma once
// The data of the treatment assistant: the plan table, the adversity and
// dose-unit lists of the entry panel, and the operations that read the
// archive for a treatment (adversities, pre-harvest interval, product
// check, label limits) and add it to the plan.
#include <QDateTime>
#include <QObject>

#include "Common/MemTable.h"
#include "Common/SqlQuery.h"
#include "assistant/LabelLimits.h"
#include "assistant/TreatmentEntry.h"
#include "assistant/TreatmentPlan.h"

class DosiLookup;
class TDM;

class AssistantPageData : public QObject {
  Q_OBJECT
 public:
  explicit AssistantPageData(TDM &dm, QObject *parent = nullptr);

  MemTable tmpAssTratt;  // the plan
  SqlQuery qAvvAss;      // adversities of the product on the crop
  SqlQuery qUmDosiAss;   // dose units
  SqlQuery qAvvColtura;  // adversities of the crop ("Cosa posso usare?")

  // The plan when it is closed, or open without rows, is (re)created empty;
  // a plan with rows stays as it is.
  void resetPlan();
  bool planHasRows() const { return tmpAssTratt.isOpen() && !tmpAssTratt.isEmpty(); }
  // "Elimina tutto": the plan emptied.
  void emptyPlan();

  // LoadAvversitaAss: with a product and a crop, the adversities against
  // which the product has a label dose on the crop or a group above it,
  // not expired after the treatment day (no day: no restriction).
  void LoadAvversitaAss(const QString &productCode, int cropId, const QDateTime &treatment);
  void reopenUnits();
  // The adversities of "Cosa posso usare?" for the crop on the day.
  void loadCropAdversities(int cropId, const QDate &day);

  // GetISProdotto: the interval text (CarenzaText) of the first row of the
  // intervals statement; "-" when there is none.
  QString GetISProdotto(const QString &productCode, int cropId);

  // The label-dose lookup for a product on a crop, against an adversity
  // (empty: any), not expired on the treatment day (none: no restriction),
  // already loaded.
  void loadLabelDoses(DosiLookup &lookup, const QString &productCode, int cropId,
                      const QString &adversityCode, const QDateTime &treatment);
  // CheckProdottoAss: the warning for the chosen product, crop, farming
  // type and date; empty when there is nothing to say.
  QString productCheckMessage(const TreatmentEntry &entry);
  // GetVincoliDosi without a window.
  SilentLabelLimits GetVincoliDosiSilent(const QString &productCode, const QString &adversityCode,
                                         const QDateTime &treatment, int cropId);

  // NUM_REG of the product (empty when none), BIO of the product,
  // LINK_PDF of a region (empty when none).
  QString registrationNumber(const QString &productCode);
  bool productOrganic(const QString &productCode);
  QString regionLink(const QString &regionCode);

  // The questions to confirm before the entry is added: its figures
  // against the plausible ones and its dose against the largest the label
  // gives in the entry's unit (PlausibilityQuestions). VekError for a box
  // that is not a number.
  QStringList plausibilityQuestions(const TreatmentEntry &entry, const QDateTime &now);

  // The plan row of the entry: VekError naming the first number box whose
  // text is not a number (nothing is added then); empty boxes count 0.
  PlanRow planRowOf(const TreatmentEntry &entry);
  // actAggiungiTratt.
  void addTreatment(const TreatmentEntry &entry);
  // The limits chosen for the current plan row (the constraint column):
  // the text replaces VINCOLI and the row is no longer marked multiple.
  void setCurrentLimits(const QString &text);

 private:
  TDM &dm_;
};
