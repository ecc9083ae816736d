// The page "LMR: livelli massimi di residui" on the demo archive as a user
// drives it: a substance applied, its limits with the status text, the
// revoked name in red and the future and previous limits; the two sheets;
// the refused empty filter; the row filter of "Impiego in Italia"; the
// reset; the note and document ellipses; the hand-offs between the MRL,
// substance and product pages with their guards.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "data/TDmVek.h"
#include "data/UseTree.h"
#include "mrl/LimitPageData.h"
#include "mrl/widgets/LimitDataPagesView.h"
#include "mrl/widgets/LimitFilterPanel.h"
#include "mrl/widgets/LimitPage.h"
#include "mrl/widgets/LimitSheetPages.h"
#include "products/ProductPageData.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/ProductPage.h"
#include "substances/SubstancePageData.h"
#include "substances/widgets/SubstanceDataPagesView.h"
#include "substances/widgets/SubstanceFilterPanel.h"
#include "substances/widgets/SubstancePage.h"
#include "support/DemoDataModule.h"
#include "support/PageSet.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/SheetFields.h"
#include "windows/widgets/TfrmInfo.h"
#include "windows/widgets/UseTreeView.h"

namespace {

// Works the MRL, substance and product pages through their own controls on the demo archive. A
// test sets a filter, presses the apply button and reads the outcome from the list's table, the
// grid's text, the status text or the sheets. Messages go to a recording handler, so a refusal
// shows up as an entry in messages. Some expected counts are queried from the archive by scalar();
// other expected values are fixed and hold for the demo data only.
const QString kMetribuzin = QStringLiteral("SA0051");
const QString kChlorpyrifos = QStringLiteral("SA0038");

// The MRL, substance and product pages in their shells, handing work to
// each other as the main window does; every message recorded.
class ThreePages : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the archive the skip leaves SetUp here and the test body does not run, so the page
    // pointers, still null, are not used.
    archive_ = vektest::DemoDataModule::instance();
    if (!archive_) GTEST_SKIP() << "no demo archive";
    set_ = std::make_unique<vektest::PageSet>(*archive_);
    substances = set_->add<SubstancePage>();
    products = set_->add<ProductPage>();
    limits = set_->add<LimitPage>();
    // Started once all three pages are in the set, as the hand-offs run between them.
    set_->start(vektest::PageSet::HandOffs::On);
  }

  void applySubstance(const QString &code) {
    // Goes through the combo and the button as a user would. Nothing is returned: a refusal has to
    // be looked for in messages.
    limits->filter->cbPrincAtt_Lmr->setEditValue(code);
    limits->filter->btnApplicaFiltroLmr->click();
  }

  int recordOf(const QString &plantProduct) const {
    const MemTable &t = limits->data->qLmr;
    for (int r = 0; r < t.recordCount(); ++r)
      if (t.recordValue(r, "ProdottoVegetale").toString() == plantProduct) return r;
    return -1;
  }

  QString cell(int record, const char *column) const {
    // The record is a number in the table, not a position on the screen; the grid's recordAt()
    // leads from the second to the first.
    const GridData &grid = limits->pages->dbGridLmr->data();
    return grid.displayText(
        record, grid.columns().indexOf(QStringLiteral("dbGridLmr") + QLatin1String(column)));
  }

  int scalar(const QString &sql) const {
    // Its own query on the same connection, so the count does not come from the list under test.
    // Only the first column of the first row is read.
    SqlQuery q(QStringLiteral("qCount"), nullptr, archive_->connectionName());
    q.setSql({sql});
    q.open();
    return q.recordValue(0, 0).toInt();
  }

  vektest::DemoDataModule *archive_ = nullptr;
  std::unique_ptr<vektest::PageSet> set_;
  SubstancePage *substances = nullptr;
  ProductPage *products = nullptr;
  LimitPage *limits = nullptr;
  std::vector<MessageRequest> messages;
  // Declared after messages, so it is built after the vector it fills and destroyed before it.
  ScopedMessageHandler handler{[this](MessageRequest &r) {
    messages.push_back(r);
    return false;
  }};
};

}  // namespace

