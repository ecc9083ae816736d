#pragma once
// Small layout pieces of the filter panels.
#include <QString>
#include <initializer_list>
#include <utility>

class QAction;
class QCheckBox;
class QFontMetrics;
class QComboBox;
class QLineEdit;
class QWidget;

// A widget with its object name.
template <typename Widget, typename... Args>
Widget *Named(const QString &name, Args &&...args) {
  auto *widget = new Widget(std::forward<Args>(args)...);
  widget->setObjectName(name);
  return widget;
}

QCheckBox *NamedCheckBox(const QString &name, const QString &caption);
QLineEdit *NamedLineEdit(const QString &name);
// A frameless scroll area around the content, named.
QWidget *Scrolled(QWidget *content, const QString &name);
// The panel "Intervallo di sicurezza da <from> gg a <to> gg" (pnIntSicur,
// pnIsSa), with its two narrow day boxes, on two lines.
QWidget *IntervalDaysBox(const QString &name, QLineEdit *from, QLineEdit *to);
// The kind of expiry of a filter: "Revoca autorizzazioni", "Scadenza
// commercio", "Scadenza utilizzo" (items 0, 1, 2).
QComboBox *ExpiryKindCombo(const QString &name);
// The controls of a filter tab fit the panel's width, so that the tab
// scrolls only up and down: lists of choices narrow to a few characters
// (their items still read whole when they open), and a form row whose
// caption and field do not fit side by side puts the field under the
// caption, and a long text or caption of a check box breaks into lines.
void FitToPanelWidth(QWidget *content);
// The caption broken at blanks into lines no wider than `width` (a word
// wider than that stays whole on its line); a caption that fits is returned
// as it is.
QString WrappedCaption(const QString &caption, const QFontMetrics &metrics, int width);
// The widgets side by side, left-aligned.
QWidget *Row(std::initializer_list<QWidget *> widgets);
// The ellipsis button at the right end of a text box (a lookup dialog
// behind the box), as an action with its object name and tooltip.
QAction *AddEllipsisButton(QLineEdit *edit, const QString &actionName, const QString &toolTip);
