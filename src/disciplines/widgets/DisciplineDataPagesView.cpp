#include "disciplines/widgets/DisciplineDataPagesView.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "Common/widgets/DataGrid.h"
#include "disciplines/DisciplineListGrid.h"
#include "disciplines/DisciplinePageData.h"
#include "disciplines/TVincoliDisc.h"
#include "disciplines/widgets/DisciplineFilterPanel.h"
#include "windows/HtmlText.h"
#include "windows/MessageSeam.h"
#include "windows/OpenWithShell.h"
#include "windows/widgets/ElidedLabel.h"
#include "windows/widgets/PageControls.h"
#include "windows/widgets/TfrmInfo.h"

namespace {

QLabel *named(const QString &name, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setObjectName(name);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// A legend line: a coloured box and its text.
QLabel *legend(const QString &colour, const QString &text, QWidget *parent) {
  auto *label = new QLabel(
      QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span> %2")
          .arg(colour, HtmlText(text)),
      parent);
  return label;
}

QWidget *heading(QWidget *parent, const QList<QPair<QString, QLabel *>> &lines) {
  auto *box = new QWidget(parent);
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(4, 4, 4, 4);
  for (const auto &[caption, value] : lines) {
    auto *line = new QWidget(box);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(caption, line));
    row->addWidget(value);
    row->addStretch(1);
    layout->addWidget(line);
  }
  return box;
}

}  // namespace

