// The treatment assistant on the demo archive as an adviser uses it: three
// treatments on the vine with their quantities, dates and label limits, the
// red row completed through the label-dose dialog, a column flag switched,
// and the plan exported and read back from the workbook.
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "Common/widgets/DataGrid.h"
#include "assistant/PlanGrid.h"
#include "assistant/widgets/AssistantPageFixture.h"
#include "assistant/widgets/ColumnOptionsPage.h"
#include "assistant/widgets/WorkbookReader.h"
#include "support/DemoDataModule.h"
#include "windows/FileDialogSeam.h"

using namespace asstest;

namespace {

const QString kVitesanaLimits =
    "Dose max: 2,5 kg/ha\r\nDose max2: 250 g/hl\r\nN Max tratt: 4 Anno\r\n"
    "Intervallo trattamenti: 7 - 10\r\nQuantità max: 10 kg/ha\r\nScadenza dose: 30/06/2027\r\n"
    "Autorizzato in agricoltura biologica\r\nDistanze di sicurezza presenti in etichetta";
const QString kPeronixLimits =
    "Dose max: 1 l/ha\r\nDose max2: 100 ml/hl\r\nN Max tratt: 2 2 Anni\r\n"
    "Intervallo trattamenti: 10\r\nQuantità max: 2 l/ha\r\nScadenza dose: 12/02/2027\r\n"
    "Autorizzazione d'emergenza\r\nNon autorizzato in agricoltura biologica\r\n"
    "Distanze di sicurezza presenti in etichetta";
const QString kBotrivinSecondRecord =
    "Dose max: 1 kg/ha\r\nN Max tratt: 2 3 Anni\r\nIntervallo trattamenti: 21 - 28\r\n"
    "Non autorizzato in agricoltura biologica";

class ThreeTreatments : public AssistantPageTest {
 protected:
  void SetUp() override {
    AssistantPageTest::SetUp();
    if (!archive) return;
    addVineTreatment("Vitesana Rame WG", "AV0001", QDateTime(QDate(2027, 3, 27), QTime(18, 0)),
                     "2,5", "2", "KGHA", "800");
    addVineTreatment("Botrivin Duo WG", "AV0003", QDateTime(QDate(2027, 4, 20), QTime(7, 30)),
                     "1.5", "1,2", "KGHA", "1000");
    addVineTreatment("Peronix Emergenza SC", "AV0001", QDateTime(QDate(2026, 12, 20), QTime(10, 0)),
                     "3", "0,8", "LHA", "");
  }
};

}  // namespace

TEST_F(ThreeTreatments, RowsWithTheirQuantitiesDatesAndLimits) {
  ASSERT_TRUE(messages.empty()) << messageTexts().join('|').toStdString();
  ASSERT_EQ(plan().recordCount(), 3);
  // The boxes show the numbers as they were understood.
  EXPECT_EQ(panel().edAssSupHa->text(), "3");
  EXPECT_EQ(panel().edDoseImp->text(), "0,8");

  const struct {
    const char *field;
    QString values[3];
  } columns[] = {
      {"DATA_TRATT", {"27/03/2027 18:00", "20/04/2027 07:30", "20/12/2026 10:00"}},
      {"SUPERFICIE_HA", {"2,50", "1,50", "3,00"}},
      {"DOSE_HA", {"2,00", "1,20", "0,80"}},
      {"QUANTITA_TOT", {"5,00", "1,80", "2,40"}},
      {"UM_DOSE", {"kg/ha", "kg/ha", "l/ha"}},
      {"VOLUME_ACQUA_HA", {"800", "1.000", "0"}},
      {"IS", {"21", "7", "28c 21s"}},
      {"DATA_PRIMA_RACC", {"17/04/2027", "27/04/2027", ""}},
      {"COLTURA", {"Vite da vino", "Vite da vino", "Vite da vino"}},
      {"AVVERSITA", {"Peronospora della vite", "Muffa grigia", "Peronospora della vite"}},
      {"COMPOSIZIONE",
       {"Rame idrossido (30%)", "Cyprodinil (37,5%), Fludioxonil (25%)", "Azoxystrobin (250 g/l)"}},
      {"TIPO_AGR", {"Integrata obbligatoria", "Integrata obbligatoria", "Integrata obbligatoria"}},
      {"VINCOLI", {kVitesanaLimits, "clicca per calcolare vincoli...", kPeronixLimits}},
  };
  for (const auto &c : columns)
    for (int r = 0; r < 3; ++r) EXPECT_EQ(cell(r, c.field), c.values[r]) << c.field << " " << r;
  EXPECT_EQ(plan().recordValue(0, "QUANTITA_TOT").toDouble(), 5.0);
  EXPECT_EQ(plan().recordValue(1, "QUANTITA_TOT").toDouble(), 1.8);
  EXPECT_EQ(plan().recordValue(2, "QUANTITA_TOT").toDouble(), 2.4);
  EXPECT_FALSE(cell(0, "NUM_REG").isEmpty());
  EXPECT_EQ(grid().footerText(grid().columns().indexOf("cxGridAssTrattNOME_COMMERCIALE")),
            "Record: 3");

  // Several label-dose records: the row has the colour of pending limits
  // (red is a breach of the season check) until one is chosen.
  const int limits = grid().columns().indexOf("cxGridAssTrattVINCOLI");
  EXPECT_EQ(grid().cellStyle(0, limits).kind, GridStyle::None);
  EXPECT_EQ(grid().cellStyle(1, limits), PendingLimitsStyle());
  EXPECT_EQ(grid().cellStyle(2, limits).kind, GridStyle::None);
}

