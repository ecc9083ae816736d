#pragma once
// A one-line label for texts of any length (the filter description of a
// status bar, a page title): text() keeps the whole text, the label paints
// it cut with "…" to its width and then shows the whole text as its tooltip.
// It asks for the width of its text where there is room, but its minimum
// does not grow with the text, so a long text never widens the window that
// holds it. With word wrap on it is a plain label (it has room for its
// lines).
#include <QLabel>

class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(QWidget *parent = nullptr);

  // The text as painted in the present width.
  QString shownText() const;
  // The tooltip: the whole text when it is cut (followed by the label's own
  // tooltip, if any), else the label's own.
  QString effectiveToolTip() const;

  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
};

class QStatusBar;
// The stretching first panel of a page's status bar, named.
ElidedLabel *AddStatusText(QStatusBar *bar, const QString &name);