TEST_F(ThreePages, ASubstanceListsItsLimitsWithFutureAndPreviousLimitsAndBothSheets) {
  applySubstance(kMetribuzin);
  ASSERT_TRUE(messages.empty());
  LimitDataPagesView *view = limits->pages;
  const MemTable &list = limits->data->qLmr;
  // The join is there only for RICERCA, which the list also requires. Equal counts show in
  // addition that the list gives this substance exactly one row for each limit.
  EXPECT_EQ(list.recordCount(),
            scalar(QStringLiteral("select count(*) from LMR l join PRODOTTI_VEGETALI pv on "
                                  "pv.ID_PV = l.ID_PV where pv.RICERCA = 1 and l.CODICE_PA = "
                                  "'SA0051'")));
  // Taken from the combo, so the checks below compare the list and the sheet with the name the
  // user picked.
  const QString name = limits->filter->cbPrincAtt_Lmr->displayText();
  EXPECT_FALSE(name.isEmpty());
  EXPECT_EQ(view->sbDatiLmrFiltro->text(), QStringLiteral("Filtro applicato: ") + name);
  const int tomatoes = recordOf(QStringLiteral("Pomodori"));
  ASSERT_GE(tomatoes, 0);
  EXPECT_EQ(cell(tomatoes, "DecoPAd"), name);
  EXPECT_EQ(cell(tomatoes, "LMR"), "0,1*");
  EXPECT_EQ(cell(tomatoes, "LmrFuturo"), "0,01* dal 06/01/2027");
  EXPECT_EQ(cell(tomatoes, "LmrPrec"), "");
  const GridData &grid = view->dbGridLmr->data();
  EXPECT_EQ(grid.footerText(grid.columns().indexOf("dbGridLmrDecoPAd")),
            QStringLiteral("Record: %1").arg(list.recordCount()));
  QStringList captions;
  // Hidden columns are passed over. The captions are gathered in column order, so the comparison
  // fixes both which columns show and their sequence.
  for (int c = 0; c < grid.columnCount(); ++c)
    if (grid.isShown(c)) captions << grid.caption(c);
  EXPECT_EQ(captions, (QStringList{"Sostanza Attiva", "Prodotto Vegetale", "LMR",
                                   "Norma LMR attuale", "Impiego in Italia", "Tipo Impiego",
                                   "LMR Futuro", "LMR Precedente", "Art. 2", "Tipologia",
                                   "Gruppo Chimico", "Codice MoA", "Stato UE", "Bio"}));

  // The two sheets of the current row, and back to the list.
  limits->pages->dbGridLmr->setCurrentRecord(tomatoes);
  // Changing the tab is what activates the sheet's data; the button back to the list switches it
  // off again.
  view->pgDatiLmr->setCurrentWidget(view->tsSchedaPV);
  ASSERT_TRUE(limits->data->sheet.isActive());
  EXPECT_EQ(view->plantProductSheet->fields->value("ProdottoVegetale")->text(), "Pomodori");
  EXPECT_FALSE(view->plantProductSheet->fields->value("CODICE_PV")->text().isEmpty());
  view->pgDatiLmr->setCurrentWidget(view->tsSchedaLMR);
  LimitSheetPage *sheet = view->limitSheet;
  EXPECT_EQ(sheet->fields->value("DecoPAd")->text(), name);
  // The sheet splits what the list writes as "0,1*": the number with its unit here, the asterisk
  // as the ticked box below.
  EXPECT_EQ(sheet->fields->value("LMR")->text(), "0,1 mg/kg");
  EXPECT_TRUE(sheet->cbDetAnaLmr->isChecked());
  EXPECT_EQ(sheet->fields->value("LmrFuturo")->text(), "0,01* dal 06/01/2027");
  sheet->btnTornaElencoLMR->click();
  EXPECT_EQ(view->pgDatiLmr->currentWidget(), view->tsElencoLMR);
  EXPECT_FALSE(limits->data->sheet.isActive());

  // A revoked substance: its name in red with " (**)", its previous limit.
  applySubstance(kChlorpyrifos);
  // list and grid still refer to the same objects after the second filter; only their contents are
  // new.
  ASSERT_EQ(list.recordCount(), 1);
  const int nameColumn = grid.columns().indexOf("dbGridLmrDecoPAd");
  EXPECT_TRUE(grid.displayText(0, nameColumn).endsWith(" (**)"));
  EXPECT_EQ(grid.cellStyle(0, nameColumn).kind, GridStyle::TestoRosso);
  EXPECT_EQ(cell(0, "LmrPrec"), "0,01* fino al 12/11/2020");
  EXPECT_TRUE(messages.empty());
}

TEST_F(ThreePages, AnEmptyFilterIsRefusedAndTheListKeepsWhatItShowed) {
  LimitFilterPanel *panel = limits->filter;
  // This tick alone is not a condition. It is tried first with no list open and later, still
  // ticked, over an open one.
  panel->cbImpiegoItalia->setChecked(true);
  panel->btnApplicaFiltroLmr->click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Error);
  EXPECT_EQ(messages[0].text, QStringLiteral("Selezionare almeno un filtro."));
  EXPECT_FALSE(limits->data->qLmr.isOpen());

  applySubstance(kMetribuzin);
  // The tick for Italy is still on, so this counts only the limits of the substance with an
  // authorised use.
  const int rows = limits->data->qLmr.recordCount();
  panel->cbPrincAtt_Lmr->setFocus();
  // Delete empties the combo, which leaves the tick for Italy as the only thing set.
  QTest::keyClick(panel->cbPrincAtt_Lmr, Qt::Key_Delete);
  EXPECT_TRUE(panel->cbPrincAtt_Lmr->editValue().isEmpty());
  panel->btnApplicaFiltroLmr->click();
  // One more message than before, and the list keeps its rows although the combo no longer names
  // their substance.
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(limits->data->qLmr.recordCount(), rows);
}

