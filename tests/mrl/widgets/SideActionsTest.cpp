// The toolbar actions of the product, substance and MRL pages that open a
// document or a web page, export a list, or guard against a closed list;
// and the small windows of the product sheet.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include "Common/GridData.h"
#include "Common/SqlQuery.h"
#include "Common/TextCodec.h"
#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "Common/widgets/DataGridModel.h"
#include "archives/DocumentAccess.h"
#include "assistant/widgets/WorkbookReader.h"
#include "data/TDmVek.h"
#include "mrl/LimitPageData.h"
#include "mrl/widgets/LimitFilterPanel.h"
#include "mrl/widgets/LimitPage.h"
#include "products/ProductPageData.h"
#include "products/widgets/ProductDataPagesView.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/ProductListPage.h"
#include "products/widgets/ProductPage.h"
#include "products/widgets/ProductSheetPage.h"
#include "substances/SubstancePageData.h"
#include "substances/widgets/SubstanceFilterPanel.h"
#include "substances/widgets/SubstancePage.h"
#include "support/DemoDataModule.h"
#include "support/PageSet.h"
#include "windows/FileDialogSeam.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/TfrmInfo.h"

namespace {

QStringList Names(const QList<QAction *> &actions) {
  QStringList names;
  for (const QAction *a : actions) names << a->objectName();
  return names;
}

class SideActions : public ::testing::Test {
 protected:
  void SetUp() override {
    archive_ = vektest::DemoDataModule::instance();
    if (!archive_) GTEST_SKIP() << "no demo archive";
    set_ = std::make_unique<vektest::PageSet>(*archive_);
    substances = set_->add<SubstancePage>();
    products = set_->add<ProductPage>();
    limits = set_->add<LimitPage>();
    set_->start(vektest::PageSet::HandOffs::Off);
    SetShellOpenHandler([this](const QString &path) {
      opened << path;
      return true;
    });
  }
  void TearDown() override { SetShellOpenHandler({}); }

  QStringList texts() const {
    QStringList all;
    for (const MessageRequest &r : messages) all << r.text;
    return all;
  }

  // The first substance whose shown name has exactly two words, with or
  // without an EU code.
  QString twoWordSubstance(bool withEuCode) const {
    SqlQuery q(QStringLiteral("qSa"), nullptr, archive_->connectionName());
    q.setSql(
        {QStringLiteral("select CODICE, DECODIFICA, CODICE_UE from PRINCIPI_ATTIVI "
                        "order by CODICE")});
    q.open();
    for (int r = 0; r < q.recordCount(); ++r) {
      const QString name = DecodeText(q.recordValue(r, 1).toString()).trimmed();
      if (name.count(QLatin1Char(' ')) == 1 &&
          IsBlank(q.recordValue(r, 2).toString()) != withEuCode)
        return q.recordValue(r, 0).toString();
    }
    return {};
  }

  void showSubstance(const QString &code) {
    substances->filter->cbNomePa->setEditValue(code);
    substances->filter->applyAction()->trigger();
    ASSERT_EQ(substances->data->qPa.recordCount(), 1);
  }

  void showProduct(const QString &registration) {
    products->filter->edRegPr->setText(registration);
    products->filter->applyAction()->trigger();
    ASSERT_GE(products->data->qPr.recordCount(), 1);
  }

  vektest::DemoDataModule *archive_ = nullptr;
  std::unique_ptr<vektest::PageSet> set_;
  SubstancePage *substances = nullptr;
  ProductPage *products = nullptr;
  LimitPage *limits = nullptr;
  QStringList opened;
  std::vector<MessageRequest> messages;
  ScopedMessageHandler handler{[this](MessageRequest &r) {
    messages.push_back(r);
    return false;
  }};
};

}  // namespace

