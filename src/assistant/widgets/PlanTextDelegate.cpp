#include "assistant/widgets/PlanTextDelegate.h"

#include <QHelpEvent>
#include <QToolTip>

#include "assistant/AssistantTexts.h"

void PlanTextDelegate::initStyleOption(QStyleOptionViewItem *option,
                                       const QModelIndex &index) const {
  DataGridDelegate::initStyleOption(option, index);
  option->text = OneLineText(option->text);
}

bool PlanTextDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index) {
  if (event->type() != QEvent::ToolTip)
    return DataGridDelegate::helpEvent(event, view, option, index);
  QString text = index.data(Qt::DisplayRole).toString().trimmed();
  text.remove(QLatin1Char('\r'));
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(event->globalPos(), text.toHtmlEscaped().replace(QLatin1Char('\n'), "<br>"),
                       view);
  return true;
}
