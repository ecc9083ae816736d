#include "app/widgets/CreditsPage.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Common/VEKUtils.h"
#include "app/ServicePages.h"

CreditsPage::CreditsPage(const QString &installConfigPath, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnVEKby"));
  auto *form = new QFormLayout;
  const QList<CreditEntry> entries = ReadCredits(installConfigPath);
  for (const CreditEntry &entry : entries) {
    QStringList lines;
    for (const QString &line : entry.lines) {
      const QString target = CreditLinkTarget(line);
      lines << (target.isEmpty() ? line.toHtmlEscaped()
                                 : QStringLiteral("<a href=\"%1\">%2</a>")
                                       .arg(target.toHtmlEscaped(), line.toHtmlEscaped()));
    }
    auto *value = new QLabel(lines.join(QStringLiteral("<br>")), this);
    value->setObjectName(QStringLiteral("lbCrediti") + entry.key);
    value->setTextFormat(Qt::RichText);
    value->setTextInteractionFlags(Qt::TextBrowserInteraction);
    value->setOpenExternalLinks(false);
    connect(value, &QLabel::linkActivated, this, [](const QString &link) { ShellOpen(link); });
    auto *caption = new QLabel(entry.caption, this);
    caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    form->addRow(caption, value);
  }
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch();
}
