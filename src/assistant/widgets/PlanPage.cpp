#include "assistant/widgets/PlanPage.h"

#include <QAction>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "Common/widgets/DataGridModel.h"
#include "assistant/PlanGrid.h"
#include "assistant/widgets/PlanDateDelegate.h"
#include "assistant/widgets/PlanNumberDelegate.h"
#include "assistant/widgets/PlanTextDelegate.h"

PlanPage::PlanPage(MemTable &plan, QWidget *parent) : QWidget(parent), plan_(plan) {
  setObjectName(QStringLiteral("pnAssTratt"));
  barAssTratt = new QToolBar(this);
  barAssTratt->setObjectName(QStringLiteral("barAssTratt"));
  barAssTratt->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const auto action = [this](const char *name, const QString &caption, const QString &hint) {
    auto *a = barAssTratt->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setToolTip(hint);
    return a;
  };
  btnAssCancella = action("btnAssCancella", QStringLiteral("Cancella"),
                          QStringLiteral("Cancella il record corrente"));
  btnAssConferma = action("btnAssConferma", QStringLiteral("Conferma"),
                          QStringLiteral("Conferma le modifiche al record corrente"));
  btnAssAnnulla = action("btnAssAnnulla", QStringLiteral("Annulla"),
                         QStringLiteral("Annulla le modifiche al record corrente"));
  barAssTratt->addSeparator();

  cxGridAssTratt = CreateGrid(QStringLiteral("cxGridAssTratt"), DefinePlanGridColumns, &plan, this);
  cxGridAssTratt->setHeaderMenuEnabled(false);
  const auto edit = [this](const char *field, QAbstractItemDelegate *delegate) {
    const int logical =
        cxGridAssTratt->data().columns().indexOf(PlanColumnName(QString::fromLatin1(field)));
    cxGridAssTratt->view()->setItemDelegateForColumn(DataGridModel::modelColumn(logical), delegate);
  };
  auto *numbers = new PlanNumberDelegate(cxGridAssTratt->view());
  for (const char *field : {"SUPERFICIE_HA", "DOSE_HA", "VOLUME_ACQUA_HA"}) edit(field, numbers);
  edit("DATA_TRATT", new PlanDateDelegate(true, cxGridAssTratt->view()));
  edit("DATA_PRIMA_RACC", new PlanDateDelegate(false, cxGridAssTratt->view()));
  auto *lines = new PlanTextDelegate(cxGridAssTratt->view());
  for (const char *field : {"VINCOLI", "GIUST_INT", "STADIO_COLTURA", "NOTE"}) edit(field, lines);
  // The limits' button is drawn by this delegate now: its clicks reach the
  // grid's signal as the grid's own delegate passes them.
  connect(lines, &DataGridDelegate::buttonClicked, cxGridAssTratt,
          [this](const QModelIndex &index) {
            const auto *model = static_cast<const DataGridModel *>(index.model());
            const int record = model->record(index);
            if (record >= 0)
              emit cxGridAssTratt->buttonClicked(
                  record, index.data(DataGridModel::ColumnNameRole).toString());
          });

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(barAssTratt);
  layout->addWidget(cxGridAssTratt, 1);

  const auto guarded = [this](void (MemTable::*step)()) {
    return [this, step] {
      try {
        (plan_.*step)();
      } catch (const VekError &error) {
        emit errorOccurred(error.message());
      }
      updateRecordButtons();
    };
  };
  removeCurrent = [this] { plan_.remove(); };
  connect(btnAssCancella, &QAction::triggered, this, [this] {
    try {
      removeCurrent();
    } catch (const VekError &error) {
      emit errorOccurred(error.message());
    }
    updateRecordButtons();
  });
  connect(btnAssConferma, &QAction::triggered, this, guarded(&MemTable::post));
  connect(btnAssAnnulla, &QAction::triggered, this, guarded(&MemTable::cancel));
  connect(cxGridAssTratt, &DataGrid::errorOccurred, this, &PlanPage::errorOccurred);
  connect(&plan, &MemTable::stateChanged, this, &PlanPage::updateRecordButtons);
  connect(&plan, &MemTable::dataReset, this, &PlanPage::updateRecordButtons);
  connect(&plan, &MemTable::recordInserted, this, &PlanPage::updateRecordButtons);
  connect(&plan, &MemTable::recordRemoved, this, &PlanPage::updateRecordButtons);
  updateRecordButtons();
}

void PlanPage::updateRecordButtons() {
  const bool rows = plan_.isOpen() && !plan_.isEmpty();
  btnAssCancella->setEnabled(rows);
  btnAssConferma->setEnabled(plan_.isEditing());
  btnAssAnnulla->setEnabled(plan_.isEditing());
}
