#pragma once
// The information page "Informazioni": the archive date and the texts of
// the norms, the legend, the conditions of use and organic farming, read
// again from TDM.Info every time the page shows. The three lower panels
// follow the main window's height (InfoPanelHeight).
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class TDM;

class InfoPage : public QWidget {
  Q_OBJECT
 public:
  explicit InfoPage(TDM &dm, QWidget *parent = nullptr);

  // Reopens TDM.Info and fills the date and the memos (tsInfoShow).
  void tsInfoShow();
  // Gives each lower panel its height for a window of that height.
  void resizePanels(int windowHeight);

  QLabel *lbInfoData;
  QWidget *pnInfoRegistro;  // the public register file line, hidden when none
  QLabel *lbInfoRegistro;
  QPlainTextEdit *InfoNorm;
  QPlainTextEdit *InfoLegenda;
  QPlainTextEdit *InfoCondUso;
  QPlainTextEdit *InfoAgrBio;
  QWidget *pnLegenda;
  QWidget *pnCondUso;
  QWidget *pnAgrBio;

 protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  TDM &dm_;
  QWidget *watchedWindow_ = nullptr;
};
