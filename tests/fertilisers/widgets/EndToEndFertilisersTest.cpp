// The page "Fertilizzanti" on the demo archive as a user drives it: a node
// of the "Normativa" tree and a word of the name applied, the list and its
// status text, the titles table and its detail window, the sheet of one
// fertiliser; the type box and its dialog, the year check, an empty
// result, the list and the titles table on the same fertiliser, the
// catalogue and report actions, the reset and the saved statement.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "Common/InstallConfig.h"
#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "data/TDmVek.h"
#include "fertilisers/FertiliserListGrid.h"
#include "fertilisers/FertiliserPageData.h"
#include "fertilisers/FertiliserTrees.h"
#include "fertilisers/widgets/FertiliserDataPagesView.h"
#include "fertilisers/widgets/FertiliserFilterPanel.h"
#include "fertilisers/widgets/FertiliserPage.h"
#include "fertilisers/widgets/FertiliserSheetPage.h"
#include "fertilisers/widgets/TfrmDettTitolo.h"
#include "support/DemoDataModule.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/ElidedLabel.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/PictogramPlaces.h"
#include "windows/widgets/RadioGroup.h"
#include "windows/widgets/SheetFields.h"
#include "windows/widgets/UseTreeView.h"

namespace {

// Builds the real page on the demo archive and replaces what would wait for a user: the two search
// dialogs, the modal detail window, the catalogue opener and the message boxes. The replacements
// record what they were given in the members below, and the tests drive the controls and then read
// those records, the grids and the page data.
class FertiliserPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    archive_ = vektest::DemoDataModule::instance();
    // GTEST_SKIP leaves SetUp, and the body of a skipped test does not run, so the page pointers
    // that are still null are never used.
    if (!archive_) GTEST_SKIP() << "no demo archive";
    dmVek_ = std::make_unique<TDmVek>(archive_->connectionName());
    shell_ = std::make_unique<ArchivePage>(FertiliserPage::ShellLayout());
    // The page gets the address of saveQuery_, so a test can switch the saving on and see that the
    // page switches it off again.
    page = new FertiliserPage(*shell_, {archive_->dm(), *dmVek_, &saveQuery_});
    filter = page->filter;
    view = page->pages;
    data = page->data;
    page->windowShown();
    page->rebuildTree();
    page->resetFilter();
    // The first function stands for the name search: it notes the text it was opened with and
    // gives up while pickedFertiliser is 0. The second stands for the type dialog: it notes its
    // two arguments as "4/1" and always picks type 2, "Urea".
    filter->setDialogs({[this](const QString &search, int &id, QString &name) {
                          searches << search;
                          if (pickedFertiliser <= 0) return false;
                          id = pickedFertiliser;
                          name = pickedName;
                          return true;
                        },
                        [this](int classification, int kind, int &id, QString &name) {
                          typeDialogs << QStringLiteral("%1/%2").arg(classification).arg(kind);
                          id = 2;
                          name = QStringLiteral("Urea");
                          return true;
                        }});
    // A modal window would block the test, so it is shown, measured and closed within the call.
    // What the tests need is copied out, since they look at it after the call has ended. The cast
    // relies on the view passing only the title detail window here.
    view->showModal = [this](QDialog &window) {
      auto &detail = static_cast<TfrmDettTitolo &>(window);
      detail.show();
      detailCaption = detail.windowTitle();
      detailRows = detail.qDettTitolo.recordCount();
      detailHeight = detail.height();
      detailSql = detail.qDettTitolo.sqlText();
      detail.close();
    };
    // The page's own opener is kept before the recorder takes its place; the test of the catalogue
    // chooser puts it back.
    chooser = page->openCatalogue;
    page->openCatalogue = [this](int id) { catalogues << id; };
  }

  // The fertilisers listed, by the grid's order.
  QStringList listedNames() {
    QStringList names;
    GridData &grid = view->dbGridFert->data();
    const int column = grid.columns().indexOf("dbGridFertNOME_COMM");
    for (int row = 0; row < grid.rowCount(); ++row)
      names << grid.displayText(grid.recordAt(row), column);
    return names;
  }
  // The reference result, read by a hand-written statement that does not pass through the filter
  // composer. The condition may use p for the fertiliser and t for its type. Hidden fertilisers
  // are left out, as in the page's list.
  QStringList plainNames(const QString &where) {
    SqlQuery q(QStringLiteral("q"), nullptr, archive_->connectionName());
    q.setSql(
        {"select NOME_COMM from FERT_PROD p left join FERT_TIPO t on t.ID_FERT_TIPO = "
         "p.ID_FERT_TIPO where NON_VIS <> 1 and " +
         where});
    q.open();
    QStringList names;
    for (int r = 0; r < q.recordCount(); ++r) names << q.recordValue(r, 0).toString();
    return names;
  }
  // Applies by the button, as the user does.
  void apply() { filter->btnApplicaFiltroFert->click(); }
  // Moves the current record of the list and, with it, what the sheet shows. Gives false when the
  // name is not listed, so the callers assert on it.
  bool moveListTo(const QString &name) { return data->qFert.locate("NOME_COMM", name); }

  vektest::DemoDataModule *archive_ = nullptr;
  // Declared before the shell and so destroyed after it, because the page built on the shell was
  // given this module.
  std::unique_ptr<TDmVek> dmVek_;
  std::unique_ptr<ArchivePage> shell_;
  bool saveQuery_ = false;
  FertiliserPage *page = nullptr;
  FertiliserFilterPanel *filter = nullptr;
  FertiliserDataPagesView *view = nullptr;
  FertiliserPageData *data = nullptr;
  // 0 makes the search dialog behave as cancelled; a test sets a key to have it pick.
  int pickedFertiliser = 0;
  QString pickedName;
  QStringList searches, typeDialogs;
  QList<int> catalogues;
  std::function<void(int)> chooser;  // the page's own catalogue opener
  QString detailCaption, detailSql;
  // -1 tells "the detail window never opened" from a window with no rows.
  int detailRows = -1, detailHeight = -1;
  std::vector<MessageRequest> messages;
  // Takes the messages instead of a box on screen and answers false. It stands after the vector it
  // writes to, so it is destroyed first.
  ScopedMessageHandler handler{[this](MessageRequest &r) {
    messages.push_back(r);
    return false;
  }};
};

}  // namespace

