#pragma once
// The caption panel "Tabella MoA" that the "Codice MoA" buttons of the
// product, dose and substance grids open near the pointer: the MoA table in
// a list box. It closes when it loses the focus (a click elsewhere) or with
// its caption button; closing one hides every other MoA panel of the
// program too.
#include <QFrame>
#include <QStringList>

class QListWidget;
class QToolButton;

class MoaPanel : public QFrame {
  Q_OBJECT
 public:
  // name: the panel's object name (pnTabMoAPr, pnTabMoADosi, pnTabMoAPa);
  // listName: its list box (lbListePr, lbListeDosi, lbListePa).
  MoaPanel(const QString &name, const QString &listName, QWidget *parent = nullptr);
  ~MoaPanel() override;

  QListWidget *list() const { return list_; }
  QToolButton *closeButton() const { return close_; }

  // Fills the list with the lines, sizes the panel to the height, places it
  // above and to the left of the pointer position (global) and shows it
  // with the focus.
  void showTable(const QStringList &lines, int height, const QPoint &pointer);

 signals:
  void closed();

 protected:
  void hideEvent(QHideEvent *event) override;

 private:
  QListWidget *list_;
  QToolButton *close_;
};
