// The assistant's reads of the demo archive: the pre-harvest interval (on
// the crop or a group above it, and the special codes), the adversity list,
// the product check, the silent label limits, and a treatment added from an
// entry.
#include <gtest/gtest.h>

#include "AssistantArchiveFixture.h"
#include "assistant/AssistantPageData.h"
#include "windows/MessageSeam.h"

using namespace asstest;

namespace {

class Archive : public ::testing::Test {
 protected:
  void SetUp() override {
    archive = vektest::DemoDataModule::instance();
    if (!archive) GTEST_SKIP() << "no demo archive";
    data = std::make_unique<AssistantPageData>(archive->dm());
  }
  QString code(const char *name) const { return ProductCode(*archive, QString::fromUtf8(name)); }

  // An entry on the vine as the panel would give it.
  TreatmentEntry vineEntry(const char *product, const QString &adversity,
                           const QString &adversityName) const {
    TreatmentEntry e;
    e.cbAssTipoAgrText = "Integrata obbligatoria";
    e.cxAssColtura = kVite;
    e.cxAssColturaText = "Vite da vino";
    e.cxAssProdotto = code(product);
    e.cxAssProdottoText = QString::fromUtf8(product);
    e.cxAssAvversita = adversity;
    e.cxAssAvversitaText = adversityName;
    e.edDataInizioPrev = QDateTime(QDate(2027, 3, 27), QTime(18, 0));
    return e;
  }

  vektest::DemoDataModule *archive = nullptr;
  std::unique_ptr<AssistantPageData> data;
};

}  // namespace

TEST_F(Archive, IntervalOnTheCropOrAGroupAboveIt) {
  // Pomoval Duo is registered on the group "Mele, pere e cotogne" (28 days)
  // and on apples (21): pears take the group's days, apples their own.
  EXPECT_EQ(data->GetISProdotto(code("Pomoval Duo"), kPero), "28");
  EXPECT_EQ(data->GetISProdotto(code("Pomoval Duo"), kMelo), "21");
  // Zolfovite is registered on "Uve", above the wine grapes.
  EXPECT_EQ(data->GetISProdotto(code("Zolfovite 80 WG"), kVite), "5");
  EXPECT_EQ(data->GetISProdotto(code("Vitesana Rame WG"), kVite), "21");
  // No use on the crop: the text of two nulls.
  EXPECT_EQ(data->GetISProdotto(code("Vitesana Rame WG"), kMelo), "-");
}

TEST_F(Archive, IntervalTextsOfTheSpecialCodes) {
  // Pomodoro Shield has one use per way of writing the interval.
  const std::pair<const char *, const char *> uses[] = {
      {"0231010", "30c"},     {"0211000", "30s"}, {"0232010", "-s"}, {"0251020", "-c -s"},
      {"0151020", "21c 14s"}, {"0220020", "21"},  {"0233010", "-"}};
  for (const auto &[crop, text] : uses)
    EXPECT_EQ(data->GetISProdotto(code("Pomodoro Shield"), PlantProductId(*archive, crop)), text)
        << crop;
  EXPECT_EQ(data->GetISProdotto(code("Peronix Emergenza SC"), kVite), "28c 21s");
}

TEST_F(Archive, AdversitiesOfTheProductOnTheCropNotExpired) {
  const auto names = [this](const char *product, const QDateTime &when) {
    data->LoadAvversitaAss(code(product), kVite, when);
    QStringList list;
    for (int r = 0; r < data->qAvvAss.recordCount(); ++r)
      list << data->qAvvAss.recordValue(r, "NOME_ITA").toString();
    return list;
  };
  const QDateTime spring(QDate(2027, 4, 20), QTime(7, 0));
  EXPECT_EQ(names("Vitesana Rame WG", spring), QStringList{"Peronospora della vite"});
  EXPECT_EQ(names("Zolfovite 80 WG", spring), QStringList{"Oidio della vite"});
  EXPECT_EQ(names("Botrivin Duo WG", spring), QStringList{"Muffa grigia"});
  // Vitesana's dose expires on 30/06/2027; without a date nothing expires.
  EXPECT_EQ(names("Vitesana Rame WG", QDateTime(QDate(2027, 7, 1), QTime(7, 0))), QStringList());
  EXPECT_EQ(names("Vitesana Rame WG", QDateTime()), QStringList{"Peronospora della vite"});
}

TEST_F(Archive, ProductCheckWarnsForOrganicFarmingAndForTheCrop) {
  TreatmentEntry e = vineEntry("Botrivin Duo WG", "", "");
  const QString p = "ATTENZIONE. Il prodotto Botrivin Duo WG";
  EXPECT_EQ(data->productCheckMessage(e), "");
  e.cbAssTipoAgr = "B";
  EXPECT_EQ(data->productCheckMessage(e), p + " non è autorizzato in agricoltura biologica");
  e.cxAssColtura = kMelo;
  e.cxAssColturaText = "Melo";
  EXPECT_EQ(data->productCheckMessage(e), p + " non è autorizzato in agricoltura biologica e non "
                                              "risulta impiegabile per la coltura Melo.");
  e.cbAssTipoAgr = "C";
  EXPECT_EQ(data->productCheckMessage(e), p + " non risulta impiegabile per la coltura Melo.");

  TreatmentEntry organic = vineEntry("Vitesana Rame WG", "", "");
  organic.cbAssTipoAgr = "B";
  EXPECT_EQ(data->productCheckMessage(organic), "");
}