TEST_F(FertiliserPageTest, ANormativaNodeAndANameWordListTheirFertilisersTitlesAndSheet) {
  filter->cbFiltraTipologiaFert->setChecked(true);
  filter->rgTipoClass->setItemIndex(kNormativa);
  // Setting the text runs the search in the active tree, so the check box and the classification
  // come first. The beginning of the name is enough to reach "Concimi nazionali".
  filter->edRicercaTipologiaFert->setText("Concimi naz");
  EXPECT_EQ(filter->lbFiltroFertClass->text(), "Concimi nazionali");
  filter->edFiltroNomeFert->setText("ferro");
  apply();
  // The streamed part is evaluated only when the assertion fails, so messages[0] is not touched
  // while the vector is empty.
  ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();

  // The node itself is classification 3; its fertilisers hang on the classifications 4 to 9, so
  // the whole branch has to be listed.
  QStringList expected =
      plainNames("NOME_COMM like '%ferro%' and t.ID_FERT_CLASSIFICAZIONE between 4 and 9");
  expected.sort(Qt::CaseInsensitive);
  ASSERT_GE(expected.size(), 2);
  // The grid and the plain statement give the names in different orders, so both lists are sorted
  // by the same rule before they are compared.
  QStringList listed = listedNames();
  listed.sort(Qt::CaseInsensitive);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(view->sbDatiFertFiltro->text(),
            "Filtro applicato: Nome Commerciale ferro, Concimi nazionali");
  EXPECT_EQ(view->dbGridFert->data().footerText(
                view->dbGridFert->data().columns().indexOf("dbGridFertNOME_COMM")),
            QStringLiteral("Record: %1").arg(expected.size()));

  // The titles table: one column per group of these fertilisers.
  view->pgDatiFert->setCurrentWidget(view->tsFertTit);
  GridData &titles = view->dbGridFertTit->data();
  EXPECT_EQ(titles.rowCount(), expected.size());
  const std::vector<TitleGroup> groups = data->titles.groups();
  ASSERT_FALSE(groups.empty());
  for (int n = 1; n <= 16; ++n) {
    const GridColumn *column = titles.column(TitleColumnName(n));
    EXPECT_EQ(column->visible, n <= int(groups.size())) << n;
    if (n <= int(groups.size())) EXPECT_EQ(column->caption, groups[size_t(n - 1)].description);
  }
  // The detail of the first title column of the first row that has a value.
  int record = -1;
  // The loop stops at the first row with a value in column 1: the groups belong to the whole list,
  // and a single fertiliser may have nothing in the first of them.
  for (int r = 0; r < data->titles.tmpTitoli.recordCount() && record < 0; ++r)
    if (!data->titles.tmpTitoli.recordValue(r, "COL_TIT1").isNull()) record = r;
  ASSERT_GE(record, 0);
  // Emitted as the grid does for a click on the cell's button. The replaced showModal runs inside
  // this call, so the detail members are filled when it returns.
  emit view->dbGridFertTit->buttonClicked(record, TitleColumnName(1));
  EXPECT_EQ(detailCaption, "Dettaglio Titolo " + groups[0].description);
  EXPECT_GE(detailRows, 1);
  // 21 pixels a row plus 100, so three rows would give 163.
  EXPECT_EQ(detailHeight, 21 * detailRows + 100);
  EXPECT_TRUE(
      detailSql.contains(QStringLiteral("and fv.ID_FERT_TIT_RAGGR1 = %1").arg(groups[0].id)));

  // The sheet of "Ferro 10% EDDHA": fields, marks, titles.
  view->pgDatiFert->setCurrentWidget(view->tsFertDatiScheda);
  // The sheet page is already in front, so moving the list has to refill an active sheet and not
  // merely open it on the right key.
  ASSERT_TRUE(moveListTo("Ferro 10% EDDHA"));
  FertiliserSheetPage *sheet = view->sheetPage;
  EXPECT_TRUE(data->sheet.isActive());
  EXPECT_EQ(sheet->fieldText("NOME_COMM"), "Ferro 10% EDDHA");
  EXPECT_EQ(sheet->fieldText("DecoTipo"), "Chelato di ferro (Fe-EDDHA)");
  EXPECT_FALSE(sheet->fieldText("DecoFabb").isEmpty());
  EXPECT_EQ(sheet->pgDatiSchedaFert->currentWidget(), sheet->tsFertTitoli);
  EXPECT_GT(sheet->cxGridFertMicro->data().rowCount(), 0);
  view->pgDatiFert->setCurrentWidget(view->tsFertDatiElenco);
  // Leaving the sheet page closes its queries, so moving through the list does not read the sheet
  // each time.
  EXPECT_FALSE(data->sheet.isActive());
}

