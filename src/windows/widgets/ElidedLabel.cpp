#include "windows/widgets/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QToolTip>

namespace {

// What a one-line label asks for at most, whatever its text.
constexpr int kPreferredWidth = 120;

}  // namespace

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString ElidedLabel::shownText() const {
  // Line breaks in a description would make a second line the bar hides.
  QString line = text();
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width() - 2 * margin());
}

QString ElidedLabel::effectiveToolTip() const {
  const QString shown = shownText();
  QString line = text();
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return shown != line ? text() : toolTip();
}

QSize ElidedLabel::sizeHint() const {
  const QSize full = QLabel::sizeHint();
  return {std::min(full.width(), kPreferredWidth), fontMetrics().height() + 2 * margin()};
}

QSize ElidedLabel::minimumSizeHint() const {
  return {0, fontMetrics().height() + 2 * margin()};
}

bool ElidedLabel::event(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    const QString tip = effectiveToolTip();
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, this);
    return true;
  }
  return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, palette(),
                        isEnabled(), shownText(), foregroundRole());
}

ElidedLabel *AddStatusText(QStatusBar *bar, const QString &name) {
  auto *label = new ElidedLabel(bar);
  label->setObjectName(name);
  bar->addWidget(label, 1);
  return label;
}
