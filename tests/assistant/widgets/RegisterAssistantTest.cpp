// The assistant page on a register in a temporary folder, driven as a new
// user drives it: a farm with two parcels made through the register bar,
// five treatments added from the entry panel (an over-dose, an interval
// too short, a substance the region does not admit), the rows marked and
// the findings panel following the current row; a second page on the same
// file finds the season; two pages saving the same treatment; the
// electronic record and the printed register read back; "Cosa posso
// usare?" handing a product to the entry panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include "Common/NumberText.h"
#include "Common/widgets/DataGrid.h"
#include "assistant/PlanRegister.h"
#include "assistant/PlanTreatments.h"
#include "assistant/RegisterForms.h"
#include "assistant/RegisterSessionFixture.h"
#include "assistant/widgets/AssistantPageFixture.h"
#include "assistant/widgets/FindingsPanel.h"
#include "assistant/widgets/RegisterBar.h"
#include "assistant/widgets/RegisterDialogs.h"
#include "assistant/widgets/UsablePanel.h"
#include "reports/widgets/BandReportPainter.h"
#include "reports/widgets/ReportPreview.h"
#include "windows/FileDialogSeam.h"

using namespace asstest;

namespace {

// Drives the assistant page through its own widgets and reads the results back from the page, the
// register and the written files. The override points the page at a register in the test's folder;
// makeFarm answers the farm and parcel dialogs with lambdas, and makeSeason adds treatments to
// whichever parcel is chosen at that moment, so a parcel must be chosen before each add.
// SecondPage opens the same folder with its own page and tables, which shows what reached the file
// and not just the first page's memory. A second fixture puts an unreadable file in the register's
// place and checks what the page still does.
class RegisterPageTest : public AssistantPageTest {
 protected:
  std::optional<RegisterLocation> registerLocation() override { return RegisterIn(dir); }

  // A farm and its two vine parcels through the bar's buttons; the first
  // parcel is chosen at the end.
  void makeFarm(AssistantPage &p) {
    // The lambda plays the user who fills the dialog in and accepts it: true is the accepting
    // answer. It has to be in place before the click that asks for the farm.
    p.dialogs.editFarm = [](Farm &farm) {
      farm.name = QStringLiteral("Azienda Collina");
      farm.taxCode = QStringLiteral("RSSMRA80A01H501U");
      return true;
    };
    p.registerBar->btnNuovaAzienda->click();
    for (const char *name : {"Vigna Alta", "Vigna Bassa"}) {
      // Set again on each pass, so each click gets its own name. The name is captured by value, as
      // the lambda stays in the page's dialogs after the loop variable is gone.
      p.dialogs.editParcel = [name](Parcel &parcel) {
        const Parcel made = VineParcelOf(Farm(), QString::fromLatin1(name), QStringLiteral("F12"));
        // Assigning the ready-made parcel overwrites every field, including the farm the page had
        // filled in. That id is kept aside and put back, or the parcel would carry the one of the
        // empty Farm() it was built from.
        const qint64 farmId = parcel.farmId;
        parcel = made;
        parcel.farmId = farmId;
        return true;
      };
      p.registerBar->btnNuovaParticella->click();
    }
    chooseParcel(p, 1);
  }
  // Parcels start at index 1 in this box: 1 is "Vigna Alta", 2 is "Vigna Bassa", in the order
  // makeFarm creates them.
  void chooseParcel(AssistantPage &p, int index) {
    p.registerBar->cbParticella->setCurrentIndex(index);
  }
  // Growth stage and operator go straight into the panel, then addVineTreatment gets the rest. The
  // treatment lands on the parcel chosen in the fixture's page. The time is fixed at 08:30, which
  // the printed register test looks for, so tests tell treatments apart by day alone.
  void add(const char *product, const QString &adversity, const char *day, const QString &dose) {
    panel().cxAssBbch->setEditText(QStringLiteral("60 - Fioritura"));
    panel().edAssOperatore->setText(QStringLiteral("Mario Rossi"));
    addVineTreatment(
        product, adversity,
        QDateTime(QDate::fromString(QString::fromLatin1(day), Qt::ISODate), QTime(8, 30)),
        QStringLiteral("2,5"), dose, QStringLiteral("KGHA"), QString());
  }
  // The season of the story: four on the first parcel, one on the second.
  void makeSeason() {
    // Days and doses are chosen so that each later test finds a known violation; changing one here
    // changes what those tests expect.
    makeFarm(*page);
    add("Vitesana Rame WG", kDownyMildew, "2026-05-01", "2");
    // Four days after the first: the interval that is too short.
    add("Vitesana Rame WG", kDownyMildew, "2026-05-05", "2");
    // Fifteen days after the previous one, with 3 kg/ha against a label maximum of 2,5: the
    // over-dose.
    add("Vitesana Rame WG", kDownyMildew, "2026-05-20", "3");
    add("Zolfovite 80 WG", kDownyMildew, "2026-05-25", "5");
    // The fifth treatment goes to the other parcel, so the plan of the first holds four rows while
    // the register holds five.
    chooseParcel(*page, 2);
    add("Botrivin Duo WG", kGreyMould, "2026-06-01", "1");
    // Back to the first parcel, so the plan the tests then read has the four rows.
    chooseParcel(*page, 1);
  }
  // Gives the position of the first row on that day, or -1. Positions shift when rows are added or
  // removed, so callers look the day up again instead of keeping the number.
  int recordOf(MemTable &table, const char *day) {
    for (int r = 0; r < table.recordCount(); ++r)
      if (table.recordValue(r, "DATA_TRATT").toDateTime().date() ==
          QDate::fromString(QString::fromLatin1(day), Qt::ISODate))
        return r;
    return -1;
  }