TEST_F(FertiliserPageTest, TheSheetShowsFivePictogramsAndTheWarning) {
  // The fertiliser with six pictograms (and the warning "Pericolo").
  SqlQuery q(QStringLiteral("q"), nullptr, archive_->connectionName());
  // The fertiliser is found by its count of pictograms and not by name; six is one more than the
  // places of the sheet.
  q.setSql(
      {"select p.NOME_COMM from FERT_PROD p where (select count(*) from "
       "FERT_PITTOGRAMMI_PER_PRODOTTO x where x.ID_FERT_PROD = p.ID_FERT_PROD) = 6"});
  q.open();
  ASSERT_EQ(q.recordCount(), 1);
  const QString name = q.recordValue(0, 0).toString();
  filter->edFiltroNomeFert->setText(name);
  apply();
  view->pgDatiFert->setCurrentWidget(view->tsFertDatiScheda);
  ASSERT_TRUE(moveListTo(name));
  int shown = 0;
  // isVisibleTo() tells whether the image would show if the sheet page did. The shell is never
  // shown in this test, so isVisible() would be false for all of them.
  for (QLabel *image : view->sheetPage->pnFertPittogrammi->images)
    shown += image->isVisibleTo(view->sheetPage);
  EXPECT_EQ(shown, 5);
  EXPECT_EQ(view->sheetPage->fieldText("DecoAvvClp"), "Pericolo");
  // The reset closes the list, and the pictures of the last fertiliser must not stay behind on the
  // empty sheet.
  page->resetFilter();
  shown = 0;
  for (QLabel *image : view->sheetPage->pnFertPittogrammi->images)
    shown += image->isVisibleTo(view->sheetPage);
  EXPECT_EQ(shown, 0);
}

