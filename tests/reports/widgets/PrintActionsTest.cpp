// "Stampa" on the product, substance and MRL pages over the demo archive, as
// a user drives it: the page shown decides the dialog, the dialog's choice
// the report; the preview gets the report (recorded here instead of a
// window). The dose page only warns.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "data/TDmVek.h"
#include "mrl/LimitPageData.h"
#include "mrl/widgets/LimitDataPagesView.h"
#include "mrl/widgets/LimitFilterPanel.h"
#include "mrl/widgets/LimitPage.h"
#include "products/ProductDataPages.h"
#include "products/ProductPageData.h"
#include "products/widgets/ProductDataPagesView.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/ProductPage.h"
#include "reports/TdmStp.h"
#include "reports/widgets/ReportPreview.h"
#include "reports/widgets/StpDialogs.h"
#include "substances/SubstancePageData.h"
#include "substances/widgets/SubstanceDataPagesView.h"
#include "substances/widgets/SubstanceFilterPanel.h"
#include "substances/widgets/SubstancePage.h"
#include "support/DemoDataModule.h"
#include "support/PageSet.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/RadioGroup.h"

namespace {

class PrintActions : public ::testing::Test {
 protected:
  void SetUp() override {
    archive_ = vektest::DemoDataModule::instance();
    if (!archive_) GTEST_SKIP() << "no demo archive";
    stp_ = std::make_unique<TdmStp>(archive_->dm());
    set_ = std::make_unique<vektest::PageSet>(*archive_);
    substances = set_->add<SubstancePage>();
    products = set_->add<ProductPage>();
    limits = set_->add<LimitPage>();
    set_->start(vektest::PageSet::HandOffs::Off);
    products->dmStp = stp_.get();
    substances->dmStp = stp_.get();
    limits->dmStp = stp_.get();
    SetReportPreviewHandler([this](const report::ReportDocument &document, QWidget *) {
      previews.push_back(document);
    });
  }
  void TearDown() override { SetReportPreviewHandler({}); }

  // Answers the next modal dialog: answer sets its controls; accepted
  // presses OK, else Annulla. The dialog's name is recorded.
  void answerDialog(std::function<void(QDialog &)> answer, bool accepted = true) {
    QTimer::singleShot(0, [this, answer = std::move(answer), accepted] {
      auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      dialogs << dialog->objectName() + QLatin1Char('|') + dialog->windowTitle();
      answer(*dialog);
      accepted ? dialog->accept() : dialog->reject();
    });
  }

  void filterOrganicProducts() {
    products->filter->cbPrBio->setChecked(true);
    products->filter->applyAction()->trigger();
    ASSERT_GT(products->data->qPr.recordCount(), 3);
  }

  QStringList texts() const {
    QStringList all;
    for (const MessageRequest &r : messages) all << r.text;
    return all;
  }

  vektest::DemoDataModule *archive_ = nullptr;
  std::unique_ptr<TdmStp> stp_;
  std::unique_ptr<vektest::PageSet> set_;
  SubstancePage *substances = nullptr;
  ProductPage *products = nullptr;
  LimitPage *limits = nullptr;
  std::vector<report::ReportDocument> previews;
  QStringList dialogs;
  std::vector<MessageRequest> messages;
  ScopedMessageHandler recorder{[this](MessageRequest &r) {
    messages.push_back(r);
    return false;
  }};
};

}  // namespace

