#include "fertilisers/widgets/FertiliserSheetPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "Common/GridColumnFactory.h"
#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "fertilisers/FertiliserListGrid.h"
#include "fertilisers/FertiliserSheet.h"
#include "fertilisers/FertiliserSheetGrids.h"
#include "windows/widgets/ArchiveIcons.h"
#include "windows/widgets/PageControls.h"
#include "windows/widgets/PictogramPlaces.h"
#include "windows/widgets/SheetFields.h"

namespace {

// The fields of qFertDati (the name: of the list row) and their captions.
const QList<QPair<QString, QString>> kFields = {{"NOME_COMM", "Nome"},
                                                {"DecoTipo", "Den. del Tipo"},
                                                {"NumReg", "N. di Registro"},
                                                {"ANNO", "Anno"},
                                                {"DecoFormulazione", "Formulazione"},
                                                {"CONFEZIONE", "Confezione"},
                                                {"DecoFabb", "Fabbricante"},
                                                {"CodFabb", "Codice Fabbr."},
                                                {"DecoAll", "Allegato"},
                                                {"DecoNormRif", "Normativa"},
                                                {"DecoAvvClp", "Avvertenza"}};

// A one-column list of the sheet under its title.
DataGrid *listGrid(const QString &name, const QString &field, const QString &caption,
                   MemTable *table, QWidget *parent) {
  return CreateGrid(
      name, [&](GridData &grid) { grid.addColumn(TextColumn(name, field, caption, 210)); }, table,
      parent);
}

}  // namespace

FertiliserSheetPage::FertiliserSheetPage(MemTable &qFert, FertiliserSheet &sheet, QWidget *parent)
    : QWidget(parent), qFert_(qFert), sheet_(sheet) {
  setObjectName(QStringLiteral("FertiliserSheetPage"));
  dbgFertScheda =
      CreateGrid(QStringLiteral("dbgFertScheda"), DefineFertiliserSheetListColumns, &qFert, this);
  PanelDettFert = new QWidget(this);
  PanelDettFert->setObjectName(QStringLiteral("PanelDettFert"));

  auto *left = new QVBoxLayout;
  left->addWidget(createDetails());
  left->addWidget(createElementPages(), 1);
  auto *lists = new QVBoxLayout;
  dbgFertDistr = listGrid(QStringLiteral("dbgFertDistr"), QStringLiteral("RAG_SOC"),
                          QStringLiteral("Distributori"), &sheet.qFertDistr, PanelDettFert);
  dbgFertModAppl =
      listGrid(QStringLiteral("dbgFertModAppl"), QStringLiteral("DESCRIZIONE"),
               QStringLiteral("Modalità di applicazione"), &sheet.qFertModAppl, PanelDettFert);
  lists->addWidget(dbgFertDistr);
  lists->addWidget(dbgFertModAppl);
  auto *side = new QWidget(PanelDettFert);
  side->setObjectName(QStringLiteral("pnFertListe"));
  side->setLayout(lists);
  side->setFixedWidth(240);
  LayOutSheetPage(this, dbgFertScheda, PanelDettFert, left, side);

  connect(&sheet_, &FertiliserSheet::changed, this, &FertiliserSheetPage::updateSheet);
}

QWidget *FertiliserSheetPage::createDetails() {
  auto *box = new QWidget(PanelDettFert);
  fields = new SheetFields(QStringLiteral("dbLbFert"), kFields, box);
  dbCbFertCATALOGO = new QCheckBox(QStringLiteral("In Catalogo"), box);
  dbCbFertCATALOGO->setObjectName(QStringLiteral("dbCbFertCATALOGO"));
  // Shows the stored value; the sheet is read-only.
  dbCbFertCATALOGO->setAttribute(Qt::WA_TransparentForMouseEvents);
  dbCbFertCATALOGO->setFocusPolicy(Qt::NoFocus);
  fields->addRow(QString(), dbCbFertCATALOGO);
  auto *pictures = new QWidget(box);
  auto *picturesLine = new QHBoxLayout(pictures);
  picturesLine->setContentsMargins(0, 0, 0, 0);
  pnFertPittogrammi = new PictogramPlaces(QStringLiteral("imgFertPitt"), pictures);
  ImgFertBio = new QLabel(pictures);
  ImgFertBio->setObjectName(QStringLiteral("ImgFertBio"));
  ImgFertBio->setPixmap(ArchiveIcons::Organic(32));
  ImgFertBio->setToolTip(QStringLiteral("Ammesso in agricoltura biologica"));
  ImgFertBio->hide();
  picturesLine->addWidget(pnFertPittogrammi);
  picturesLine->addWidget(ImgFertBio);
  picturesLine->addStretch(1);
  fields->addRow(QStringLiteral("Pittogrammi:"), pictures);

  auto *notes = new QGroupBox(QStringLiteral("Note prodotto:"), box);
  notes->setObjectName(QStringLiteral("PanelNoteFert"));
  dbMemoFERT_NOTE_PRODOTTO = new QPlainTextEdit(notes);
  dbMemoFERT_NOTE_PRODOTTO->setObjectName(QStringLiteral("dbMemoFERT_NOTE_PRODOTTO"));
  dbMemoFERT_NOTE_PRODOTTO->setReadOnly(true);
  dbMemoFERT_NOTE_PRODOTTO->setMaximumHeight(70);
  (new QVBoxLayout(notes))->addWidget(dbMemoFERT_NOTE_PRODOTTO);

  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(fields);
  layout->addWidget(notes);
  return box;
}