TEST_F(ThreePages, ImpiegoInItaliaIsReadWhenTheListOpens) {
  LimitFilterPanel *panel = limits->filter;
  panel->cbFiltroProdVegeLmr->setChecked(true);
  // Typing in the search box is enough to choose the node, as the label shows; the tree itself is
  // not clicked.
  panel->edRicercaTvLmr->setText(QStringLiteral("Pomodori"));
  EXPECT_EQ(panel->lbSelezioneLmr->text(), QStringLiteral("Pomodori"));
  panel->cbImpiegoItalia->setChecked(true);
  panel->btnApplicaFiltroLmr->click();
  ASSERT_TRUE(messages.empty());
  const MemTable &list = limits->data->qLmr;
  const int authorised = list.recordCount();
  // With no rows the loop below would pass without checking anything.
  ASSERT_GT(authorised, 0);
  for (int r = 0; r < authorised; ++r)
    EXPECT_TRUE(list.recordValue(r, "ImpiegoAutorizzato").toBool());
  EXPECT_TRUE(limits->pages->sbDatiLmrFiltro->text().startsWith(
      QStringLiteral("Filtro applicato: Pomodori, Solo con impiego autorizzato in Italia")));
  // Unticking changes nothing until the filter is applied again.
  panel->cbImpiegoItalia->setChecked(false);
  EXPECT_EQ(list.recordCount(), authorised);
  panel->btnApplicaFiltroLmr->click();
  EXPECT_GT(list.recordCount(), authorised);
  // The current row is the first the list shows (by substance name).
  EXPECT_EQ(list.currentRecord(), limits->pages->dbGridLmr->data().recordAt(0));

  // The reset keeps the tree and its search; the rest is cleared.
  panel->cbTipologiaLmr->setEditValue(QStringLiteral("0004"));
  panel->cbBioLMR->setChecked(true);
  panel->btnResetLmr->click();
  EXPECT_FALSE(list.isOpen());
  EXPECT_TRUE(limits->pages->sbDatiLmrFiltro->text().isEmpty());
  EXPECT_TRUE(panel->cbTipologiaLmr->editValue().isEmpty());
  EXPECT_FALSE(panel->cbBioLMR->isChecked());
  EXPECT_FALSE(panel->cbFiltroProdVegeLmr->isChecked());
  // The tree is enabled only together with its tick box, yet its current node survives the reset,
  // as the last check shows.
  EXPECT_FALSE(panel->TvLmr->isEnabled());
  EXPECT_EQ(panel->edRicercaTvLmr->text(), QStringLiteral("Pomodori"));
  EXPECT_EQ(CurrentUseTreeNode(limits->data->TmpTvLmr).text, QStringLiteral("Pomodori"));
}

TEST_F(ThreePages, TheNoteAndTheDocumentsOfARowOpenFromItsEllipses) {
  applySubstance(kMetribuzin);
  const int tomatoes = recordOf(QStringLiteral("Pomodori"));
  ASSERT_GE(tomatoes, 0);
  QString caption, note;
  QSize size;
  // The note opens in a modal window that holds up ellipsisClicked until it is closed. The reading
  // is therefore queued beforehand and runs inside that window's event loop.
  QTimer::singleShot(0, [&] {
    if (auto *window = qobject_cast<TfrmEditaText *>(QApplication::activeModalWidget())) {
      caption = window->windowTitle();
      note = window->Memo->toPlainText();
      size = window->size();
      // Closing the window lets ellipsisClicked return; without this the test would wait for a
      // user.
      window->close();
    }
  });
  limits->pages->ellipsisClicked(tomatoes, QStringLiteral("dbGridLmrDecoPAd"));
  EXPECT_EQ(caption, QStringLiteral("Note LMR"));
  EXPECT_EQ(note, limits->data->qLmr.recordValue(tomatoes, "NoteLMR").toString());
  EXPECT_EQ(size, QSize(500, 200));

  QStringList opened;
  // Records the path in place of opening it. The list is a local captured by reference, so the
  // handler is taken away again after the clicks.
  SetShellOpenHandler([&](const QString &path) {
    opened << path;
    return true;
  });
  // Four clicks but one path expected: a column without a document must not reach the handler at
  // all.
  for (const char *column : {"dbGridLmrRiferimentoNormativo", "dbGridLmrLmrFuturo",
                             "dbGridLmrLmrPrec", "dbGridLmrProdottoVegetale"})
    limits->pages->ellipsisClicked(tomatoes, QLatin1String(column));
  SetShellOpenHandler({});
  // The limit in force names no regulation in the sources, the previous
  // limit is none: only the future limit's document opens.
  EXPECT_EQ(opened,
            QStringList{limits->data->qLmr.recordValue(tomatoes, "FilePDFFuturo").toString()});
  // Without this, an empty path opened for an empty field would satisfy the comparison above.
  EXPECT_FALSE(opened.value(0).isEmpty());
}

