#include "assistant/widgets/ColumnOptionsPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assistant/AssistantTexts.h"
#include "windows/widgets/OptionCheckTree.h"

ColumnOptionsPage::ColumnOptionsPage(AssistantFlags &flags, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnOpzAss"));
  lbInfoOpzAss = new QLabel(ColumnOptionsInfoText(), this);
  lbInfoOpzAss->setObjectName(QStringLiteral("lbInfoOpzAss"));
  lbInfoOpzAss->setWordWrap(true);
  InsOptAss = new QTreeWidget(this);
  InsOptAss->setObjectName(QStringLiteral("InsOptAss"));
  btnIndietroAss = new QPushButton(QStringLiteral("<- Indietro"), this);
  btnIndietroAss->setObjectName(QStringLiteral("btnIndietroAss"));
  btnSalvaAss = new QPushButton(QStringLiteral("Salva"), this);
  btnSalvaAss->setObjectName(QStringLiteral("btnSalvaAss"));

  BeginInspector(InsOptAss);
  QTreeWidgetItem *fields = AddInspectorCategory(InsOptAss, AssistantFieldsCategory());
  for (int i = 0; i < kAssistantFieldCount; ++i)
    AddInspectorBool(fields, AssistantFieldList()[i].caption, &flags[i]);
  EndInspector(InsOptAss);

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(btnIndietroAss);
  buttons->addStretch();
  buttons->addWidget(btnSalvaAss);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lbInfoOpzAss);
  layout->addWidget(InsOptAss, 1);
  layout->addLayout(buttons);
}

void ColumnOptionsPage::refresh() {
  RefreshInspector(InsOptAss);
}