DisciplineDataPagesView::DisciplineDataPagesView(DisciplinePageData &data,
                                                 DisciplineFilterPanel &filter, QTabWidget *pages,
                                                 QStatusBar *sbDatiDisc, QObject *parent)
    : QObject(parent), pgDatiDisc(pages), data_(data), filter_(filter) {
  setObjectName(QStringLiteral("DisciplineDataPagesView"));
  tsDiscDatiElenco =
      DataPage(pgDatiDisc, QStringLiteral("tsDiscDatiElenco"), QStringLiteral("Elenco"));
  tsDiscNMaxTrattSa = DataPage(pgDatiDisc, QStringLiteral("tsDiscNMaxTrattSa"),
                               QStringLiteral("N. Max Tratt. Sostanza attiva"));
  tsDiscTrattXGrpSa = DataPage(pgDatiDisc, QStringLiteral("tsDiscTrattXGrpSa"),
                               QStringLiteral("N. Max Tratt. Gruppo Sostanze attive"));
  tsDiscConfrontoAvv = DataPage(pgDatiDisc, QStringLiteral("tsDiscConfrontoAvv"),
                                QStringLiteral("Confronto per Avversità/Target"));
  tsDiscConfrontoPerColtura = DataPage(pgDatiDisc, QStringLiteral("tsDiscConfrontoPerColtura"),
                                       QStringLiteral("Confronto per Coltura"));

  dbGridDisc =
      CreateGrid(QStringLiteral("dbGridDisc"), DefineDisciplineListColumns, &data.kDisc, nullptr);
  FillDataPage(tsDiscDatiElenco, dbGridDisc);
  dbgDiscNMaxTrattSa = CreateGrid(QStringLiteral("dbgDiscNMaxTrattSa"), DefineTreatmentCountColumns,
                                  &data.qDiscNMaxTrattSa, nullptr);
  FillDataPage(tsDiscNMaxTrattSa, dbgDiscNMaxTrattSa);
  dbgTrattXGrpSa = CreateGrid(QStringLiteral("dbgTrattXGrpSa"), DefineGroupCountColumns,
                              &data.qTrattXGrpSa, nullptr);
  FillDataPage(tsDiscTrattXGrpSa, dbgTrattXGrpSa);

  // "Confronto per Avversità/Target"
  auto *byAdversity = new QWidget;
  lbColt_ColtAvv = named(QStringLiteral("lbColt_ColtAvv"), byAdversity);
  lbAvv_ColtAvv = named(QStringLiteral("lbAvv_ColtAvv"), byAdversity);
  dbgColtAvv = CreateGrid(
      QStringLiteral("dbgColtAvv"), [](GridData &) {}, &data.kColtAvv, nullptr);
  auto *adversityLayout = new QVBoxLayout(byAdversity);
  adversityLayout->setContentsMargins(0, 0, 0, 0);
  adversityLayout->addWidget(
      heading(byAdversity, {{QStringLiteral("Coltura:"), lbColt_ColtAvv},
                            {QStringLiteral("Avversità/Target:"), lbAvv_ColtAvv}}));
  adversityLayout->addWidget(dbgColtAvv, 1);
  adversityLayout->addWidget(legend(QStringLiteral("#FFB0B0"),
                                    QStringLiteral("coltura non presente nel disciplinare"),
                                    byAdversity));
  adversityLayout->addWidget(
      legend(QStringLiteral("#C0C0C0"),
             QStringLiteral("avversità/target non presente nel disciplinare"), byAdversity));
  FillDataPage(tsDiscConfrontoAvv, byAdversity);

  // "Confronto per Coltura", and below it the table of the archive's crop.
  auto *byCrop = new QWidget;
  lbColt_Colt = named(QStringLiteral("lbColt_Colt"), byCrop);
  dbgColt = CreateGrid(
      QStringLiteral("dbgColt"), [](GridData &) {}, &data.kColt, nullptr);
  auto *upper = new QWidget;
  auto *upperLayout = new QVBoxLayout(upper);
  upperLayout->setContentsMargins(0, 0, 0, 0);
  upperLayout->addWidget(heading(upper, {{QStringLiteral("Coltura:"), lbColt_Colt}}));
  upperLayout->addWidget(dbgColt, 1);
  PanelColtVEK = new QWidget;
  PanelColtVEK->setObjectName(QStringLiteral("PanelColtVEK"));
  lbColt_ColtVEK = named(QStringLiteral("lbColt_ColtVEK"), PanelColtVEK);
  dbgColtVEK = CreateGrid(
      QStringLiteral("dbgColtVEK"), [](GridData &) {}, &data.kColtVEK, nullptr);
  auto *lowerLayout = new QVBoxLayout(PanelColtVEK);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  lowerLayout->addWidget(heading(PanelColtVEK, {{QStringLiteral("Coltura VEK:"), lbColt_ColtVEK}}));
  lowerLayout->addWidget(dbgColtVEK, 1);
  splitColtVEK = new QSplitter(Qt::Vertical);
  splitColtVEK->setObjectName(QStringLiteral("splitColtVEK"));
  splitColtVEK->addWidget(upper);
  splitColtVEK->addWidget(PanelColtVEK);
  auto *cropLayout = new QVBoxLayout(byCrop);
  cropLayout->setContentsMargins(0, 0, 0, 0);
  cropLayout->addWidget(splitColtVEK, 1);
  cropLayout->addWidget(legend(QStringLiteral("#FFB0B0"),
                               QStringLiteral("coltura non prevista nel disciplinare regionale"),
                               byCrop));
  PanelColtVEK->hide();
  FillDataPage(tsDiscConfrontoPerColtura, byCrop);

  sbDatiDiscFiltro = AddStatusText(sbDatiDisc, QStringLiteral("sbDatiDiscFiltro"));
  sbDatiDiscAvversita = new QLabel(sbDatiDisc);
  sbDatiDiscAvversita->setObjectName(QStringLiteral("sbDatiDiscAvversita"));
  sbDatiDisc->addWidget(sbDatiDiscAvversita);
  connect(&filter, &FilterPanelBase::statusTextChanged, sbDatiDiscFiltro, &QLabel::setText);

  filter.setListControls(
      {dbGridDisc, dbgDiscNMaxTrattSa, dbgTrattXGrpSa, dbgColtAvv, dbgColt, dbgColtVEK});
  connect(&data_, &DisciplinePageData::filterApplied, this,
          &DisciplineDataPagesView::onFilterApplied);
  connect(&data_, &DisciplinePageData::comparisonsBuilt, this,
          &DisciplineDataPagesView::onComparisonsBuilt);
  connect(&data_, &DisciplinePageData::filterReset, this, &DisciplineDataPagesView::onFilterReset);
  connect(&data_.kDisc, &MemTable::currentChanged, this,
          &DisciplineDataPagesView::showAdversityName);
  connect(&data_.kDisc, &MemTable::dataReset, this, &DisciplineDataPagesView::showAdversityName);
  connect(pgDatiDisc, &QTabWidget::currentChanged, this, &DisciplineDataPagesView::pageChanged);
  connect(dbGridDisc, &DataGrid::buttonClicked, this, [this](int record, const QString &column) {
    if (column == QLatin1String("dbGridDiscVincoli")) MostraVincoli(record);
  });
  for (DataGrid *grid : {dbGridDisc, dbgDiscNMaxTrattSa, dbgTrattXGrpSa})
    connect(grid, &DataGrid::linkClicked, this, [this] { openRegionDocument(); });
}

