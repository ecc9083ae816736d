// The page "Disciplinari" on the demo archive as an adviser drives it: a
// crop, an adversity and two regions applied; the rows, their colours and
// the status text; the comparison pages and the constraints window; a rule
// handed to the product, substance and MRL pages; the guards and the reset.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "data/TDmVek.h"
#include "data/UseTree.h"
#include "disciplines/DisciplineListGrid.h"
#include "disciplines/DisciplinePageData.h"
#include "disciplines/widgets/DisciplineDataPagesView.h"
#include "disciplines/widgets/DisciplineFilterPanel.h"
#include "disciplines/widgets/DisciplinePage.h"
#include "mrl/LimitPageData.h"
#include "mrl/widgets/LimitFilterPanel.h"
#include "mrl/widgets/LimitPage.h"
#include "products/ProductPageData.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/ProductPage.h"
#include "substances/SubstancePageData.h"
#include "substances/widgets/SubstanceDataPagesView.h"
#include "substances/widgets/SubstancePage.h"
#include "support/DemoDataModule.h"
#include "support/PageSet.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/TfrmInfo.h"

namespace {

class DisciplinePages : public ::testing::Test {
 protected:
  void SetUp() override {
    archive_ = vektest::DemoDataModule::instance();
    if (!archive_) GTEST_SKIP() << "no demo archive";
    archive_->dm().Settings().setValue(QStringLiteral("Opzioni"), QStringLiteral("DiscDef"),
                                       QStringLiteral("05"));
    set_ = std::make_unique<vektest::PageSet>(*archive_);
    disciplines = set_->add<DisciplinePage>();
    substances = set_->add<SubstancePage>();
    products = set_->add<ProductPage>();
    limits = set_->add<LimitPage>();
    set_->start(vektest::PageSet::HandOffs::On);
    filter = disciplines->filter;
    view = disciplines->pages;
    filter->setAdversityDialog([this](const QString &, const QString &, const QString &crop,
                                      QString &code, QString &name) {
      dialogCrop = crop;
      code = QStringLiteral("AC0003");
      name = QStringLiteral("Carpocapsa");
      return true;
    });
  }

  void tick(const QStringList &regions) {
    MemTable &t = archive_->dm().kRegioni;
    for (int r = 0; r < t.recordCount(); ++r) {
      const bool on = regions.contains(t.recordValue(r, QStringLiteral("COD_REGIONE")).toString());
      if (VarToBoolZ(t.recordValue(r, QStringLiteral("Sel"))) == on) continue;
      t.moveTo(r);
      t.edit();
      t.fieldByName(QStringLiteral("Sel"))->setValue(on);
      t.post();
    }
  }

  QStringList ticked() const {
    QStringList codes;
    const MemTable &t = archive_->dm().kRegioni;
    for (int r = 0; r < t.recordCount(); ++r)
      if (VarToBoolZ(t.recordValue(r, QStringLiteral("Sel"))))
        codes << t.recordValue(r, QStringLiteral("COD_REGIONE")).toString();
    return codes;
  }

  // Apples against the codling moth in Emilia-Romagna and Lombardy.
  void applyApples() {
    filter->cbColtura_Disc->setEditValue(QStringLiteral("CD0001"));
    filter->actEdAvversitaDiscButton->trigger();
    tick({QStringLiteral("03"), QStringLiteral("08")});
    filter->btnApplicaFiltroDisc->click();
  }

  int recordOf(const QString &pa1, const QString &region) const {
    const MemTable &t = disciplines->data->kDisc;
    for (int r = 0; r < t.recordCount(); ++r)
      if (t.recordValue(r, QStringLiteral("CODICE_PA1")).toString() == pa1 &&
          t.recordValue(r, QStringLiteral("COD_REGIONE")).toString() == region &&
          IsBlank(t.recordValue(r, QStringLiteral("CODICE_PA2")).toString()))
        return r;
    return -1;
  }

  QStringList texts() const {
    QStringList t;
    for (const MessageRequest &m : messages) t << m.text;
    return t;
  }

  int scalar(const QString &sql) const {
    SqlQuery q(QStringLiteral("qCount"), nullptr, archive_->connectionName());
    q.setSql({sql});
    q.open();
    return q.recordValue(0, 0).toInt();
  }