TEST_F(Archive, SilentLabelLimitsOfTheVineProducts) {
  const QDateTime spring(QDate(2027, 4, 20), QTime(7, 0));
  const auto limits = [&](const char *product, const char *adversity) {
    return data->GetVincoliDosiSilent(code(product), adversity, spring, kVite);
  };
  EXPECT_EQ(limits("Vitesana Rame WG", "AV0001").text,
            "Dose max: 2,5 kg/ha\r\nDose max2: 250 g/hl\r\nN Max tratt: 4 Anno\r\n"
            "Intervallo trattamenti: 7 - 10\r\nQuantità max: 10 kg/ha\r\n"
            "Scadenza dose: 30/06/2027\r\nAutorizzato in agricoltura biologica\r\n"
            "Distanze di sicurezza presenti in etichetta");
  EXPECT_EQ(limits("Zolfovite 80 WG", "").text,
            "Dose max: 7,5 kg/ha\r\nN Max tratt: 8 Ciclo\r\nIntervallo trattamenti: 7\r\n"
            "Autorizzato in agricoltura biologica");
  // The emergency dose runs until 12/02/2027.
  EXPECT_EQ(data->GetVincoliDosiSilent(code("Peronix Emergenza SC"), "AV0001",
                                       QDateTime(QDate(2027, 1, 20), QTime(7, 0)), kVite)
                .text,
            "Dose max: 1 l/ha\r\nDose max2: 100 ml/hl\r\nN Max tratt: 2 2 Anni\r\n"
            "Intervallo trattamenti: 10\r\nQuantità max: 2 l/ha\r\nScadenza dose: 12/02/2027\r\n"
            "Autorizzazione d'emergenza\r\nNon autorizzato in agricoltura biologica\r\n"
            "Distanze di sicurezza presenti in etichetta");
  const SilentLabelLimits two = limits("Botrivin Duo WG", "AV0003");
  EXPECT_EQ(two.text, "clicca per calcolare vincoli...");
  EXPECT_TRUE(two.multiple);
  EXPECT_EQ(limits("Botrivin Duo WG", "AV0001").text, "");
  // After the authorisation ended no record is left.
  EXPECT_EQ(data->GetVincoliDosiSilent(code("Peronix Emergenza SC"), "AV0001",
                                       QDateTime(QDate(2027, 3, 1), QTime(7, 0)), kVite)
                .text,
            "");
}

TEST_F(Archive, ATreatmentFromTheEntry) {
  data->resetPlan();
  TreatmentEntry e = vineEntry("Vitesana Rame WG", "AV0001", "Peronospora della vite");
  e.edAssSupHa = "2,5";
  e.edDoseImp = "1.500,0";  // grams: with the comma the dot groups thousands
  e.edVolAcqua = "";
  e.cxAssUmDose = "GHA";
  e.cxAssUmDoseText = "g/ha";
  e.cxAssGiustiInt = "Piogge\ninfettanti";
  data->addTreatment(e);
  MemTable &plan = data->tmpAssTratt;
  ASSERT_EQ(plan.recordCount(), 1);
  const auto v = [&plan](const char *field) { return plan.recordValue(0, field); };
  EXPECT_EQ(v("QUANTITA_TOT").toDouble(), 3750.0);
  EXPECT_EQ(v("DOSE_HA").toDouble(), 1500.0);
  EXPECT_EQ(v("VOLUME_ACQUA_HA").toDouble(), 0.0);
  EXPECT_EQ(v("IS"), "21");
  EXPECT_EQ(v("DATA_PRIMA_RACC").toDateTime().date(), QDate(2027, 4, 17));
  EXPECT_EQ(v("COMPOSIZIONE"), "Rame idrossido (30%)");
  EXPECT_FALSE(v("NUM_REG").toString().isEmpty());
  EXPECT_EQ(v("UM_DOSE"), "g/ha");
  EXPECT_EQ(v("GIUST_INT"), "Piogge\ninfettanti");
  EXPECT_TRUE(v("VINCOLI").toString().startsWith("Dose max: 2,5 kg/ha\r\n"));

  // A box that is not a number, or reads two ways, adds nothing and says
  // which box.
  const std::pair<const char *, const char *> refused[] = {
      {"1,5 kg", "Il valore \"1,5 kg\" inserito in \"Dose impiegata (ha)\" non è un numero."},
      {"1.500",
       "Il valore \"1.500\" inserito in \"Dose impiegata (ha)\" si può leggere come 1,500 oppure "
       "come 1500. Scrivere \"1,500\" con la virgola decimale oppure \"1500\" senza separatore."},
  };
  for (const auto &[typed, message] : refused) {
    e.edDoseImp = typed;
    try {
      data->addTreatment(e);
      ADD_FAILURE() << typed << ": added";
    } catch (const VekError &error) {
      EXPECT_EQ(error.message(), QString::fromUtf8(message));
    }
  }
  EXPECT_EQ(plan.recordCount(), 1);
}