TEST_F(PrintActions, TheDosePageOnlyWarns) {
  products->pages->pgDatiPr->setCurrentWidget(products->pages->tsPrElencoDosi);
  products->actStampaPr->trigger();
  EXPECT_EQ(texts(), QStringList{QStringLiteral("Stampa attualmente non disponibile")});
  EXPECT_TRUE(previews.empty());
  EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(PrintActions, TheProductListPrintsInTheFormChosenAndAnnullaPrintsNothing) {
  filterOrganicProducts();
  answerDialog([](QDialog &d) { static_cast<TfrmStampaElencoPr &>(d).rgStampa->setItemIndex(1); });
  products->actStampaPr->trigger();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(dialogs, QStringList{QStringLiteral("TfrmStampaElencoPr|Stampa elenco Prodotti")});
  const report::ReportDocument &reduced = previews.front();
  EXPECT_EQ(reduced.name, QStringLiteral("rpElencoPrRid"));
  EXPECT_FALSE(reduced.landscape);
  EXPECT_EQ(reduced.legendLabel, QStringLiteral("Filtro Prodotti:"));
  EXPECT_EQ(reduced.legendLines, products->data->reportFilterLines());

  answerDialog([](QDialog &) {}, false);
  products->actStampaPr->trigger();
  EXPECT_EQ(previews.size(), 1u);
}

TEST_F(PrintActions, AllSheetsOfTheListPrintOneGroupEachAndTheListKeepsItsRow) {
  filterOrganicProducts();
  MemTable &list = products->data->qPr;
  list.moveTo(2);
  const QString current = ProductDataPages::currentProduct(list);
  products->pages->pgDatiPr->setCurrentWidget(products->pages->tsPrDatiScheda);
  ASSERT_EQ(products->pages->logic().sheet().productCode(), current);
  answerDialog([](QDialog &d) { static_cast<TfrmSelStpPr &>(d).rgStampa->setItemIndex(1); });
  products->actStampaPr->trigger();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(dialogs, QStringList{QStringLiteral("TfrmSelStpPr|Selezione stampa Scheda Prodotti")});
  EXPECT_EQ(previews.front().name, QStringLiteral("ppReportSchedaPr"));
  EXPECT_EQ(int(previews.front().groups.size()), list.recordCount());
  for (const report::Group &group : previews.front().groups) EXPECT_TRUE(group.newPage);
  EXPECT_EQ(list.currentRecord(), 2);
  EXPECT_EQ(products->pages->logic().sheet().productCode(), current);

  // "Solo il Prodotto selezionato": the sheet shown.
  answerDialog([](QDialog &) {});
  products->actStampaPr->trigger();
  ASSERT_EQ(previews.size(), 2u);
  ASSERT_EQ(previews.back().groups.size(), 1u);
  EXPECT_EQ(stp_->TmpStpSchedaPr.recordValue(0, QStringLiteral("COD_PRODOTTO")).toString(),
            current);
}

TEST_F(PrintActions, TheSubstancePagePrintsItsListFormsAndItsSheetsWithTheTickedSections) {
  substances->filter->cbNomePa->setEditValue(QStringLiteral("SA0001"));
  substances->filter->applyAction()->trigger();
  ASSERT_EQ(substances->data->qPa.recordCount(), 1);
  answerDialog([](QDialog &d) { static_cast<TfrmStampaElencoPa &>(d).rgStampa->setItemIndex(2); });
  substances->actStampaPa->trigger();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews.back().name, QStringLiteral("rpElencoPaScad"));
  EXPECT_TRUE(previews.back().landscape);
  EXPECT_EQ(previews.back().legendLabel, QStringLiteral("Filtro Sostanze Attive:"));

  substances->pages->pgDatiPa->setCurrentWidget(substances->pages->tsPaDatiScheda);
  answerDialog([](QDialog &d) {
    auto &dialog = static_cast<TfrmSelStpPa &>(d);
    ASSERT_EQ(dialog.sectionBoxes.size(), 8u);
    EXPECT_EQ(dialog.sectionBoxes[1]->text(), QStringLiteral("Proprietà chimico-fisiche"));
    dialog.sectionBoxes[0]->setChecked(false);
    dialog.sectionBoxes[6]->setChecked(false);
  });
  substances->actStampaPa->trigger();
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_EQ(dialogs.last(), QStringLiteral("TfrmSelStpPa|Selezione stampa Scheda Sostanze Attive"));
  EXPECT_EQ(previews.back().name, QStringLiteral("ppReportSchedaPa"));
  EXPECT_EQ(previews.back().groups.size(), 6u);
}

TEST_F(PrintActions, TheMrlPagePrintsItsListAndWarnsWhenItIsEmpty) {
  EXPECT_EQ(limits->actStampaLMR->text(), QStringLiteral("Stampa"));
  EXPECT_EQ(limits->actStampaLMR->toolTip(), QStringLiteral("Stampa LMR"));
  limits->actStampaLMR->trigger();
  EXPECT_EQ(texts(), QStringList{QStringLiteral("Nessun dato da stampare.")});
  EXPECT_TRUE(previews.empty());

  limits->filter->cbPrincAtt_Lmr->setEditValue(QStringLiteral("SA0001"));
  limits->filter->applyAction()->trigger();
  ASSERT_GT(limits->data->qLmr.recordCount(), 0);
  limits->actStampaLMR->trigger();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews.front().name, QStringLiteral("ppReportLMR"));
  EXPECT_EQ(previews.front().legendLines, limits->data->reportFilterLines());
}

TEST_F(PrintActions, AllSubstanceSheetsPrintEveryFilledSectionAndTheListKeepsItsRow) {
  substances->filter->cbTipologiaPa->setEditValue(QStringLiteral("0002"));
  substances->filter->applyAction()->trigger();
  MemTable &list = substances->data->qPa;
  ASSERT_GT(list.recordCount(), 3);
  substances->pages->pgDatiPa->setCurrentWidget(substances->pages->tsPaDatiScheda);
  list.moveTo(3);
  const QString current = list.recordValue(3, QStringLiteral("CODICE")).toString();
  answerDialog([](QDialog &d) { static_cast<TfrmSelStpPa &>(d).rgStampa->setItemIndex(1); });
  substances->actStampaPa->trigger();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(list.currentRecord(), 3);
  EXPECT_EQ(list.recordValue(list.currentRecord(), QStringLiteral("CODICE")).toString(), current);
  // One group per filled section of every listed substance, by name.
  const MemTable &sections = stp_->kSchedePa;
  EXPECT_EQ(int(previews.front().groups.size()), sections.recordCount());
  EXPECT_GE(sections.recordCount(), list.recordCount());
  for (int r = 1; r < sections.recordCount(); ++r)
    EXPECT_LE(
        QString::compare(sections.recordValue(r - 1, QStringLiteral("DecodificaD")).toString(),
                         sections.recordValue(r, QStringLiteral("DecodificaD")).toString(),
                         Qt::CaseInsensitive),
        0);
}
