#pragma once
// The search dialog: the rows of one query in a read-only grid with an
// incremental search over all its visible text columns (200 ms after the
// last keystroke); the user picks a row and confirms. The variants supply
// the query and its load (`Carica`); the base dialog is never shown alone.
//
// Prepare() runs the variant's load and sizes the dialog; the Select...
// entries call it before showing, so database errors reach the caller.
// Whatever the result, closing removes the search filter and keeps the
// row that was current, so the caller reads the row the user left.
#include <QDialog>

#include "Common/MemTable.h"

class DataGrid;
class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;
class QVBoxLayout;
class QHBoxLayout;

class TfrmRicerca : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmRicerca(QWidget *parent = nullptr);
  ~TfrmRicerca() override;

  QLineEdit *edRicerca = nullptr;
  DataGrid *dbGrid = nullptr;
  QPushButton *btnOk = nullptr;
  QPushButton *btnAnnulla = nullptr;
  QTimer *TimerRicerca = nullptr;
  QAction *actRicerca = nullptr;  // find box (Ctrl+F)
  QAction *actFirst = nullptr;
  QAction *actPrior = nullptr;
  QAction *actNext = nullptr;
  QAction *actLast = nullptr;
  QWidget *pnTrova = nullptr;  // the find box
  QComboBox *cbTrovaColonna = nullptr;
  QLineEdit *edTrova = nullptr;
  QPushButton *btnTrovaSuccessivo = nullptr;

  // The text the user typed where the dialog was opened from: put (trimmed)
  // into edRicerca once the list is loaded and applied at once, so a short
  // list always shows the words that narrowed it.
  QString InitialSearch;

  // The table the grid shows (dsTabella).
  MemTable *Tabella() const { return tabella_; }

  // Loads the rows and sizes the dialog (once; showing does it too).
  void Prepare();
  // Filters the rows by the text of edRicerca now (the timer does it 200 ms
  // after the last change).
  void ApplySearch();
  // Moves to the next row whose text in the chosen column starts with the
  // find text; false when none does.
  bool FindNext();

 protected:
  // The variant's load: rebuild and open its query.
  virtual void Carica() = 0;
  // After the load and the width rule, before the initial search.
  virtual void AfterPrepare() {}
  void setTabella(MemTable *table);
  // Rows for the variant's own controls above the grid.
  QHBoxLayout *optionsRow() const { return optionsRow_; }

  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 public:
  void done(int result) override;

 private:
  void applyWidthRule();
  void updateNavigator();
  void moveToGridRow(int row);
  void showFindBox();

  MemTable *tabella_ = nullptr;
  QHBoxLayout *optionsRow_ = nullptr;
  bool prepared_ = false;
};