  // VEK_SHOT_DIR keeps a picture of the page at 1200x800 to look at.
  void keepShot(const QString &name) {
    // Without the variable nothing is shown or saved, and the test goes on unchanged.
    const QString folder = qEnvironmentVariable("VEK_SHOT_DIR");
    if (folder.isEmpty()) return;
    shell->resize(1200, 800);
    shell->show();
    // Lets the resize and show events run, so that the picture has the page laid out at its new
    // size.
    QApplication::processEvents();
    shell->grab().save(folder + QLatin1Char('/') + name);
  }

  // Each test gets a new fixture and so a new folder: no season passes from one test to the next.
  QTemporaryDir dir;
};

// A second page on the same register, as a client opened later or on
// another desk.
struct SecondPage {
  // The page is told where the register is before it is shown and entered. The farm is chosen
  // before the parcel, since the parcels offered belong to a farm. The folder is captured by
  // reference and must outlive this object, which holds when the fixture owns it and the test body
  // owns the page.
  explicit SecondPage(vektest::DemoDataModule &archive, const QTemporaryDir &dir)
      : dmVek(archive.connectionName()), shell(AssistantPage::ShellLayout()) {
    page = new AssistantPage(shell, PageContext{archive.dm(), dmVek, &saveQuery});
    page->registerLocation = [&dir]() -> std::optional<RegisterLocation> {
      return RegisterIn(dir);
    };
    page->windowShown();
    page->pageEntered();
    page->registerBar->cbAzienda->setCurrentIndex(1);
    page->registerBar->cbParticella->setCurrentIndex(1);
  }
  MemTable &plan() { return page->data->tmpAssTratt; }
  TDmVek dmVek;
  ArchivePage shell;
  AssistantPage *page = nullptr;
  // The page receives the address of this member, so a SecondPage has to stay where it was built
  // and not be copied.
  bool saveQuery = false;
};

}  // namespace

TEST_F(RegisterPageTest, WithoutAParcelTheTreatmentAsksForOne) {
  // Checked first because without an open register a treatment is accepted with no parcel, as the
  // broken register test shows, and the message would never come.
  ASSERT_TRUE(page->reg->isOpen());
  add("Vitesana Rame WG", kDownyMildew, "2026-05-01", "2");
  EXPECT_TRUE(messageTexts().contains(ChooseParcelMessage()))
      << messageTexts().join("\n").toStdString();
  EXPECT_EQ(plan().recordCount(), 0);
}

