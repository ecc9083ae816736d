/*
 * Binds the check boxes of a tree to bools of the caller by keeping each variable's address in its
 * item's data. BeginInspector silences the tree, the Add functions build the items, and
 * EndInspector gives the bound ones their check boxes and lets signals and painting through again.
 * After that a tick travels through itemChanged into the variable, and RefreshInspector carries
 * values the other way.
 */
#include "windows/widgets/OptionCheckTree.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

constexpr int kBoolRole = Qt::UserRole + 1;
// Marks a tree whose itemChanged is already connected, so filling it again adds no second handler.
const char *const kBoundProperty = "vekInspectorBound";

void showAsCheckBoxes(QTreeWidgetItem *item) {
  for (int i = 0; i < item->childCount(); ++i) {
    QTreeWidgetItem *child = item->child(i);
    if (bool *variable = InspectorBoolOf(child)) {
      child->setFlags((child->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
      child->setCheckState(0, *variable ? Qt::Checked : Qt::Unchecked);
    }
    showAsCheckBoxes(child);
  }
}

QTreeWidgetItem *makeCategory(QTreeWidgetItem *item, const QString &caption) {
  item->setText(0, caption);
  QFont font = item->font(0);
  font.setBold(true);
  item->setFont(0, font);
  item->setFlags(Qt::ItemIsEnabled);
  item->setExpanded(true);
  return item;
}

}  // namespace

void BeginInspector(QTreeWidget *inspector) {
  inspector->setUpdatesEnabled(false);
  // Setting text or data emits itemChanged too. Without the block, an item that just got its
  // variable but has no check state yet would read as unchecked, and the handler would turn a true
  // variable into false.
  inspector->blockSignals(true);
  inspector->setFrameShape(QFrame::NoFrame);
  inspector->setHeaderHidden(true);
  inspector->setColumnCount(1);
  inspector->setFocusPolicy(Qt::StrongFocus);
  inspector->setTabKeyNavigation(true);
  if (!inspector->property(kBoundProperty).toBool()) {
    inspector->setProperty(kBoundProperty, true);
    QObject::connect(inspector, &QTreeWidget::itemChanged, inspector,
                     [](QTreeWidgetItem *item, int column) {
                       if (column != 0) return;
                       if (bool *variable = InspectorBoolOf(item))
                         *variable = item->checkState(0) == Qt::Checked;
                     });
  }
}

QTreeWidgetItem *AddInspectorCategory(QTreeWidget *root, const QString &caption) {
  auto *item = new QTreeWidgetItem(root);
  makeCategory(item, caption);
  return item;
}

QTreeWidgetItem *AddInspectorCategory(QTreeWidgetItem *root, const QString &caption) {
  return makeCategory(new QTreeWidgetItem(root), caption);
}

QTreeWidgetItem *AddInspectorBool(QTreeWidgetItem *category, const QString &caption,
                                  bool *variable) {
  auto *item = new QTreeWidgetItem(category);
  item->setText(0, caption);
  item->setData(0, kBoolRole, QVariant::fromValue(static_cast<void *>(variable)));
  return item;
}

bool *InspectorBoolOf(const QTreeWidgetItem *item) {
  if (!item) return nullptr;
  return static_cast<bool *>(item->data(0, kBoolRole).value<void *>());
}

void EndInspector(QTreeWidget *inspector) {
  showAsCheckBoxes(inspector->invisibleRootItem());
  inspector->blockSignals(false);
  inspector->setUpdatesEnabled(true);
}

void RefreshInspector(QTreeWidget *inspector) {
  // Putting back the former state, not plain false, keeps the tree silent when this runs between
  // BeginInspector and EndInspector.
  const bool blocked = inspector->blockSignals(true);
  showAsCheckBoxes(inspector->invisibleRootItem());
  inspector->blockSignals(blocked);
}