TEST_F(SideActions, ToolbarsInTheirOrder) {
  EXPECT_EQ(Names(products->shell().toolBar()->actions()),
            (QStringList{"actEtichettaPr", "actCatalogoPr", "actLinkUsiEmergenza",
                         "actSostanzeAttivePr", "actStampaPr", "actEsporta", "actEsportaExcel"}));
  EXPECT_EQ(
      Names(substances->shell().toolBar()->actions()),
      (QStringList{"actProdottiSingoli", "actProdottiInMiscela", "actTuttiProdotti", "actLmrPr",
                   "actDecreti", "actDbPesticidi", "actStampaPa", "actEsportaExcel"}));
  EXPECT_EQ(Names(limits->shell().toolBar()->actions()),
            (QStringList{"actSostanzaAttivaLmr", "actProdottiSALmr", "actDecreti", "actDbPesticidi",
                         "actStampaLMR"}));
  EXPECT_EQ(substances->actEsportaExcelSC->shortcut(),
            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
}

TEST_F(SideActions, EveryGuardWarnsOnAClosedList) {
  const QString noProduct = QStringLiteral("Nessun Prodotto selezionato.");
  const QString noSubstance = QStringLiteral("Nessuna Sostanza Attiva selezionata.");
  const QString noEuCode = QStringLiteral("Codice UE non disponibile");
  const struct {
    QAction *action;
    QStringList warnings;
  } cases[] = {
      {products->actEtichettaPr, {noProduct}},
      {products->actCatalogoPr, {noProduct}},
      {products->actSostanzeAttivePr, {noProduct}},
      {products->actEsportaExcel, {noProduct}},
      {products->actEsporta, {QStringLiteral("Effettuare prima una selezione")}},
      {substances->actProdottiSingoli, {noSubstance}},
      {substances->actProdottiInMiscela, {noSubstance}},
      {substances->actTuttiProdotti, {noSubstance}},
      {substances->actLmrPr, {noSubstance}},
      {substances->actDecreti, {noSubstance}},
      {substances->actDbPesticidi, {noSubstance, noEuCode}},
      {substances->actEsportaExcel, {noSubstance}},
      {limits->actDecreti, {noSubstance}},
      {limits->actDbPesticidi, {noSubstance, noEuCode}},
  };
  for (const auto &c : cases) {
    messages.clear();
    c.action->trigger();
    EXPECT_EQ(texts(), c.warnings) << c.action->objectName().toStdString();
  }
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SideActions, LabelNumberHasFiveDigitsAndEmergencyUsesThisYear) {
  ScopedDocumentAccess access({.source = [] {
    DocumentSource s;
    s.tipoEtic = 1;  // the latest edition, straight from the site
    s.publisherSite = QStringLiteral("https://editore.example");
    return s;
  }});
  showProduct(QStringLiteral("00123"));
  // The registration number as the list holds it: a plain number, then
  // something that is none.
  MemTable &list = products->data->qPr;
  list.setReadOnly(false);
  for (const char *number : {"123", "12A/B"}) {
    list.edit();
    list.fieldByName("NUM_REG")->setReadOnly(false);
    list.fieldByName("NUM_REG")->setValue(QString::fromLatin1(number));
    list.post();
    products->actEtichettaPr->trigger();
  }
  // Something that is not a registration number opens no label.
  EXPECT_EQ(texts(), QStringList{"Etichetta non disponibile."});
  messages.clear();
  products->actLinkUsiEmergenza->trigger();
  EXPECT_TRUE(texts().isEmpty()) << texts().join(" | ").toStdString();
  EXPECT_EQ(opened, (QStringList{"https://editore.example/vek-archivi/etichette1/00123.pdf",
                                 QStringLiteral("https://www.vek-editore.it/usi-emergenza-%1")
                                     .arg(QDate::currentDate().year())}));
}

TEST_F(SideActions, RegulationDocumentJoinsTheWordsLocallyOnlineAndFromTheMrlList) {
  const QString code = twoWordSubstance(true);
  ASSERT_FALSE(code.isEmpty());
  showSubstance(code);
  const QString name = substances->data->qPa.recordValue(0, "DecodificaD").toString();
  const QString file = name.section(' ', 0, 0) + "_" + name.section(' ', 1) + ".pdf";
  QTemporaryDir root;
  bool offline = true;
  ScopedDocumentAccess access({.source = [&] {
    DocumentSource s;
    s.archiviConsulta = offline ? 1 : 0;
    s.pathArchivi = root.path();
    s.publisherSite = QStringLiteral("https://editore.example");
    return s;
  }});
  substances->actDecreti->trigger();  // no file yet
  EXPECT_EQ(texts(), QStringList{"Decreti non disponibile."});
  ASSERT_TRUE(QDir(root.path()).mkpath("cataloghi"));
  QFile pdf(root.filePath("cataloghi/" + file));
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.close();
  substances->actDecreti->trigger();
  offline = false;
  substances->actDecreti->trigger();
  // The MRL page uses the substance of its current row.
  limits->filter->cbPrincAtt_Lmr->setEditValue(code);
  limits->filter->applyAction()->trigger();
  ASSERT_GT(limits->data->qLmr.recordCount(), 0);
  limits->actDecreti->trigger();
  const QString online =
      "https://editore.example/vek-archivi/cataloghi/" + QString(QUrl::toPercentEncoding(file));
  EXPECT_EQ(opened, (QStringList{root.filePath("cataloghi/" + file), online, online}));
}

TEST_F(SideActions, EuDatabasePageOrNoCode) {
  const QString blank = twoWordSubstance(false);
  ASSERT_FALSE(blank.isEmpty());
  showSubstance(blank);
  substances->actDbPesticidi->trigger();
  EXPECT_EQ(texts(), QStringList{"Codice UE non disponibile"});
  EXPECT_TRUE(opened.isEmpty());

  const QString coded = twoWordSubstance(true);
  showSubstance(coded);
  const QString euCode = substances->data->qPa.recordValue(0, "CODICE_UE").toString().trimmed();
  substances->actDbPesticidi->trigger();
  limits->filter->cbPrincAtt_Lmr->setEditValue(coded);
  limits->filter->applyAction()->trigger();
  limits->actDbPesticidi->trigger();
  const QString page =
      "https://pesticidi-ue.example.eu/food/plant/pesticides/"
      "eu-pesticides-database/start/screen/active-substances/details/" +
      euCode;
  EXPECT_EQ(opened, (QStringList{page, page}));
}

TEST_F(SideActions, SpreadsheetOfTheProductGridFollowsItsColumnsWithTextsForPictures) {
  showProduct(QStringLiteral("00123"));
  GridData &grid = products->pages->listPage->dbGridPr->data();
  grid.moveColumn("dbGridPrNUM_REG", 0);  // as the user may have dragged it
  QStringList captions;
  for (int p = 0; p < grid.columnCount(); ++p) {
    const int logical = grid.columns().logicalAt(p);
    if (grid.isShown(logical)) captions << grid.caption(logical);
  }
  QTemporaryDir dir;
  ScopedFileDialogHandler files([&](FileDialogRequest &r) {
    r.fileName = dir.filePath("p.xlsx");
    return true;
  });
  products->actEsportaExcel->trigger();
  ASSERT_EQ(opened, QStringList{dir.filePath("p.xlsx")});
  const auto rows = asstest::ReadFirstSheet(dir.filePath("p.xlsx"));
  ASSERT_GE(rows.size(), 2u);
  QStringList header;
  for (const auto &cell : rows[0]) header << cell.text;
  EXPECT_EQ(header, captions);
  EXPECT_EQ(rows[1].at(size_t(header.indexOf("Bio"))).text, QStringLiteral("Si"));
  EXPECT_EQ(header.first(), QStringLiteral("Num. Reg."));
  EXPECT_TRUE(grid.column("dbGridPrBIO")->visible);
  EXPECT_FALSE(grid.column("dbGridPrBioExcel")->visible);

  // On the sheet page neither export does anything.
  products->pages->pgDatiPr->setCurrentWidget(products->pages->tsPrDatiScheda);
  messages.clear();
  opened.clear();
  products->actEsporta->trigger();
  products->actEsportaExcel->trigger();
  EXPECT_TRUE(texts().isEmpty());
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SideActions, SubstanceSpreadsheetShowsTextsWhereTheGridShowsPictures) {
  showSubstance(twoWordSubstance(true));
  QTemporaryDir dir;
  ScopedFileDialogHandler files([&](FileDialogRequest &r) {
    r.fileName = dir.filePath("s.xlsx");
    return true;
  });
  substances->actEsportaExcelSC->trigger();
  const auto rows = asstest::ReadFirstSheet(dir.filePath("s.xlsx"));
  ASSERT_EQ(rows.size(), 2u);
  QStringList header;
  for (const auto &cell : rows[0]) header << cell.text;
  EXPECT_EQ(header.value(1), QStringLiteral("Bio"));
  const int euState = int(header.indexOf("Stato UE"));
  ASSERT_GE(euState, 0);
  EXPECT_EQ(rows[1].at(size_t(euState)).text, QStringLiteral("Si"));
  EXPECT_EQ(texts(), QStringList());
}

TEST_F(SideActions, SheetWindowsOfHPhrasesNotesAndBufferZones) {
  ProductSheetPage *sheet = products->pages->sheetPage;
  const auto window = [](QAction *action) {
    QString body;
    QSize size;
    QTimer::singleShot(0, [&] {
      if (auto *info = qobject_cast<TfrmInfo *>(QApplication::activeModalWidget())) {
        body = info->wbInfo->toPlainText();
        size = info->size();
        info->reject();
      }
    });
    action->trigger();
    return std::pair{body, size};
  };
  sheet->actFrasiHPr->trigger();  // the sheet is closed: no phrases
  EXPECT_EQ(texts(), QStringList{"Nessuna Frase H presente il Prodotto corrente."});

  // A product with notes on its uses and buffer zones.
  SqlQuery q(QStringLiteral("qReg"), nullptr, archive_->connectionName());
  q.setSql({"select NUM_REG from PRODOTTI where COD_PRODOTTO = '10013'"});
  q.open();
  showProduct(q.recordValue(0, 0).toString().trimmed());
  products->pages->pgDatiPr->setCurrentWidget(products->pages->tsPrDatiScheda);
  EXPECT_TRUE(sheet->actShowDistSic->isVisible());
  EXPECT_FALSE(sheet->btnDistSic->isHidden());
  EXPECT_FALSE(sheet->btnNoteProd->isHidden());
  const auto [phrases, phrasesSize] = window(sheet->actFrasiHPr);
  EXPECT_TRUE(phrases.trimmed().startsWith("Frasi H ")) << phrases.toStdString();
  EXPECT_TRUE(phrases.contains("COD_FRASE_H")) << phrases.toStdString();
  const auto [notes, notesSize] = window(sheet->actShowNoteProd);
  EXPECT_TRUE(notes.contains("Note su Riepilogo Impieghi"));
  EXPECT_TRUE(notes.contains("Non impiegare su colture in fioritura."));
  EXPECT_EQ(notesSize, QSize(450, 300));
  const auto [zones, zonesSize] = window(sheet->actShowDistSic);
  EXPECT_TRUE(
      zones.trimmed().startsWith("L'etichetta riporta delle distanze di sicurezza da rispettare"));
  EXPECT_TRUE(zones.contains("Aprire l'etichetta per maggiori dettagli."));
  EXPECT_EQ(zonesSize, QSize(300, 250));

  // The list page closes the sheet: no buffer-zone action.
  products->pages->pgDatiPr->setCurrentWidget(products->pages->tsPrDatiElenco);
  EXPECT_FALSE(sheet->actShowDistSic->isVisible());
}

TEST_F(SideActions, DistributorLinksOpenTheirWebAddressesOnly) {
  ProductSheetPage *sheet = products->pages->sheetPage;
  products->shell().resize(1400, 900);
  products->shell().show();
  for (const char *code : {"10002", "10013"}) {  // one distributor without address, then three
    SqlQuery q(QStringLiteral("qReg"), nullptr, archive_->connectionName());
    q.setSql({QStringLiteral("select NUM_REG from PRODOTTI where COD_PRODOTTO = '%1'")
                  .arg(QLatin1String(code))});
    q.open();
    products->resetFilter();
    showProduct(q.recordValue(0, 0).toString().trimmed());
    products->pages->pgDatiPr->setCurrentWidget(products->pages->tsPrDatiScheda);
    QApplication::processEvents();
    const MemTable &companies = products->pages->logic().sheet().qAziende;
    ASSERT_GT(companies.recordCount(), 0) << code;
    QStringList expected;
    opened.clear();
    QTreeView *view = sheet->cxDistributori->view();
    for (int row = 0; row < sheet->cxDistributori->data().rowCount(); ++row) {
      const int record = sheet->cxDistributori->data().recordAt(row);
      const QString web = companies.recordValue(record, "WEB1").toString().trimmed();
      if (!web.isEmpty()) expected << web;
      const QModelIndex index = sheet->cxDistributori->model()->indexOfRow(row);
      view->scrollTo(index);
      QApplication::processEvents();
      const QRect cell = view->visualRect(index);
      ASSERT_TRUE(view->viewport()->rect().contains(cell.center())) << code << " row " << row;
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    EXPECT_EQ(opened.join(" ").toStdString(), expected.join(" ").toStdString()) << code;
    if (QLatin1String(code) == QLatin1String("10002"))
      EXPECT_LT(expected.size(), companies.recordCount());
  }
}

TEST_F(SideActions, WhenNothingCanOpenADocumentEveryActionSaysSo) {
  const QString coded = twoWordSubstance(true);
  showSubstance(coded);
  limits->filter->cbPrincAtt_Lmr->setEditValue(coded);
  limits->filter->applyAction()->trigger();
  ASSERT_GT(limits->data->qLmr.recordCount(), 0);
  ScopedDocumentAccess access({.source = [] {
    DocumentSource s;
    s.archiviConsulta = 0;  // online: every document is an address
    s.tipoEtic = 1;
    s.publisherSite = QStringLiteral("https://editore.example");
    return s;
  }});
  // No browser on the machine.
  SetShellOpenHandler([this](const QString &path) {
    opened << path;
    return false;
  });
  for (QAction *action :
       {substances->actDecreti, substances->actDbPesticidi, products->actLinkUsiEmergenza,
        limits->actDecreti, limits->actDbPesticidi}) {
    messages.clear();
    opened.clear();
    action->trigger();
    EXPECT_EQ(opened.size(), 1) << action->objectName().toStdString();
    ASSERT_EQ(messages.size(), 1u) << action->objectName().toStdString();
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].text, QStringLiteral("Errore nell'apertura del file."));
  }
}