  vektest::DemoDataModule *archive_ = nullptr;
  std::unique_ptr<vektest::PageSet> set_;
  DisciplinePage *disciplines = nullptr;
  SubstancePage *substances = nullptr;
  ProductPage *products = nullptr;
  LimitPage *limits = nullptr;
  DisciplineFilterPanel *filter = nullptr;
  DisciplineDataPagesView *view = nullptr;
  QString dialogCrop;
  std::vector<MessageRequest> messages;
  ScopedMessageHandler handler{[this](MessageRequest &r) {
    messages.push_back(r);
    return false;
  }};
};

}  // namespace

TEST_F(DisciplinePages, ACropAnAdversityAndTwoRegionsListCompareAndHandOver) {
  // The reset ticks the default region alone.
  EXPECT_EQ(ticked(), QStringList{QStringLiteral("05")});
  applyApples();
  ASSERT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(dialogCrop, QStringLiteral("CD0001"));
  const MemTable &list = disciplines->data->kDisc;
  EXPECT_EQ(
      list.recordCount(),
      scalar(QStringLiteral("select count(*) from DISCIPLINARI where COD_COLT_DISC = 'CD0001' and "
                            "COD_AVVERSITA = 'AC0003' and COD_REGIONE in ('03', '08')")));
  EXPECT_EQ(view->sbDatiDiscFiltro->text(),
            QStringLiteral("Filtro applicato: Melo, Carpocapsa, Emilia-Romagna, Lombardia"));
  EXPECT_EQ(view->sbDatiDiscAvversita->text(), QStringLiteral("Cydia pomonella"));
  // Emilia-Romagna first, then by substance; the colours.
  EXPECT_EQ(list.recordValue(0, QStringLiteral("Regione")).toString(),
            QStringLiteral("Emilia-Romagna"));
  const GridData &grid = view->dbGridDisc->data();
  const int lambda = recordOf(QStringLiteral("SA0026"), QStringLiteral("03"));
  const int emamectin = recordOf(QStringLiteral("SA0035"), QStringLiteral("03"));
  ASSERT_GE(lambda, 0);
  ASSERT_GE(emamectin, 0);
  const int vincoli = grid.columns().indexOf(QStringLiteral("dbGridDiscVincoli"));
  EXPECT_EQ(grid.displayText(lambda, vincoli), QStringLiteral("3 Anno"));
  EXPECT_TRUE(grid.cellStyle(lambda, vincoli).isNone());
  EXPECT_EQ(grid.cellStyle(emamectin, vincoli).kind, GridStyle::TestoArancione);
  // No rule of the codling moth has a third substance.
  EXPECT_FALSE(grid.column(QStringLiteral("dbGridDiscSostAtt3"))->visible);

  // The comparison by adversity: Lombardy admits lambda-cialotrina.
  view->pgDatiDisc->setCurrentWidget(view->tsDiscConfrontoAvv);
  EXPECT_EQ(view->pgDatiDisc->currentWidget(), view->tsDiscConfrontoAvv);
  EXPECT_EQ(view->lbAvv_ColtAvv->text(), QStringLiteral("Carpocapsa"));
  const GridData &byAdversity = view->dbgColtAvv->data();
  const int lom = byAdversity.columns().indexOf(QStringLiteral("dbgColtAvvLOM"));
  const int umb = byAdversity.columns().indexOf(QStringLiteral("dbgColtAvvUMB"));
  ASSERT_GE(lom, 0);
  ASSERT_GE(umb, 0);
  const MemTable &comparison = disciplines->data->kColtAvv;
  int row = -1;
  for (int r = 0; r < comparison.recordCount(); ++r)
    if (comparison.recordValue(r, QStringLiteral("CODICE_PA1")).toString() ==
        QLatin1String("SA0026"))
      row = r;
  ASSERT_GE(row, 0);
  EXPECT_EQ(byAdversity.displayText(row, lom), QStringLiteral("X"));
  EXPECT_EQ(byAdversity.cellStyle(row, umb).backgroundRgb, 0xFFB0B0u);
  view->pgDatiDisc->setCurrentWidget(view->tsDiscConfrontoPerColtura);
  EXPECT_FALSE(view->PanelColtVEK->isVisibleTo(view->tsDiscConfrontoPerColtura));
  EXPECT_GT(disciplines->data->kColt.recordCount(), comparison.recordCount());

  // The constraints window of lambda-cialotrina.
  view->pgDatiDisc->setCurrentWidget(view->tsDiscDatiElenco);
  QString caption, body;
  int height = 0;
  QTimer::singleShot(0, [&] {
    if (auto *window = qobject_cast<TfrmInfo *>(QApplication::activeModalWidget())) {
      caption = window->windowTitle();
      body = window->wbInfo->toHtml();
      height = window->height();
      window->close();
    }
  });
  emit view->dbGridDisc->buttonClicked(lambda, QStringLiteral("dbGridDiscVincoli"));
  EXPECT_EQ(caption, QStringLiteral("Vincoli"));
  EXPECT_TRUE(body.contains(QStringLiteral("Lepidotteri del melo")));
  EXPECT_EQ(height, 200 + 50 * 7);

  // The rule handed to the products: its substance alone, the crop and the
  // adversity.
  disciplines->data->kDisc.moveTo(lambda);
  disciplines->actDisc_Prodotti->trigger();
  ProductFilterPanel *pf = products->filter;
  EXPECT_EQ(set_->shown.last(), QStringLiteral("ProductPage"));
  EXPECT_EQ(pf->cbPrincAtt_Pr->editValue(), QStringLiteral("SA0026"));
  EXPECT_TRUE(pf->rbSaDaSolo->isChecked());
  EXPECT_TRUE(pf->cbFiltroProdVegePr->isChecked());
  EXPECT_EQ(CurrentUseTreeNode(products->data->TmpTvPr).id,
            list.recordValue(lambda, QStringLiteral("ID_PV")).toInt());
  EXPECT_EQ(pf->edAvversita->text(), QStringLiteral("Carpocapsa"));
  EXPECT_EQ(products->data->SelectedAdversityCode, QStringLiteral("AV0040"));
  EXPECT_TRUE(products->data->qPr.isOpen());

  // Its limits on apples.
  disciplines->data->kDisc.moveTo(lambda);
  disciplines->actLMRDiscS1->trigger();
  EXPECT_EQ(set_->shown.last(), QStringLiteral("LimitPage"));
  EXPECT_EQ(limits->filter->cbPrincAtt_Lmr->editValue(), QStringLiteral("SA0026"));
  EXPECT_TRUE(limits->filter->cbFiltroProdVegeLmr->isChecked());
  EXPECT_EQ(CurrentUseTreeNode(limits->data->TmpTvLmr).id,
            list.recordValue(lambda, QStringLiteral("ID_PV")).toInt());
  EXPECT_TRUE(limits->data->qLmr.isOpen());

  // Its substance on the substance page.
  disciplines->actDisc_SA->trigger();
  EXPECT_EQ(set_->shown.last(), QStringLiteral("SubstancePage"));
  EXPECT_EQ(substances->data->qPa.recordCount(), 1);
  EXPECT_EQ(substances->pages->pgDatiPa->currentWidget(), substances->pages->tsPaDatiElenco);
  EXPECT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(DisciplinePages, TheGuardsOfTheFilterThePagesAndTheActions) {
  // The page has no printed report: no "Stampa" that never works.
  EXPECT_FALSE(disciplines->actDisc_Stampa->isVisible());
  // Row actions without a list.
  disciplines->actDisc_Prodotti->trigger();
  EXPECT_EQ(texts(), QStringList{QStringLiteral("Nessuna Disciplinare Attivo selezionato.")});
  messages.clear();
  // The adversity needs a crop.
  filter->actEdAvversitaDiscButton->trigger();
  EXPECT_EQ(texts(), QStringList{QStringLiteral("Selezionare una coltura.")});
  messages.clear();
  // A name typed without a crop says so at once; no dialog opens.
  dialogCrop = QStringLiteral("(no dialog)");
  filter->edAvversitaDisc->setText(QStringLiteral("carpo"));
  emit filter->edAvversitaDisc->editingFinished();
  EXPECT_EQ(texts(), QStringList{QStringLiteral("Selezionare una coltura.")});
  EXPECT_EQ(dialogCrop, QStringLiteral("(no dialog)"));
  EXPECT_TRUE(filter->edAvversitaDisc->text().isEmpty());
  messages.clear();
  // So does the list of the kinds of intervention, and the crop page.
  filter->cbTipoInt_Disc->showPopup();
  EXPECT_EQ(texts(), QStringList{QStringLiteral("Selezionare una coltura.")});
  view->pgDatiDisc->setCurrentWidget(view->tsDiscConfrontoPerColtura);
  EXPECT_EQ(view->pgDatiDisc->currentWidget(), view->tsDiscDatiElenco);
  EXPECT_EQ(texts().last(), QStringLiteral("Nel Filtro Disciplinari selezionare una Coltura."));
  messages.clear();
  // "Seleziona tutti" alone: no condition.
  filter->cbTutteReg->click();
  EXPECT_EQ(ticked().size(), archive_->dm().kRegioni.recordCount());
  filter->btnApplicaFiltroDisc->click();
  EXPECT_EQ(texts(), QStringList{QStringLiteral("Selezionare almeno un filtro.")});
  messages.clear();
  // A region unticked by hand unticks "Seleziona tutti"; no region at all.
  tick({QStringLiteral("03")});
  EXPECT_FALSE(filter->cbTutteReg->isChecked());
  tick({});
  filter->cbColtura_Disc->setEditValue(QStringLiteral("CD0001"));
  filter->btnApplicaFiltroDisc->click();
  EXPECT_EQ(texts(), QStringList{QStringLiteral("Selezionare almeno una regione.")});
  EXPECT_FALSE(disciplines->data->kDisc.isOpen());
  messages.clear();

  // Another crop forgets the adversity.
  filter->actEdAvversitaDiscButton->trigger();
  EXPECT_EQ(filter->CodAvversitaDisc, QStringLiteral("AC0003"));
  filter->cbColtura_Disc->setEditValue(QStringLiteral("CD0002"));
  EXPECT_TRUE(filter->CodAvversitaDisc.isEmpty());
  EXPECT_TRUE(filter->edAvversitaDisc->text().isEmpty());

  // Maize in Lombardy: the comparison by adversity needs an adversity; the
  // group counts disable the row actions.
  filter->cbColtura_Disc->setEditValue(QStringLiteral("CD0007"));
  tick({QStringLiteral("03")});
  filter->btnApplicaFiltroDisc->click();
  ASSERT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(view->dbGridDisc->data().column(QStringLiteral("dbGridDiscSostAtt3"))->visible);
  view->pgDatiDisc->setCurrentWidget(view->tsDiscConfrontoAvv);
  EXPECT_EQ(view->pgDatiDisc->currentWidget(), view->tsDiscDatiElenco);
  EXPECT_EQ(
      texts(),
      QStringList{QStringLiteral("Nel Filtro Disciplinari selezionare una Avversità /Target.")});
  view->pgDatiDisc->setCurrentWidget(view->tsDiscTrattXGrpSa);
  EXPECT_FALSE(disciplines->actDisc_Prodotti->isEnabled());
  EXPECT_FALSE(disciplines->btnSubEditaLmr->isEnabled());
  view->pgDatiDisc->setCurrentWidget(view->tsDiscNMaxTrattSa);
  EXPECT_TRUE(disciplines->actDisc_SA->isEnabled());
  messages.clear();

  // The region document of the current row, through the desktop.
  QStringList opened;
  SetShellOpenHandler([&opened](const QString &path) {
    opened << path;
    return true;
  });
  emit view->dbGridDisc->linkClicked(0, QStringLiteral("dbGridDiscRegione"), QString());
  SetShellOpenHandler({});
  EXPECT_EQ(opened,
            QStringList{QStringLiteral("https://regione.example/lombardia/disciplinare-2026.pdf")});

  // The reset: the list closed, the default region alone again.
  filter->actResetFiltroDisc->trigger();
  EXPECT_FALSE(disciplines->data->hasRows());
  EXPECT_EQ(view->pgDatiDisc->currentWidget(), view->tsDiscDatiElenco);
  EXPECT_TRUE(view->sbDatiDiscFiltro->text().isEmpty());
  EXPECT_EQ(ticked(), QStringList{QStringLiteral("05")});
  EXPECT_TRUE(filter->cbColtura_Disc->editValue().isEmpty());
}