TEST_F(RegisterPageTest, ANewUsersSeasonIsMarkedAndTheFindingsFollowTheRow) {
  makeSeason();
  // Four and not five: the plan shows the chosen parcel's treatments only.
  ASSERT_EQ(plan().recordCount(), 4) << messageTexts().join("\n").toStdString();
  EXPECT_EQ(panel().edAssAppezzamenti->text(), "Vigna Alta");
  const int shortInterval = recordOf(plan(), "2026-05-05");
  const int overDose = recordOf(plan(), "2026-05-20");
  const int notAdmitted = recordOf(plan(), "2026-05-25");
  // Three different causes, one mark: the check column says "Violazione" and the dose cell turns
  // red, also where the dose itself is not what is wrong.
  for (int record : {shortInterval, overDose, notAdmitted}) {
    EXPECT_EQ(cell(record, "CONTROLLO"), "Violazione") << record;
    EXPECT_EQ(grid().cellStyle(record, grid().columns().indexOf("cxGridAssTrattDOSE_HA")).kind,
              GridStyle::TestoRosso);
  }
  // Moving the table's current row is what refreshes the findings panel, so the move has to come
  // before the lines are read.
  const auto shown = [this](int record) {
    plan().moveTo(record);
    return page->findings->shownLines().join("\n");
  };
  EXPECT_TRUE(shown(overDose).contains(
      "Violazione | b | etichetta | Dose 3 kg/ha > Dose max 2,5 kg/ha (etichetta)"))
      << shown(overDose).toStdString();
  // From 1 May to 5 May: the finding names the earlier treatment's day and the days between.
  EXPECT_TRUE(shown(shortInterval).contains("Intervallo 4 giorni dal trattamento del 01/05/2026"))
      << shown(shortInterval).toStdString();
  EXPECT_TRUE(shown(notAdmitted).contains("non ammessa contro"))
      << shown(notAdmitted).toStdString();
  keepShot(QStringLiteral("shot-plan-riga.png"));
  // In season mode the panel no longer follows the row: it shows one line for each finding the
  // register holds.
  page->findings->rbStagione->setChecked(true);
  EXPECT_EQ(page->findings->shownLines().size(), page->reg->findings().size());
  keepShot(QStringLiteral("shot-plan-stagione.png"));
  // Read through the register, not from the grid, to see what was stored. The stage typed as "60 -
  // Fioritura" is kept as its code "60" alone.
  const std::optional<Treatment> stored = page->reg->treatmentOfRecord(plan(), overDose);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->bbchCode, "60");
  EXPECT_EQ(stored->operatorName, "Mario Rossi");
  EXPECT_EQ(stored->eppoCode, "VITVI");

  // Reopened: the same season, the same marks.
  SecondPage again(*archive, dir);
  // Nothing is added on this page, so its four rows and their marks can only come from the
  // register.
  ASSERT_EQ(again.plan().recordCount(), 4);
  EXPECT_EQ(again.plan().recordValue(recordOf(again.plan(), "2026-05-20"), "CONTROLLO"),
            "Violazione");
  again.page->registerBar->cbParticella->setCurrentIndex(2);
  EXPECT_EQ(again.plan().recordCount(), 1);
}

TEST_F(RegisterPageTest, TheSecondSaveOfATreatmentIsRefusedAndItsEditStays) {
  makeSeason();
  // Opened before either edit, so both pages start from the same stored state of the treatment.
  // Opened after the first edit, it would already know the new dose and there would be no
  // conflict.
  SecondPage other(*archive, dir);
  // Each page saves under its own user, so the refusal can be checked to name the one who saved
  // first.
  page->reg->store().setCurrentUser(QStringLiteral("anna@campo"));
  other.page->reg->store().setCurrentUser(QStringLiteral("luca@ufficio"));
  const auto editDose = [this](MemTable &table, double dose) {
    table.moveTo(recordOf(table, "2026-05-20"));
    table.edit();
    table.fieldByName("DOSE_HA")->setValue(dose);
    // Posting the row is the step that saves it to the register, and so the point where a conflict
    // shows.
    table.post();
  };
  // 2,4 is under the 2,5 maximum and the treatment before is fifteen days back, so the violation
  // goes away on the first page.
  editDose(plan(), 2.4);
  EXPECT_NE(cell(recordOf(plan(), "2026-05-20"), "CONTROLLO"), "Violazione");
  // Drops what earlier steps reported, so that the single message counted below is the refusal.
  messages.clear();
  editDose(other.plan(), 2.2);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages.front().text.contains("anna@campo")) << messages.front().text.toStdString();
  // The refused page keeps the typed 2,2 in its own table, so the user does not lose the entry.
  EXPECT_EQ(other.plan().recordValue(recordOf(other.plan(), "2026-05-20"), "DOSE_HA").toDouble(),
            2.2);
  // A page opened afterwards reads 2,4: the refused save did not touch the file.
  SecondPage third(*archive, dir);
  EXPECT_EQ(third.plan().recordValue(recordOf(third.plan(), "2026-05-20"), "DOSE_HA").toDouble(),
            2.4);
}

