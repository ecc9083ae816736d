#include "substances/widgets/SubstanceDataPagesView.h"

#include <QCursor>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>

#include "Common/VekError.h"
#include "Common/widgets/DataGrid.h"
#include "data/MoaTable.h"
#include "substances/SubstanceListGrid.h"
#include "substances/SubstancePageData.h"
#include "substances/widgets/SubstanceFilterPanel.h"
#include "substances/widgets/SubstanceSheetPage.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchiveIcons.h"
#include "windows/widgets/ElidedLabel.h"
#include "windows/widgets/MoaPanel.h"
#include "windows/widgets/PageControls.h"

SubstanceDataPagesView::SubstanceDataPagesView(SubstancePageData &data,
                                               SubstanceFilterPanel &filter, QTabWidget *pages,
                                               QStatusBar *sbDatiPa, QObject *parent)
    : QObject(parent), pgDatiPa(pages), data_(data) {
  setObjectName(QStringLiteral("SubstanceDataPagesView"));
  tsPaDatiElenco = DataPage(pgDatiPa, QStringLiteral("tsPaDatiElenco"), QStringLiteral("Elenco"));
  tsPaDatiScheda = DataPage(pgDatiPa, QStringLiteral("tsPaDatiScheda"), QStringLiteral("Scheda"));

  dbGridPa = new DataGrid(tsPaDatiElenco);
  dbGridPa->setObjectName(QStringLiteral("dbGridPa"));
  DefineSubstanceListColumns(dbGridPa->data());
  dbGridPa->setColumnImages(QStringLiteral("dbGridPaBIOLOGICO"), {QIcon(ArchiveIcons::Organic())});
  dbGridPa->setColumnImages(
      QStringLiteral("dbGridPaRevisioneEu"),
      {QIcon(ArchiveIcons::EuApproved()), QIcon(ArchiveIcons::EuNotApproved())});
  dbGridPa->setColumnImages(QStringLiteral("dbGridPaUso"),
                            {QIcon(ArchiveIcons::YellowLight()), QIcon(ArchiveIcons::RedLight())});
  dbGridPa->setTable(&data.qPa);
  FillDataPage(tsPaDatiElenco, dbGridPa);
  pnTabMoAPa = new MoaPanel(QStringLiteral("pnTabMoAPa"), QStringLiteral("lbListePa"), dbGridPa);
  pnTabMoAPa->hide();
  connect(dbGridPa, &DataGrid::buttonClicked, this, [this](int record, const QString &column) {
    if (column == QLatin1String("dbGridPaCODICE_MOA")) showMoaTable(record, QCursor::pos());
  });

  sheetPage = new SubstanceSheetPage(data.qPa, data.sheet, tsPaDatiScheda);
  FillDataPage(tsPaDatiScheda, sheetPage);

  sbDatiPaFiltro = AddStatusText(sbDatiPa, QStringLiteral("sbDatiPaFiltro"));
  connect(&filter, &FilterPanelBase::statusTextChanged, sbDatiPaFiltro, &QLabel::setText);

  filter.setListControls({dbGridPa, sheetPage->dbgPaScheda});
  connect(&data_, &SubstancePageData::filterApplied, this,
          &SubstanceDataPagesView::onFilterApplied);
  connect(&data_, &SubstancePageData::filterReset, this, &SubstanceDataPagesView::onFilterReset);
  connect(pgDatiPa, &QTabWidget::currentChanged, this, &SubstanceDataPagesView::pageChanged);
}

void SubstanceDataPagesView::setConsultationMode(int mode) {
  consultationMode_ = mode;
  if (pgDatiPa->currentWidget() == tsPaDatiScheda) refreshSheet();
}

void SubstanceDataPagesView::refreshSheet() {
  try {
    data_.sheet.refresh(consultationMode_);
  } catch (const VekError &error) {
    MsgErrore(error.message());
  }
  sheetPage->dbgRiepilogoImpPa->expandAll();
  CopyGridSortOrder(dbGridPa->data(), sheetPage->dbgPaScheda->data(), SubstanceSheetSortFields());
}

void SubstanceDataPagesView::showMoaTable(int record, const QPoint &pointer) {
  const MemTable &list = data_.qPa;
  if (record < 0 || record >= list.recordCount()) return;
  const QString moa = list.recordValue(record, QStringLiteral("CODICE_MOA")).toString();
  if (moa.trimmed().isEmpty()) return;
  try {
    const MoaTable table =
        BuildSubstanceMoaTable(list.recordValue(record, QStringLiteral("CODICE")).toString(), moa,
                               list.recordValue(record, QStringLiteral("DecodificaD")).toString(),
                               data_.qPa.connectionName());
    pnTabMoAPa->showTable(table.lines, MoaPanelHeight(table.slotCount), pointer);
  } catch (const VekError &error) {
    MsgErrore(error.message());
  }
}

void SubstanceDataPagesView::pageChanged(int index) {
  QWidget *page = pgDatiPa->widget(index);
  try {
    if (page == tsPaDatiElenco)
      data_.sheet.setActive(false);
    else if (page == tsPaDatiScheda)
      showSheet();
  } catch (const VekError &error) {
    MsgErrore(error.message());
  }
}

void SubstanceDataPagesView::showSheet() {
  const bool listed = data_.qPa.isOpen() && !data_.qPa.isEmpty();
  data_.sheet.setActive(listed, data_.currentSubstance());
  refreshSheet();
}

void SubstanceDataPagesView::onFilterApplied(const SubstanceFilterResult &result) {
  ShowFilterColumns(result.columns, dbGridPa->data());
  dbGridPa->data().clearColumnFilters();
  if (pgDatiPa->currentWidget() == tsPaDatiScheda) showSheet();
}

void SubstanceDataPagesView::onFilterReset() {
  data_.sheet.setActive(false);
  pgDatiPa->setCurrentWidget(tsPaDatiElenco);
  sbDatiPaFiltro->clear();
}
