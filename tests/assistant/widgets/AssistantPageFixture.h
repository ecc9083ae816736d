#pragma once
// The assistant page in its shell over the demo archive, driven as a user
// drives it: every message recorded (questions answered by the test), the
// windows it opens answered by the test, the shell "open" recorded; labels
// open online, latest edition, from the site kLabelSite.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <memory>
#include <vector>

#include "archives/DocumentAccess.h"
#include "assistant/AssistantArchiveFixture.h"
#include "assistant/AssistantPageData.h"
#include "assistant/widgets/AssistantEntryPanel.h"
#include "assistant/widgets/AssistantPage.h"
#include "assistant/widgets/OptionalDateTimeEdit.h"
#include "assistant/widgets/PlanPage.h"
#include "data/TDmVek.h"
#include "dialogs/widgets/TfrmGetDosi.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"

namespace asstest {

const QString kLabelSite = QStringLiteral("https://editore.example");
// The address the label of a five-digit number opens at.
inline QString LabelAddress(const QString &number) {
  return kLabelSite + QStringLiteral("/vek-archivi/etichette1/") + number + QStringLiteral(".pdf");
}

class AssistantPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    archive = vektest::DemoDataModule::instance();
    if (!archive) GTEST_SKIP() << "no demo archive";
    archive->dm().Cloud = false;
    // Each test starts from a settings file without the assistant's keys.
    IniFile &settings = archive->dm().Settings();
    for (const QString &key : settings.keys(AssistantSection()))
      settings.removeKey(AssistantSection(), key);
    dmVek = std::make_unique<TDmVek>(archive->connectionName());
    shell = std::make_unique<ArchivePage>(AssistantPage::ShellLayout());
    page = new AssistantPage(*shell, PageContext{archive->dm(), *dmVek, &saveQuery});
    page->dialogs.showDoses = [this](TfrmGetDosi &dialog) {
      doseCaptions << dialog.windowTitle();
      return chooseDose ? chooseDose(dialog.Lookup.qTabella) : false;
    };
    page->dialogs.showInfo = [this](const QString &body, int w, int h, const QString &caption) {
      infos.push_back(QStringList{body, QString::number(w), QString::number(h), caption});
    };
    page->dialogs.showLimitsText = [this] { ++limitWindows; };
    page->dialogs.now = [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 5)); };
    // The plan's own behaviour, without a register (the register's tests
    // give one).
    page->registerLocation = [this]() -> std::optional<RegisterLocation> {
      return registerLocation();
    };
    SetShellOpenHandler([this](const QString &path) {
      opened << path;
      return true;
    });
    page->windowShown();
    page->pageEntered();
  }
  void TearDown() override { SetShellOpenHandler({}); }

  AssistantEntryPanel &panel() { return *page->panel; }
  MemTable &plan() { return page->data->tmpAssTratt; }
  GridData &grid() { return page->plan->cxGridAssTratt->data(); }
  // The text the grid shows for a field of a record.
  QString cell(int record, const QString &field) {
    return grid().displayText(record, grid().columns().indexOf("cxGridAssTratt" + field));
  }
  QStringList messageTexts() const {
    QStringList texts;
    for (const MessageRequest &m : messages) texts << m.text;
    return texts;
  }

  // One treatment on the vine, entered in the panel and added.
  void addVineTreatment(const char *product, const QString &adversity, const QDateTime &when,
                        const QString &surface, const QString &dose, const QString &unit,
                        const QString &water) {
    // The date first: the product is checked against it when chosen.
    panel().edDataInizioPrev->setValue(when);
    panel().cxAssColtura->setEditValue(QString::number(kVite));
    panel().cxAssProdotto->setEditValue(ProductCode(*archive, QString::fromUtf8(product)));
    emit panel().adversityListWanted();
    panel().cxAssAvversita->setEditValue(adversity);
    panel().edAssSupHa->setText(surface);
    panel().edDoseImp->setText(dose);
    panel().cxAssUmDose->setEditValue(unit);
    panel().edVolAcqua->setText(water);
    panel().actAggiungiTratt->trigger();
  }

  // Where the page's register lives: none by default.
  virtual std::optional<RegisterLocation> registerLocation() { return std::nullopt; }

  vektest::DemoDataModule *archive = nullptr;
  std::unique_ptr<TDmVek> dmVek;
  std::unique_ptr<ArchivePage> shell;
  AssistantPage *page = nullptr;
  bool saveQuery = false;

  bool answer = false;  // to questions
  std::vector<MessageRequest> messages;
  ScopedMessageHandler handler{[this](MessageRequest &r) {
    messages.push_back(r);
    return answer;
  }};
  std::function<bool(MemTable &doses)> chooseDose;
  QStringList doseCaptions;
  std::vector<QStringList> infos;
  int limitWindows = 0;
  QStringList opened;
  ScopedDocumentAccess documents{
      DocumentAccess{[] {
                       return DocumentSource{0, 1, QString(), kLabelSite};
                     },
                     {},
                     QString()}};
};

}  // namespace asstest