TEST_F(FertiliserPageTest, ANormativaTypeNodeFillsTheTypeBoxAndTheTypeDialogFollowsTheTree) {
  filter->cbFiltraTipologiaFert->setChecked(true);
  filter->rgTipoClass->setItemIndex(kNormativa);
  // "Urea" is a type node: it fixes the type by itself, so the box is filled and locked. The
  // classification searched next fixes none, and the box is emptied and free again.
  filter->edRicercaTipologiaFert->setText("Urea");
  EXPECT_EQ(filter->edFiltroDenomTipo->text(), "Urea");
  EXPECT_FALSE(filter->edFiltroDenomTipo->isEnabled());
  filter->edRicercaTipologiaFert->setText("Concimi minerali s");
  EXPECT_TRUE(filter->edFiltroDenomTipo->text().isEmpty());
  EXPECT_TRUE(filter->edFiltroDenomTipo->isEnabled());

  // The type dialog: restricted to the current node of the active tree
  // while the tree filter is on, unrestricted otherwise.
  filter->actEdFiltroDenomTipoButton->trigger();
  // The dialog has just put "Urea" in the box. The other tree makes that choice void, so the box
  // has to be empty before the next search.
  filter->rgTipoClass->setItemIndex(kOperativa);
  EXPECT_TRUE(filter->edFiltroDenomTipo->text().isEmpty());  // a new classification
  filter->edRicercaTipologiaFert->setText("Concimi org");    // "Concimi organici" (6) first
  filter->actEdFiltroDenomTipoButton->trigger();
  filter->cbFiltraTipologiaFert->setChecked(false);
  filter->actEdFiltroDenomTipoButton->trigger();
  // One entry for each opening: node 4 of "Normativa" with kind 1, node 6 of "Operativa" with kind
  // 0, and 0/0 with the tree filter off, which restricts nothing.
  EXPECT_EQ(typeDialogs, (QStringList{"4/1", "6/0", "0/0"}));
  EXPECT_EQ(filter->edFiltroDenomTipo->text(), "Urea");
  EXPECT_EQ(data->FIdFertTipo, 2);
  apply();
  EXPECT_EQ(view->sbDatiFertFiltro->text(), "Filtro applicato: Denominazione del Tipo: Urea");
  EXPECT_EQ(listedNames().size(), plainNames("p.ID_FERT_TIPO = 2").size());
}

// The type box shows the type that filters and no other: a type picked on
// one "Normativa" node goes when another node is chosen, and the type a
// type node gives goes and comes back with the tree filter.
TEST_F(FertiliserPageTest, TheTypeBoxShowsOnlyTheTypeThatFilters) {
  filter->cbFiltraTipologiaFert->setChecked(true);
  filter->rgTipoClass->setItemIndex(kNormativa);
  filter->edRicercaTipologiaFert->setText("Concimi minerali s");
  filter->actEdFiltroDenomTipoButton->trigger();
  ASSERT_EQ(data->FIdFertTipo, 2);
  ASSERT_EQ(filter->edFiltroDenomTipo->text(), "Urea");
  filter->edRicercaTipologiaFert->setText("Concimi naz");
  EXPECT_TRUE(filter->edFiltroDenomTipo->text().isEmpty());
  // The text and the key are cleared together. A key left behind would go on filtering by a type
  // that the box no longer shows.
  EXPECT_EQ(data->FIdFertTipo, 0);
  apply();
  EXPECT_EQ(view->sbDatiFertFiltro->text(), "Filtro applicato: Concimi nazionali");

  filter->edRicercaTipologiaFert->setText("Urea");
  ASSERT_FALSE(filter->edFiltroDenomTipo->isEnabled());
  filter->cbFiltraTipologiaFert->setChecked(false);
  EXPECT_TRUE(filter->edFiltroDenomTipo->text().isEmpty());
  EXPECT_TRUE(filter->edFiltroDenomTipo->isEnabled());
  filter->cbFiltraTipologiaFert->setChecked(true);
  // The tree keeps its current node while its filter is off, so switching the filter on again
  // brings back the type without a new search.
  EXPECT_EQ(filter->edFiltroDenomTipo->text(), "Urea");
  EXPECT_FALSE(filter->edFiltroDenomTipo->isEnabled());
}

