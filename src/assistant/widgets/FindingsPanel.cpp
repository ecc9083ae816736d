#include "assistant/widgets/FindingsPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Common/NumberText.h"
#include "windows/widgets/FilterPanelLayout.h"

namespace {

QColor levelColour(FindingLevel level) {
  switch (level) {
    case FindingLevel::Breach:
      return QColor(0xC0, 0x00, 0x00);
    case FindingLevel::Warning:
      return QColor(0xD0, 0x70, 0x00);
    case FindingLevel::NotChecked:
      return QColor(0x60, 0x60, 0x60);
  }
  return QColor();
}

}  // namespace

FindingsPanel::FindingsPanel(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnEsitiAss"));
  rbCorrente =
      Named<QRadioButton>(QStringLiteral("rbCorrente"), QStringLiteral("Trattamento corrente"));
  rbStagione = Named<QRadioButton>(QStringLiteral("rbStagione"), QStringLiteral("Intera stagione"));
  rbCorrente->setChecked(true);
  lvEsiti = Named<QTreeWidget>(QStringLiteral("lvEsiti"));
  lvEsiti->setRootIsDecorated(false);
  lvEsiti->setAlternatingRowColors(true);
  lvEsiti->setHeaderLabels({QStringLiteral("Data"), QStringLiteral("Prodotto"),
                            QStringLiteral("Esito"), QStringLiteral("Regola"),
                            QStringLiteral("Fonte"), QStringLiteral("Messaggio")});
  lvEsiti->setColumnWidth(0, 80);
  lvEsiti->setColumnWidth(1, 150);
  lvEsiti->setColumnWidth(2, 100);
  lvEsiti->setColumnWidth(3, 50);
  lvEsiti->setColumnWidth(4, 150);
  lvEsiti->header()->setStretchLastSection(true);

  auto *toggle = new QHBoxLayout;
  toggle->addWidget(rbCorrente);
  toggle->addWidget(rbStagione);
  toggle->addStretch(1);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(toggle);
  layout->addWidget(lvEsiti, 1);
  connect(rbCorrente, &QRadioButton::toggled, this, &FindingsPanel::fill);
}

void FindingsPanel::setFindings(const SeasonFindings &findings, qint64 currentTreatment) {
  findings_ = findings;
  current_ = currentTreatment;
  fill();
}

void FindingsPanel::fill() {
  lvEsiti->clear();
  const bool season = rbStagione->isChecked();
  for (const SeasonFinding &f : findings_) {
    if (!season && (current_ == 0 || f.treatmentId != current_)) continue;
    auto *item = new QTreeWidgetItem(
        lvEsiti, {DateText(f.treatmentDate), f.product, FindingLevelText(f.level), QString(f.rule),
                  FindingSourceText(f.source), f.message});
    item->setForeground(2, levelColour(f.level));
    item->setToolTip(5, f.message);
  }
}

QStringList FindingsPanel::shownLines() const {
  QStringList lines;
  for (int i = 0; i < lvEsiti->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *item = lvEsiti->topLevelItem(i);
    lines << QStringList{item->text(2), item->text(3), item->text(4), item->text(5)}.join(
        QStringLiteral(" | "));
  }
  return lines;
}