QWidget *FertiliserSheetPage::createElementPages() {
  pgDatiSchedaFert = new QTabWidget(PanelDettFert);
  pgDatiSchedaFert->setObjectName(QStringLiteral("pgDatiSchedaFert"));
  const auto page = [this](const char *name, const char *caption) {
    return DataPage(pgDatiSchedaFert, QLatin1String(name), QString::fromUtf8(caption));
  };
  tsFertTitoli = page("tsFertTitoli", "Titoli");
  tsFertMeso = page("tsFertMeso", "Mesoelementi");
  tsFertMicro = page("tsFertMicro", "Microelementi");
  tsFertMatp = page("tsFertMatp", "Materie Prime");
  const auto elements = [this](const QString &name, MemTable *table, QWidget *onPage) {
    DataGrid *grid = CreateGrid(
        name, [&](GridData &g) { DefineFertiliserElementColumns(name, g); }, table, onPage);
    FillDataPage(onPage, grid);
    return grid;
  };
  cxGridFertTitoli =
      elements(QStringLiteral("cxGridFertTitoli"), &sheet_.qFertTitoli, tsFertTitoli);
  cxGridFertMeso = elements(QStringLiteral("cxGridFertMeso"), &sheet_.qFertMeso, tsFertMeso);
  cxGridFertMicro = elements(QStringLiteral("cxGridFertMicro"), &sheet_.qFertMicro, tsFertMicro);
  cxGridFertMatp = CreateGrid(QStringLiteral("cxGridFertMatp"), DefineFertiliserRawMaterialColumns,
                              &sheet_.qFertMatp, tsFertMatp);
  FillDataPage(tsFertMatp, cxGridFertMatp);
  // Every group of a page's grid shows expanded.
  connect(pgDatiSchedaFert, &QTabWidget::currentChanged, this, [this](int index) {
    QWidget *shown = pgDatiSchedaFert->widget(index);
    for (DataGrid *grid : {cxGridFertTitoli, cxGridFertMeso, cxGridFertMicro})
      if (grid->parentWidget() == shown) grid->expandAll();
  });
  connect(cxGridFertTitoli, &DataGrid::cellClicked, this, &FertiliserSheetPage::showCompanyHint);
  return pgDatiSchedaFert;
}

void FertiliserSheetPage::showCompanyHint(int record, const QString &column, const QRect &cell) {
  if (column != QLatin1String("cxGridFertTitoliExtra")) return;
  const QString hint = CompanyInformationHint(sheet_.qFertTitoli, record);
  if (hint.isEmpty()) return;
  QToolTip::showText(cxGridFertTitoli->mapToGlobal(cell.topRight()), hint, cxGridFertTitoli, cell,
                     1500);
}

QString FertiliserSheetPage::fieldText(const QString &field) const {
  const QLabel *label = fields->value(field);
  return label ? label->text() : QString();
}

void FertiliserSheetPage::hidePictograms() {
  pnFertPittogrammi->hidePictures();
}

void FertiliserSheetPage::updateSheet() {
  setUpdatesEnabled(false);
  const bool present = sheet_.qFertDati.isOpen() && !sheet_.qFertDati.isEmpty();
  const auto value = [&](const QString &field) {
    return present ? sheet_.qFertDati.recordValue(0, field) : QVariant();
  };
  fields->clearValues();
  const int current = qFert_.currentRecord();
  if (present && current >= 0)
    fields->setText(QStringLiteral("NOME_COMM"),
                    qFert_.recordValue(current, QStringLiteral("NOME_COMM")).toString());
  for (const auto &[field, caption] : kFields)
    if (field != QLatin1String("NOME_COMM")) fields->setText(field, value(field).toString());
  dbCbFertCATALOGO->setChecked(VarToBoolZ(value(QStringLiteral("CATALOGO"))));
  dbMemoFERT_NOTE_PRODOTTO->setPlainText(value(QStringLiteral("FERT_NOTE_PRODOTTO")).toString());
  const FertiliserSheetView view = sheet_.view();
  pnFertPittogrammi->showPictures(view.pictograms);
  ImgFertBio->setVisible(view.organic);
  for (DataGrid *grid : {cxGridFertTitoli, cxGridFertMeso, cxGridFertMicro}) grid->expandAll();
  setUpdatesEnabled(true);
}