// After a filter the first row of the list, in the list's order, is the
// current fertiliser, whichever page shows.
TEST_F(FertiliserPageTest, AfterAFilterTheFirstRowOfTheListIsCurrent) {
  for (QWidget *shown : {view->tsFertDatiElenco, view->tsFertDatiScheda}) {
    view->pgDatiFert->setCurrentWidget(shown);
    apply();
    QCoreApplication::processEvents();  // the grids take the new rows
    const QStringList names = listedNames();
    ASSERT_GT(names.size(), 1);
    // The current record is compared by name with the first row of the grid, because that row need
    // not be record 0 of the query.
    EXPECT_EQ(data->qFert.recordValue(data->qFert.currentRecord(), "NOME_COMM").toString(),
              names.first())
        << shown->objectName().toStdString();
  }
}

// A year typed as people slip is refused as typed, with one clear message,
// and "Applica Filtro" then runs nothing: the list stays the previous one.
TEST_F(FertiliserPageTest, AYearThatIsNotOneIsRefusedAsTypedAndNothingRuns) {
  filter->edFiltroNomeFert->setText("ferro");
  apply();
  ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
  const QStringList before = listedNames();
  ASSERT_FALSE(before.isEmpty());
  // Taken from the real clock, as the page does, so the expected message moves on with the years.
  const QString nextYear = QString::number(QDate::currentDate().year() + 1);
  for (const char *typed : {"-1", "1e309", "1.125", "1,5", "215", "1899"}) {
    messages.clear();
    filter->edAnnoFert->clear();
    // Typed key by key because setText() bypasses the validation of a line edit, and the slips
    // have to reach the box as a user's keys would.
    QTest::keyClicks(filter->edAnnoFert, QString::fromUtf8(typed));
    // The focus never leaves the box in this test, so the signal that starts the check is emitted
    // by hand.
    emit filter->edAnnoFert->editingFinished();
    const QString refusal =
        QStringLiteral(
            "L'anno \"%1\" non è valido: scrivere un anno di quattro cifre dal 1900 al %2.")
            .arg(QString::fromUtf8(typed), nextYear);
    ASSERT_EQ(messages.size(), 1u) << typed;
    EXPECT_EQ(messages[0].kind, MessageKind::Warning) << typed;
    EXPECT_EQ(messages[0].text, refusal) << typed;
    EXPECT_EQ(filter->edAnnoFert->text(), QString::fromUtf8(typed));
    apply();
    // The second message comes from applying: the wrong year is still in the box, so the run is
    // refused again with the same words and the list is not touched.
    ASSERT_EQ(messages.size(), 2u) << typed;
    EXPECT_EQ(messages[1].text, refusal) << typed;
    EXPECT_EQ(listedNames(), before) << typed;
  }
  messages.clear();
  filter->edAnnoFert->setText(" 2015 ");
  emit filter->edAnnoFert->editingFinished();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(filter->edAnnoFert->text(), "2015");
}

TEST_F(FertiliserPageTest, NoFertiliserFoundIsAnErrorAndTheTitlesStay) {
  filter->edFiltroNomeFert->setText("Totale 18");
  apply();
  // One row to start from; after the failed search the same count shows that the titles were not
  // rebuilt.
  ASSERT_EQ(data->titles.tmpTitoli.recordCount(), 1);
  filter->edFiltroNomeFert->setText("nessun concime si chiama cosi");
  apply();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Error);
  EXPECT_EQ(messages[0].text,
            "Non sono stati trovati prodotti che soddisfano i criteri di ricerca.\r\n"
            "Filtro applicato: Nome Commerciale nessun concime si chiama cosi\r\n"
            "Rivedere i filtri inseriti.");
  // An empty result leaves the list open with no rows, whereas the reset closes it.
  EXPECT_TRUE(data->qFert.isOpen());
  EXPECT_EQ(view->dbGridFert->data().rowCount(), 0);
  EXPECT_EQ(data->titles.tmpTitoli.recordCount(), 1);
}