TEST_F(ThreeTreatments, TheConstraintButtonCompletesARedRow) {
  DataGrid *planGrid = page->plan->cxGridAssTratt;
  const QString button = "cxGridAssTrattVINCOLI";
  // A row with its limits shows them in the text window, no dialog.
  emit planGrid->buttonClicked(0, button);
  EXPECT_EQ(limitWindows, 1);
  EXPECT_TRUE(doseCaptions.isEmpty());

  // Cancelling the dialog leaves the red row as it was.
  chooseDose = [](MemTable &) { return false; };
  emit planGrid->buttonClicked(1, button);
  EXPECT_EQ(doseCaptions, QStringList{"Dosi - Botrivin Duo WG"});
  EXPECT_EQ(cell(1, "VINCOLI"), "clicca per calcolare vincoli...");
  EXPECT_EQ(plan().recordValue(1, "MULTI_VINCOLI"), true);

  // Confirming the record of two treatments in three years.
  chooseDose = [](MemTable &doses) {
    EXPECT_EQ(doses.recordCount(), 2);
    return doses.locate("NUM_MAX_INT", 2);
  };
  emit planGrid->buttonClicked(1, button);
  EXPECT_EQ(cell(1, "VINCOLI"), kBotrivinSecondRecord);
  EXPECT_EQ(plan().recordValue(1, "MULTI_VINCOLI"), false);
  EXPECT_EQ(grid().cellStyle(1, grid().columns().indexOf(button)).kind, GridStyle::None);
  EXPECT_EQ(limitWindows, 1);
}

TEST_F(ThreeTreatments, AColumnFlagSwitchedAndThePlanExported) {
  // "Note" off and "Tipo di Agricoltura" on, in the inspector, then "Salva".
  page->btnOpzioni->trigger();
  EXPECT_EQ(page->pgCtrlAss->currentWidget()->objectName(), "tsOpzAss");
  QTreeWidgetItem *fields = page->options->InsOptAss->topLevelItem(0);
  fields->child(13)->setCheckState(0, Qt::Unchecked);  // Note
  fields->child(18)->setCheckState(0, Qt::Checked);    // Tipo di Agricoltura
  page->options->btnSalvaAss->click();
  EXPECT_EQ(page->pgCtrlAss->currentWidget()->objectName(), "tsSelAss");
  EXPECT_FALSE(grid().column("cxGridAssTrattNOTE")->visible);
  EXPECT_TRUE(grid().column("cxGridAssTrattTIPO_AGR")->visible);
  EXPECT_EQ(archive->dm().Settings().value("ASSISTENTE", "FlNote"), "0");
  EXPECT_EQ(archive->dm().Settings().value("ASSISTENTE", "FlTipoAgr"), "1");

  QTemporaryDir dir;
  FileDialogRequest asked;
  ScopedFileDialogHandler files([&](FileDialogRequest &r) {
    asked = r;
    r.fileName = dir.filePath(r.fileName);
    return true;
  });
  page->actEsportaAssExcel->trigger();
  ASSERT_TRUE(messages.empty()) << messageTexts().join('|').toStdString();
  EXPECT_EQ(asked.title, "Assistente_Trattamenti_2612150905");
  const QString path = dir.filePath("Assistente_Trattamenti_2612150905.xlsx");
  ASSERT_EQ(opened, QStringList{path});

  const std::vector<SheetRow> rows = ReadFirstSheet(path);
  ASSERT_EQ(rows.size(), 4u);
  const auto text = [](const QString &t) { return SheetCell{t, false}; };
  const auto number = [](const QString &n) { return SheetCell{n, true}; };
  const SheetRow header = {text("Vincoli"),
                           text("Data/Ora Trattamento"),
                           text("Appezzamenti"),
                           text("Superficie tot (ha)"),
                           text("N. Registro prodotto"),
                           text("Prodotto fitosanitario"),
                           text("Composizione"),
                           text("Coltura"),
                           text("Varietà"),
                           text("Stadio Coltura"),
                           text("Avversità"),
                           text("Giustificativo intervento"),
                           text("Quantità tot."),
                           text("Dose utilizzata (ha)"),
                           text("Unità di misura"),
                           text("Vol. Acqua ad ettaro (l/ha)"),
                           text("IS"),
                           text("Prima data utile di Raccolta"),
                           text("Tipo Agricoltura")};
  EXPECT_EQ(rows[0], header);
  const QString registration = cell(0, "NUM_REG");
  const SheetRow vitesana = {text(QString(kVitesanaLimits).replace("\r", "_x000D_")),
                             text("27/03/2027 18:00"),
                             {},
                             number("2.5"),
                             text(registration),
                             text("Vitesana Rame WG"),
                             text("Rame idrossido (30%)"),
                             text("Vite da vino"),
                             {},
                             {},
                             text("Peronospora della vite"),
                             {},
                             number("5"),
                             number("2"),
                             text("kg/ha"),
                             number("800"),
                             text("21"),
                             text("17/04/2027"),
                             text("Integrata obbligatoria")};
  EXPECT_EQ(rows[1], vitesana);
  EXPECT_EQ(rows[2][0], text("clicca per calcolare vincoli..."));
  EXPECT_EQ(rows[2][12], number("1.8"));
  EXPECT_EQ(rows[3][12], number("2.4"));
  EXPECT_EQ(rows[3][16], text("28c 21s"));
  EXPECT_EQ(rows[3][17], SheetCell{});  // no first harvest date
}