MemTable *DisciplineDataPagesView::currentList() const {
  QWidget *page = pgDatiDisc->currentWidget();
  if (page == tsDiscNMaxTrattSa) return &data_.qDiscNMaxTrattSa;
  if (page == tsDiscTrattXGrpSa) return &data_.qTrattXGrpSa;
  if (page == tsDiscConfrontoAvv) return &data_.kColtAvv;
  if (page == tsDiscConfrontoPerColtura) return &data_.kColt;
  return &data_.kDisc;
}

void DisciplineDataPagesView::MostraVincoli(int record) {
  MemTable &list = data_.kDisc;
  if (!list.isOpen() || record < 0 || record >= list.recordCount()) return;
  list.moveTo(record);
  TVincoliDisc constraints(data_.qDisc.connectionName());
  constraints.setContext(list);
  try {
    constraints.build();
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
    return;
  }
  ShowHtmlInfo(constraints.html(), 850, constraints.windowHeight(), QStringLiteral("Vincoli"));
}

void DisciplineDataPagesView::openRegionDocument() {
  // The count lists carry no document: their region links open the one of
  // the list's current row too.
  const MemTable &list = data_.kDisc;
  const int record = list.isOpen() ? list.currentRecord() : -1;
  const QString link =
      record >= 0 ? list.recordValue(record, QStringLiteral("LINK_PDF")).toString() : QString();
  if (IsBlank(link)) {
    MsgAttenzione(QStringLiteral("Collegamento non disponibile."));
    return;
  }
  OpenWithShell(link.trimmed());
}

void DisciplineDataPagesView::pageChanged(int index) {
  QWidget *page = pgDatiDisc->widget(index);
  QString refusal;
  if (page == tsDiscConfrontoAvv && IsBlank(filter_.CodAvversitaDisc))
    refusal = QStringLiteral("Nel Filtro Disciplinari selezionare una Avversità /Target.");
  else if (page == tsDiscConfrontoPerColtura && IsBlank(filter_.currentCrop().code))
    refusal = QStringLiteral("Nel Filtro Disciplinari selezionare una Coltura.");
  if (!refusal.isEmpty()) {
    {
      const QSignalBlocker blocker(pgDatiDisc);
      pgDatiDisc->setCurrentIndex(shownPage_);
    }
    MsgAttenzione(refusal);
    return;
  }
  shownPage_ = index;
  emit pageShown(page);
}

void DisciplineDataPagesView::onFilterApplied(const DisciplineListShape &shape) {
  ShowDisciplineListShape(shape, dbGridDisc->data());
  dbGridDisc->data().clearColumnFilters();
  showAdversityName();
}

void DisciplineDataPagesView::onComparisonsBuilt() {
  const DisciplineComparisonView &view = data_.comparison();
  const struct {
    DataGrid *grid;
    MemTable *table;
    ComparisonPage page;
  } grids[] = {{dbgColtAvv, &data_.kColtAvv, ComparisonPage::ByAdversity},
               {dbgColt, &data_.kColt, ComparisonPage::ByCrop},
               {dbgColtVEK, &data_.kColtVEK, ComparisonPage::ByCrop}};
  for (const auto &g : grids) {
    g.grid->setTable(nullptr);
    DefineComparisonColumns(g.grid->data(), g.grid->objectName(), view, g.page);
    g.grid->setTable(g.table);
  }
  lbColt_ColtAvv->setText(view.cropText);
  lbColt_Colt->setText(view.cropText);
  lbAvv_ColtAvv->setText(view.adversityText);
  lbColt_ColtVEK->setText(view.archiveCropName);
  PanelColtVEK->setVisible(view.diverse);
}

void DisciplineDataPagesView::onFilterReset() {
  pgDatiDisc->setCurrentWidget(tsDiscDatiElenco);
  sbDatiDiscFiltro->clear();
  sbDatiDiscAvversita->clear();
}

void DisciplineDataPagesView::showAdversityName() {
  const MemTable &list = data_.kDisc;
  const int record = list.isOpen() ? list.currentRecord() : -1;
  sbDatiDiscAvversita->setText(
      record >= 0 ? list.recordValue(record, QStringLiteral("AvversitaSci")).toString()
                  : QString());
}