TEST_F(FertiliserPageTest, TheListAndTheTitlesTableStayOnTheSameFertiliser) {
  // No filter has been applied yet, so there is no current fertiliser and the action answers with
  // a message.
  page->actCatalogoFert->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Nessun Fertilizzante selezionato.");

  filter->edFiltroNomeFert->setText("Micro");
  apply();
  ASSERT_EQ(data->qFert.recordCount(), 2);
  ASSERT_TRUE(moveListTo("Micro_Mix B"));
  // Changing the page carries the current fertiliser over: the titles table moves to the row that
  // was chosen in the list.
  view->pgDatiFert->setCurrentWidget(view->tsFertTit);
  const MemTable &titles = data->titles.tmpTitoli;
  EXPECT_EQ(titles.recordValue(titles.currentRecord(), "NOME_COMM").toString(), "Micro_Mix B");
  // This time the titles row moves and the list stays behind. The action has to bring the list to
  // that row first, or it would open the catalogue of "Micro_Mix B".
  ASSERT_TRUE(data->titles.tmpTitoli.locate("NOME_COMM", "Micro-Mix Zn"));
  // The catalogue on the titles page is that of the titles row.
  const bool inCatalogue = !plainNames("NOME_COMM = 'Micro-Mix Zn' and CATALOGO = 1").isEmpty();
  page->actCatalogoFert->trigger();
  EXPECT_EQ(data->qFert.recordValue(data->qFert.currentRecord(), "NOME_COMM").toString(),
            "Micro-Mix Zn");
  // Whether this fertiliser is in the catalogue depends on the archive, so either outcome is
  // accepted as long as it agrees with the field CATALOGO.
  if (inCatalogue)
    EXPECT_EQ(catalogues, QList<int>{data->currentFertiliser()});
  else
    EXPECT_EQ(messages.back().text, "Il prodotto non risulta a catalogo. Scheda non disponibile.");
  view->pgDatiFert->setCurrentWidget(view->tsFertDatiElenco);
  EXPECT_EQ(data->qFert.recordValue(data->qFert.currentRecord(), "NOME_COMM").toString(),
            "Micro-Mix Zn");
}

TEST_F(FertiliserPageTest, CatalogueOnlyForFertilisersInTheCatalogue) {
  filter->edAnnoFert->clear();
  apply();  // every fertiliser
  SqlQuery q(QStringLiteral("q"), nullptr, archive_->connectionName());
  // A case without else gives null, which min() ignores: the first column is a name from the
  // catalogue, the second one from outside it, both in a single row.
  q.setSql(
      {"select min(case when CATALOGO = 1 then NOME_COMM end), min(case when CATALOGO = 0 "
       "then NOME_COMM end) from FERT_PROD where NON_VIS <> 1"});
  q.open();
  ASSERT_TRUE(moveListTo(q.recordValue(0, 0).toString()));
  page->actCatalogoFert->trigger();
  EXPECT_EQ(catalogues, QList<int>{data->currentFertiliser()});
  ASSERT_TRUE(moveListTo(q.recordValue(0, 1).toString()));
  page->actCatalogoFert->trigger();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().text, "Il prodotto non risulta a catalogo. Scheda non disponibile.");
  // Still one: the refused fertiliser gave its message and opened nothing.
  EXPECT_EQ(catalogues.size(), 1);
}

TEST_F(FertiliserPageTest, RemovedFertilisersAreRedInEveryList) {
  apply();
  SqlQuery q(QStringLiteral("q"), nullptr, archive_->connectionName());
  q.setSql({"select min(NOME_COMM) from FERT_PROD where ELIMINATO = 1 and NON_VIS <> 1"});
  q.open();
  ASSERT_TRUE(moveListTo(q.recordValue(0, 0).toString()));
  const int record = data->qFert.currentRecord();
  // These two grids show the same query, so one record number serves both. The titles table has
  // records of its own and is searched by name below.
  for (DataGrid *grid : {view->dbGridFert, view->sheetPage->dbgFertScheda})
    EXPECT_EQ(grid->data().cellStyle(record, 0).kind, GridStyle::TestoRosso)
        << grid->objectName().toStdString();
  ASSERT_TRUE(data->titles.tmpTitoli.locate("NOME_COMM", q.recordValue(0, 0)));
  EXPECT_EQ(view->dbGridFertTit->data().cellStyle(data->titles.tmpTitoli.currentRecord(), 0).kind,
            GridStyle::TestoRosso);
}