TEST_F(RegisterPageTest, RemovingAskesAndTheCopyIsANewTreatment) {
  makeSeason();
  plan().moveTo(recordOf(plan(), "2026-05-01"));
  // Copies the current row, the one of 1 May: four rows become five.
  page->actDuplicaRecord->trigger();
  EXPECT_EQ(plan().recordCount(), 5);
  // Sets the reply to the page's confirmation question. With false the removal is called off and
  // the five rows stay; with true the same command leaves four.
  answer = false;
  plan().moveTo(recordOf(plan(), "2026-05-25"));
  page->plan->btnAssCancella->trigger();
  EXPECT_EQ(plan().recordCount(), 5);
  answer = true;
  page->plan->btnAssCancella->trigger();
  EXPECT_EQ(plan().recordCount(), 4);
  // The reply is still true here, so removing everything goes through.
  page->actAssEliminaTutto->trigger();
  EXPECT_EQ(plan().recordCount(), 0);
  SecondPage again(*archive, dir);
  EXPECT_EQ(again.plan().recordCount(), 0);
}

TEST_F(RegisterPageTest, TheElectronicRecordIsWrittenThroughTheFileDialog) {
  makeSeason();
  const QString path = dir.filePath(QStringLiteral("registro.csv"));
  // The handler chooses the file as the user would and returns true to accept. It refers to the
  // local path, so it is taken out again right after the export, before path goes away.
  const FileDialogHandler previous = SetFileDialogHandler([&path](FileDialogRequest &request) {
    EXPECT_EQ(request.kind, FileDialogKind::Save);
    request.fileName = path;
    return true;
  });
  page->actRegistroElettronico->trigger();
  SetFileDialogHandler(previous);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << messageTexts().join("\n").toStdString();
  // Rows end in CR LF; skipping empty parts drops the piece after the last line end, which would
  // count as a seventh line.
  const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
  // One line of field names plus five treatments: the export covers both parcels, though only the
  // first is chosen on the page.
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines.first(), ElectronicRecord::FieldNames().join(','));
  EXPECT_TRUE(lines.at(1).contains("Vigna Alta"));
  EXPECT_TRUE(lines.at(1).contains("VITVI"));
}

