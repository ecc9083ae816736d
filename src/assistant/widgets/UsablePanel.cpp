#include "assistant/widgets/UsablePanel.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assistant/UsableTexts.h"
#include "windows/widgets/FilterPanelLayout.h"
#include "windows/widgets/LookupCombo.h"

UsablePanel::UsablePanel(MemTable &adversities, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnCosaUsare"));
  cxAvversita = new LookupCombo(QStringLiteral("cxUsaAvversita"));
  cxAvversita->setListSource(&adversities, QStringLiteral("COD_AVVERSITA"),
                             QStringLiteral("NOME_ITA"));
  cxAvversita->setTypingAllowed(true);
  edPercheNon = NamedLineEdit(QStringLiteral("edPercheNon"));
  edPercheNon->setPlaceholderText(QStringLiteral("nome di un prodotto"));
  lbStato = Named<QLabel>(QStringLiteral("lbStatoUsa"));
  lbStato->setWordWrap(true);
  lvProdotti = Named<QTreeWidget>(QStringLiteral("lvProdottiUsa"));
  lvProdotti->setRootIsDecorated(false);
  lvProdotti->setAlternatingRowColors(true);
  lvProdotti->setHeaderLabels(UsableHeaders());
  const int widths[] = {170, 70, 110, 80, 130, 90, 110};
  for (int c = 0; c < 7; ++c) lvProdotti->setColumnWidth(c, widths[c]);
  lvProdotti->header()->setStretchLastSection(true);

  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Avversità"), cxAvversita);
  form->addRow(QStringLiteral("Perché non..."), edPercheNon);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(form);
  layout->addWidget(lbStato);
  layout->addWidget(lvProdotti, 1);

  cxAvversita->beforePopup = [this] {
    emit adversityListWanted();
    return true;
  };
  connect(cxAvversita, &LookupCombo::editValueChanged, this, &UsablePanel::answerWanted);
  connect(edPercheNon, &QLineEdit::editingFinished, this, &UsablePanel::answerWanted);
  connect(lvProdotti, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem *item) { pick(lvProdotti->indexOfTopLevelItem(item)); });
}

void UsablePanel::setAnswers(const QList<ProductAnswer> &answers) {
  answers_ = answers;
  lvProdotti->clear();
  for (const ProductAnswer &a : answers) {
    auto *item = new QTreeWidgetItem(lvProdotti, UsableCells(a));
    if (!a.usable)
      for (int c = 0; c < item->columnCount(); ++c)
        item->setForeground(c, QColor(0x80, 0x80, 0x80));
    item->setToolTip(7, item->text(7));
  }
}

void UsablePanel::setStatus(const QString &text) {
  lbStato->setText(text);
  lbStato->setVisible(!text.isEmpty());
}

void UsablePanel::pick(int row) {
  if (row < 0 || row >= answers_.size() || !answers_.at(row).usable) return;
  emit productPicked(answers_.at(row));
}
