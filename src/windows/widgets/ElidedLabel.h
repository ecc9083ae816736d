#pragma once
// A one-line label for texts of any length (the filter description of a
// status bar, a page title): text() keeps the whole text, the label paints
// it cut with "…" to its width and then shows the whole text as its tooltip.
// Its size hints do not grow with the text, so a long text never widens the
// window that holds it.
#include <QLabel>

class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(QWidget *parent = nullptr);

  // The text as painted in the present width.
  QString shownText() const;
  // The tooltip: the whole text when it is cut, else the label's own.
  QString effectiveToolTip() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
};

class QStatusBar;
// The stretching first panel of a page's status bar, named.
ElidedLabel *AddStatusText(QStatusBar *bar, const QString &name);
