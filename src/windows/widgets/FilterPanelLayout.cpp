#include "windows/widgets/FilterPanelLayout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The characters a list of choices of a filter panel shows when closed, at
// the least.
constexpr int kNarrowListCharacters = 8;
// The widest a caption of a check box is on one line, beside its box, in a
// panel of the width the page opens it with.
constexpr int kPanelTextWidth = 250;

}  // namespace

QCheckBox *NamedCheckBox(const QString &name, const QString &caption) {
  return Named<QCheckBox>(name, caption);
}

QLineEdit *NamedLineEdit(const QString &name) {
  return Named<QLineEdit>(name);
}

QWidget *Scrolled(QWidget *content, const QString &name) {
  auto *area = new QScrollArea;
  area->setObjectName(name);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(content);
  return area;
}

void FitToPanelWidth(QWidget *content) {
  for (QComboBox *combo : content->findChildren<QComboBox *>()) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(kNarrowListCharacters);
  }
  for (QFormLayout *form : content->findChildren<QFormLayout *>())
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
  for (QLabel *label : content->findChildren<QLabel *>())
    if (!label->wordWrap() &&
        label->fontMetrics().horizontalAdvance(label->text()) > kPanelTextWidth)
      label->setWordWrap(true);
  // A check box draws its caption on one line unless the caption breaks.
  for (QCheckBox *box : content->findChildren<QCheckBox *>())
    box->setText(WrappedCaption(box->text(), box->fontMetrics(), kPanelTextWidth));
}

QString WrappedCaption(const QString &caption, const QFontMetrics &metrics, int width) {
  QStringList lines;
  QString line;
  for (const QString &word : caption.simplified().split(QLatin1Char(' '))) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
      lines << line;
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.isEmpty()) lines << line;
  const QString wrapped = lines.join(QLatin1Char('\n'));
  // A caption that fits keeps its own spelling, blanks included.
  return lines.size() <= 1 ? caption : wrapped;
}

QWidget *Row(std::initializer_list<QWidget *> widgets) {
  auto *box = new QWidget;
  auto *layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget *w : widgets) layout->addWidget(w);
  layout->addStretch();
  return box;
}

QWidget *IntervalDaysBox(const QString &name, QLineEdit *from, QLineEdit *to) {
  // Two lines, so that the whole text reads in the narrowest filter panel:
  // "Intervallo di sicurezza" above "da [..] gg a [..] gg".
  auto *box = Named<QWidget>(name);
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(new QLabel(QStringLiteral("Intervallo di sicurezza")));
  auto *days = new QHBoxLayout;
  days->addWidget(new QLabel(QStringLiteral("da")));
  days->addWidget(from);
  days->addWidget(new QLabel(QStringLiteral("gg a")));
  days->addWidget(to);
  days->addWidget(new QLabel(QStringLiteral("gg")));
  days->addStretch();
  layout->addLayout(days);
  for (QLineEdit *edit : {from, to}) edit->setMaximumWidth(50);
  return box;
}

QComboBox *ExpiryKindCombo(const QString &name) {
  auto *combo = Named<QComboBox>(name);
  combo->addItems({QStringLiteral("Revoca autorizzazioni"), QStringLiteral("Scadenza commercio"),
                   QStringLiteral("Scadenza utilizzo")});
  return combo;
}

QAction *AddEllipsisButton(QLineEdit *edit, const QString &actionName, const QString &toolTip) {
  auto *ellipsis = new QAction(QStringLiteral("..."), edit);
  ellipsis->setObjectName(actionName);
  ellipsis->setToolTip(toolTip);
  ellipsis->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
  edit->addAction(ellipsis, QLineEdit::TrailingPosition);
  return ellipsis;
}