TEST_F(FertiliserPageTest, APickedFertiliserAppliesAtOnceAndTheResetClearsTheControls) {
  SqlQuery q(QStringLiteral("q"), nullptr, archive_->connectionName());
  q.setSql({"select ID_FERT_PROD from FERT_PROD where NOME_COMM = 'Kalium Top'"});
  q.open();
  pickedFertiliser = q.recordValue(0, 0).toInt();
  pickedName = "Kalium Top";
  filter->edFiltroNomeFert->setText("kal");
  // The dialog receives the text as typed, "kal". Its pick replaces that text and runs the filter
  // without the button.
  filter->actEdFiltroNomeFertButton->trigger();
  EXPECT_EQ(searches, QStringList{"kal"});
  EXPECT_EQ(filter->edFiltroNomeFert->text(), "Kalium Top");
  EXPECT_EQ(listedNames(), QStringList{"Kalium Top"});
  // The picked key serves for that one run only. If it stayed, a later search by another name
  // would still be tied to this fertiliser.
  EXPECT_EQ(data->FIdFertProd, 0);

  filter->cbFertBio->setChecked(true);
  filter->cbFertConv->setChecked(true);
  // The two boxes exclude each other: checking the second has unchecked the first.
  EXPECT_FALSE(filter->cbFertBio->isChecked());
  filter->cbFiltraTipologiaFert->setChecked(true);
  filter->cbFertFabb->setEditValue("1");
  filter->resetAction()->trigger();
  // The reset closes the list; it does not list all the fertilisers.
  EXPECT_FALSE(data->qFert.isOpen());
  EXPECT_TRUE(filter->edFiltroNomeFert->text().isEmpty());
  EXPECT_FALSE(filter->cbFertConv->isChecked());
  EXPECT_FALSE(filter->cbFiltraTipologiaFert->isChecked());
  EXPECT_FALSE(filter->TvFertStd->isEnabled());
  EXPECT_TRUE(filter->edFiltroDenomTipo->isEnabled());
  EXPECT_TRUE(filter->cbFertFabb->editValue().isEmpty());
  EXPECT_TRUE(view->sbDatiFertFiltro->text().isEmpty());
  EXPECT_EQ(view->pgDatiFert->currentWidget(), view->tsFertDatiElenco);
}

TEST_F(FertiliserPageTest, TheSavedStatementAndTheReportForm) {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  // The statement is saved under the home directory, so HOME points to a temporary one for the
  // length of the run and the user's own files stay as they are.
  qputenv("HOME", home.path().toUtf8());
  QStringList opened;
  SetShellOpenHandler([&](const QString &path) {
    opened << path;
    return true;
  });
  saveQuery_ = true;
  filter->edRegFert->setText("9999");
  apply();
  page->actSegnalaFert->trigger();
  // The handler refers to a local list, and HOME to a directory that goes with this test. Both are
  // put back before the first ASSERT, which would leave the function at once and pass them on to
  // the next tests.
  SetShellOpenHandler({});
  qputenv("HOME", oldHome);
  // The switch serves once: the run that saved the statement has turned it off.
  EXPECT_FALSE(saveQuery_);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_TRUE(opened[0].endsWith("/Fertilizzanti.sql"));
  QFile saved(opened[0]);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().contains(" and fp.NUM_REG = '9999'"));
  EXPECT_EQ(opened[1], InstallConfig::current().fertiliserReportForm);
  EXPECT_FALSE(opened[1].isEmpty());
}

// The catalogue of a fertiliser with one distributor that gives its
// address opens at once, through the catalogue chooser of the openers.
TEST_F(FertiliserPageTest, TheCatalogueOpensThroughTheCatalogueChooser) {
  SqlQuery q(QStringLiteral("q"), nullptr, archive_->connectionName());
  // The count of exactly one distributor matters: with a single address there is nothing to choose
  // and the catalogue opens at once. The order by key makes the first row the same at each run.
  q.setSql(
      {"select p.NOME_COMM, d.URL_CATALOGO from FERT_PROD p join FERT_PROD_PER_DIST d on "
       "d.ID_FERT_PROD = p.ID_FERT_PROD where p.CATALOGO = 1 and p.NON_VIS <> 1 and "
       "d.URL_CATALOGO is not null and (select count(*) from FERT_PROD_PER_DIST x where "
       "x.ID_FERT_PROD = p.ID_FERT_PROD) = 1 order by p.ID_FERT_PROD"});
  q.open();
  ASSERT_GT(q.recordCount(), 0);
  QStringList opened;
  SetShellOpenHandler([&](const QString &path) {
    opened << path;
    return true;
  });
  // Puts the page's own opener back in place of the recorder from SetUp; the address then arrives
  // at the shell handler above.
  page->openCatalogue = chooser;
  apply();
  ASSERT_TRUE(moveListTo(q.recordValue(0, 0).toString()));
  page->actCatalogoFert->trigger();
  SetShellOpenHandler({});
  EXPECT_TRUE(messages.empty()) << messages[0].text.toStdString();
  EXPECT_EQ(opened, QStringList{q.recordValue(0, 1).toString()});
}

