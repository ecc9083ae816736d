#include "windows/widgets/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QToolTip>

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent) {}

QString ElidedLabel::shownText() const {
  // Line breaks in a description would make a second line the bar hides.
  QString line = text();
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width() - 2 * margin());
}

QString ElidedLabel::effectiveToolTip() const {
  if (wordWrap()) return toolTip();
  QString line = text();
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (shownText() == line) return toolTip();
  // Cut: the whole text first, then what the label's own tooltip adds.
  return toolTip().isEmpty() ? text() : text() + QStringLiteral("\n\n") + toolTip();
}

QSize ElidedLabel::minimumSizeHint() const {
  if (wordWrap()) return QLabel::minimumSizeHint();
  return {0, fontMetrics().height() + 2 * margin()};
}

bool ElidedLabel::event(QEvent *event) {
  if (event->type() == QEvent::ToolTip && !wordWrap()) {
    const QString tip = effectiveToolTip();
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, this);
    return true;
  }
  return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent *event) {
  // A label that wraps has room for its lines: it paints as any label.
  if (wordWrap()) {
    QLabel::paintEvent(event);
    return;
  }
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