TEST_F(ThreePages, TheHandOffsCarryTheSubstanceAndWarnWithoutAList) {
  // No filter has run on any page yet, so there is no current substance: each of the three actions
  // warns and no page comes to the front.
  limits->actSostanzaAttivaLmr->trigger();
  limits->actProdottiSALmr->trigger();
  substances->actLmrPr->trigger();
  ASSERT_EQ(messages.size(), 3u);
  for (const MessageRequest &m : messages) {
    EXPECT_EQ(m.kind, MessageKind::Warning);
    EXPECT_EQ(m.text, QStringLiteral("Nessuna Sostanza Attiva selezionata."));
  }
  EXPECT_TRUE(set_->shown.isEmpty());
  messages.clear();

  // "LMR" of the substance page: the limits of its current substance.
  substances->filter->cbNomePa->setEditValue(kMetribuzin);
  substances->filter->btnApplicaFiltroPa->click();
  // Makes the substance the current record, which is the one the action hands over.
  ASSERT_TRUE(substances->data->qPa.locate("CODICE", kMetribuzin));
  // The MRL page is left on a sheet, to show that the hand-off brings it back to the list.
  limits->pages->pgDatiLmr->setCurrentWidget(limits->pages->tsSchedaLMR);
  substances->actLmrPr->trigger();
  ASSERT_TRUE(messages.empty());
  EXPECT_EQ(set_->shown, QStringList{"LimitPage"});
  EXPECT_EQ(limits->filter->cbPrincAtt_Lmr->editValue(), kMetribuzin);
  EXPECT_EQ(limits->pages->pgDatiLmr->currentWidget(), limits->pages->tsElencoLMR);
  ASSERT_TRUE(limits->data->qLmr.isOpen());
  EXPECT_EQ(limits->data->qLmr.recordCount(), 5);

  // "Sostanza Attiva": the substance sheet of the current row.
  set_->shown.clear();
  // The substance page still held this substance from the step before; after the reset, what it
  // shows can only come from the hand-off.
  substances->filter->resetAction()->trigger();
  limits->actSostanzaAttivaLmr->trigger();
  EXPECT_EQ(set_->shown, QStringList{"SubstancePage"});
  EXPECT_EQ(substances->filter->cbNomePa->editValue(), kMetribuzin);
  EXPECT_EQ(substances->pages->pgDatiPa->currentWidget(), substances->pages->tsPaDatiScheda);
  EXPECT_EQ(substances->data->currentSubstance(), kMetribuzin);

  // "Tutti i prodotti": the substance applied, then all its products.
  set_->shown.clear();
  limits->actProdottiSALmr->trigger();
  ASSERT_TRUE(messages.empty());
  EXPECT_EQ(set_->shown, QStringList{"ProductPage"});
  EXPECT_EQ(products->filter->cbPrincAtt_Pr->editValue(), kMetribuzin);
  // The hand-off also picks the choice for all products, and the check after it shows that the
  // filter has been applied and not just filled in.
  EXPECT_TRUE(products->filter->rbSaTutti->isChecked());
  EXPECT_TRUE(products->data->qPr.isOpen());
}

TEST_F(ThreePages, TheChemicalGroupsAreThoseOfTheChosenType) {
  LimitFilterPanel *panel = limits->filter;
  // The lookup is shared through the data module, so the test can count the very rows the combo
  // offers.
  SqlQuery &groups = archive_->dm().Lookup(QStringLiteral("GruppiChimici"));
  // The last round clears the type after two that set one, so groups left over from the round
  // before would show in the count.
  for (const QString &type : {QStringLiteral("0004"), QStringLiteral("0001"), QString()}) {
    panel->cbTipologiaLmr->setEditValue(type);
    // Called as if the list were about to drop down, which loads the groups for the chosen type;
    // the count is only meaningful after it succeeds.
    ASSERT_TRUE(panel->cbGruppiChimiciLmr->beforePopup());
    EXPECT_EQ(groups.recordCount(),
              scalar(QStringLiteral("select count(*) from GRUPPICHIMICI_PER_TIPOLOGIA where "
                                    "COD_TIPO = ") +
                     QuotedStr(type)))
        << type.toStdString();
  }
}