TEST_F(FertiliserPageTest, ATooLongNameSearchIsRefusedAndTheStatusKeepsThePreviousFilter) {
  filter->edFiltroNomeFert->setText("ferro");
  apply();
  ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
  const QString status = view->sbDatiFertFiltro->text();
  const int rows = data->qFert.recordCount();
  ASSERT_GT(rows, 0);

  const struct {
    int words;
    bool refused;
  } cases[] = {{20, false}, {21, true}, {2500, true}};
  for (const auto &c : cases) {
    messages.clear();
    QStringList words;
    for (int i = 0; i < c.words; ++i) words << QStringLiteral("fe");
    filter->edFiltroNomeFert->setText(words.join(QLatin1Char(' ')));
    apply();
    if (!c.refused) {
      EXPECT_TRUE(messages.empty()) << c.words;
      continue;
    }
    ASSERT_EQ(messages.size(), 1u) << c.words;
    EXPECT_EQ(messages[0].text,
              QStringLiteral("La ricerca per nome accetta al massimo 20 parole (ne sono state "
                             "scritte %1): togliere le parole in più.")
                  .arg(c.words));
    // The text of the accepted run, one "fe" and nineteen more. The refused runs that follow must
    // leave it, since the list still shows that run's result.
    EXPECT_EQ(view->sbDatiFertFiltro->text(),
              "Filtro applicato: Nome Commerciale fe" + QString(" fe").repeated(19))
        << "the run of 20 words stays";
  }
  // Back to one word: the list and the status of a run that worked.
  filter->edFiltroNomeFert->setText("ferro");
  apply();
  EXPECT_EQ(view->sbDatiFertFiltro->text(), status);
  EXPECT_EQ(data->qFert.recordCount(), rows);
}

TEST_F(FertiliserPageTest, AVeryLongNameNeverWidensTheWindowAndReadsWholeInTheTooltip) {
  shell_->resize(1200, 800);
  // The widths compared below are settled only once the window is laid out and shown.
  shell_->show();
  const int width = shell_->width();
  // One word of 10000 letters: with no blank in it, it cannot be wrapped, so only shortening keeps
  // it inside the window.
  const QString name(10000, QLatin1Char('x'));
  filter->edFiltroNomeFert->setText(name);
  apply();
  QCoreApplication::processEvents();
  auto *status = qobject_cast<ElidedLabel *>(view->sbDatiFertFiltro);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), "Filtro applicato: Nome Commerciale " + name);
  EXPECT_EQ(shell_->width(), width);
  // The current width alone would not tell enough: a layout that asked for more than 1200 would
  // stop the user from making the window smaller again.
  EXPECT_LT(shell_->minimumSizeHint().width(), 1200);
  EXPECT_TRUE(status->shownText().endsWith(QStringLiteral("…")));
  // Measured in pixels with the label's own font, so the shortened text with its ellipsis really
  // fits the label.
  EXPECT_LE(status->fontMetrics().horizontalAdvance(status->shownText()), status->width());
  EXPECT_EQ(status->effectiveToolTip(), status->text());

  // A short filter afterwards: the whole text, no tooltip of its own.
  messages.clear();
  filter->edFiltroNomeFert->setText("ferro");
  apply();
  QCoreApplication::processEvents();
  EXPECT_EQ(shell_->width(), width);
  // The text fits, so it is shown whole, and a tooltip that only repeated it is left empty.
  EXPECT_EQ(status->shownText(), status->text());
  EXPECT_TRUE(status->effectiveToolTip().isEmpty());
}

TEST_F(FertiliserPageTest, TheFilterPanelScrollsOnlyUpAndDownAt1200By800) {
  shell_->resize(1200, 800);
  shell_->show();
  QCoreApplication::processEvents();
  auto *tab = shell_->findChild<QScrollArea *>("tsFiltroFertPrincipale");
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(tab->horizontalScrollBar()->isVisible());
  // The hidden bar alone could also mean that the content is cut off. The narrowest width the
  // content accepts must fit the visible area as well.
  EXPECT_LE(tab->widget()->minimumSizeHint().width(), tab->viewport()->width());
}