TEST_F(RegisterPageTest, ThePrintedRegisterReadsBack) {
  // The text is read back with an external tool, so where it is not installed the test is skipped
  // and not failed.
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  makeSeason();
  const QString pdf = dir.filePath(QStringLiteral("registro.pdf"));
  // Takes the place of the preview window: the document it would show is written to a PDF instead,
  // and the parent widget is not used.
  const ReportPreviewHandler previous =
      SetReportPreviewHandler([&pdf](const report::ReportDocument &document, QWidget *) {
        report::WriteReportPdf(document, pdf);
      });
  page->actStampaRegistro->trigger();
  SetReportPreviewHandler(previous);
  QProcess pdftotext;
  // The final "-" sends the text to standard output, where it is read once the process has ended.
  pdftotext.start("pdftotext", {"-layout", pdf, "-"});
  pdftotext.waitForFinished(60000);
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  for (const char *expected :
       {"Registro dei trattamenti", "Azienda Collina", "Stagione: 2026", "Vigna Alta",
        "Vigna Bassa", "VITVI", "Botrivin Duo WG", "Rossi", "01/05/2026", "08:30"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                              << text.toStdString();
}

TEST_F(RegisterPageTest, ADoubleClickOnAUsableProductFillsTheEntry) {
  makeSeason();
  // Choosing the adversity is what fills the list of answers read next.
  page->usable->cxAvversita->setEditValue(kDownyMildew);
  const QList<ProductAnswer> &answers = page->usable->answers();
  ASSERT_FALSE(answers.isEmpty()) << page->usable->lbStato->text().toStdString();
  // Finds the first answer that is usable and has a maximum dose, since the dose is compared in
  // the entry panel below. The row stays -1 if there is none.
  int usableRow = -1;
  for (int i = 0; i < answers.size(); ++i)
    if (answers.at(i).usable && answers.at(i).doseMax > 0 && usableRow < 0) usableRow = i;
  ASSERT_GE(usableRow, 0);
  // Usable products come first.
  EXPECT_EQ(usableRow, 0);
  page->pgEsiti->setCurrentWidget(page->usable);
  keepShot(QStringLiteral("shot-cosa-posso-usare.png"));
  // A copy, because answers refers to the panel's own list, which must not be relied on once pick
  // has run.
  const ProductAnswer chosen = answers.at(usableRow);
  page->usable->pick(usableRow);
  EXPECT_EQ(panel().cxAssProdotto->editValue(), chosen.productCode);
  EXPECT_EQ(panel().cxAssAvversita->editValue(), kDownyMildew);
  EXPECT_EQ(panel().edDoseImp->text(), GeneralNumberText(chosen.doseMax));
  EXPECT_EQ(panel().cxAssUmDose->editValue(), chosen.doseUnitCode);

  // "Perché non..." a product without a use against the adversity.
  page->usable->edPercheNon->setText("Botrivin Duo WG");
  // Setting the text from code does not emit this signal in Qt; only a user leaving the field or
  // pressing Enter does, so the test emits it.
  emit page->usable->edPercheNon->editingFinished();
  // Becomes true only if the product is in the list and marked as not usable. A product missing
  // from the list leaves it false, and the test fails.
  bool asked = false;
  for (const ProductAnswer &a : page->usable->answers())
    if (a.productCode == kBotrivinCode) asked = !a.usable;
  EXPECT_TRUE(asked);
}

TEST_F(RegisterPageTest, TheParcelWindowReadsTheCropsEppoCodeAndRefusesWhatDoesNotExist) {
  ParcelDialog dialog(archive->dm(), Parcel());
  dialog.edNome->setText("Vigna Nuova");
  // Typed with a decimal comma: "1,75" has to be read as 1.75 hectares.
  dialog.edSuperficie->setText("1,75");
  // Only the crop is chosen; the EPPO code checked below is derived from it.
  dialog.cxColtura->setEditValue(QString::number(kVite));
  const Parcel parcel = dialog.parcel();
  EXPECT_DOUBLE_EQ(parcel.areaHa, 1.75);
  EXPECT_EQ(parcel.cropId, kVite);
  EXPECT_EQ(parcel.eppoCode, "VITVI");
  dialog.edRaccolta->setText("31/02/2026");
  EXPECT_THROW(dialog.parcel(), VekError);
  // Emptied so that the zero area is the only thing left to refuse in the last check.
  dialog.edRaccolta->setText("");
  dialog.edSuperficie->setText("0");
  EXPECT_THROW(dialog.parcel(), VekError);
}

namespace {

// A register file that is not a register: the page says so once and keeps
// a plain plan.
class BrokenRegisterPageTest : public AssistantPageTest {
 protected:
  // Plain text is written under the register's file name before the location is handed out, so the
  // page finds a file there that it cannot open, not an empty folder where it would start a new
  // register.
  std::optional<RegisterLocation> registerLocation() override {
    QFile file(dir.filePath(QStringLiteral("registro.db")));
    if (file.open(QIODevice::WriteOnly)) file.write("questo non è un registro\n");
    return RegisterIn(dir);
  }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(BrokenRegisterPageTest, AnUnreadableRegisterLeavesAPlainPlan) {
  EXPECT_FALSE(page->reg->isOpen());
  // Stops the test if there is no message, since front() on an empty list is undefined.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages.front().text.startsWith("Impossibile aprire il registro dei trattamenti"))
      << messages.front().text.toStdString();
  EXPECT_FALSE(page->registerBar->cbAzienda->isEnabled());
  // No farm or parcel was made, yet the row is accepted: the parcel is asked for only when a
  // register is open.
  addVineTreatment("Vitesana Rame WG", kDownyMildew, QDateTime(QDate(2026, 5, 1), QTime(8, 0)), "1",
                   "2", "KGHA", "");
  EXPECT_EQ(plan().recordCount(), 1);
  // The row lives in the plan alone, so it has no register id.
  EXPECT_TRUE(plan().recordValue(0, "ID_TRATT").isNull());
}
