#pragma once
// The main window: the page control with one page per archive and the
// service pages, the start-up sequence (creation, first show, start timer,
// notice or login, connection sequence), the page-change rule of "Link
// Disciplinari" and the options written when the window closes.
#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "app/MainOptions.h"
#include "data/PageHandOff.h"

class ArchivePage;
class ArchivePageInterface;
class OptionsPage;
class QAction;
class QTabWidget;
class TDM;
class TDmVek;
class TdmStp;

class TfrmMain : public QMainWindow {
  Q_OBJECT
 public:
  // What the start-up asks the user and how it connects. Empty members use
  // the program's own: the notice window over TDM::NoticeText(), the login
  // dialog over the data module's settings, TDM::ConnectAndOpen().
  struct StartHooks {
    std::function<bool()> notice;   // true: "Accetto"
    std::function<bool()> login;    // true: "OK"
    std::function<void()> connect;  // throws on failure
  };

  // Creates the window and runs its creation (which connects once).
  // arguments: the program arguments without the program name.
  TfrmMain(TDM &dm, TDmVek &dmVek, const QStringList &arguments, StartHooks hooks = {},
           QWidget *parent = nullptr);
  ~TfrmMain() override;

  // The hooks in use; the entry sets the notice once its window exists.
  StartHooks &Hooks() { return hooks_; }

  // True once the user refused the notice or cancelled the login: the
  // program ends (the entry does not show a window that ended at creation).
  bool Terminated() const { return terminated_; }
  // True between a successful connection sequence and the next disconnection.
  bool Connected() const { return connected_; }

  // The product registration number of the command line (empty when none).
  QString RegistrationNumber() const { return registrationNumber_; }
  // Opens the product with that registration number on the sheet page of
  // the products (a hand-off to the product page).
  void OpenProductByRegistration(const QString &registrationNumber);

  // Flag of "Salva Query": the next composed statement of the product or
  // fertiliser filter is saved to a file (SaveQueryIfRequested clears it).
  bool SaveQueryFlag = false;
  // The options as the controls hold them.
  MainOptions CurrentOptions() const;
  // The start timer's handler (100 ms after the first show): the login
  // dialog when no server is named, else the notice; accepting connects,
  // refusing or cancelling ends the program.
  void TimerAbilitaTimer();

  // Hands the report module to the pages that print (products, active
  // substances, MRL); the entry creates it after the window.
  void SetReportModule(TdmStp &dmStp);
  // The shell of an archive page by its name ("tsProdotti").
  ArchivePage *Page(const QString &pageName) const;
  // The archive pages that a page folder fills, in tab order.
  const QList<ArchivePageInterface *> &ArchivePages() const { return pages_; }
  // The page of that class (ProductPage, SubstancePage, ...), or nullptr.
  template <class PageClass>
  PageClass *ArchivePageOf() const {
    for (ArchivePageInterface *page : pages_)
      if (auto *found = qobject_cast<PageClass *>(page)) return found;
    return nullptr;
  }
  QTabWidget *pgCtrlMain = nullptr;
  OptionsPage *Options = nullptr;
  QTimer TimerAbilita;

  QAction *actConnettiServer = nullptr;
  QAction *actDisconnettiServer = nullptr;
  QAction *actTest = nullptr;
  QAction *actSalvaQuery = nullptr;
  QAction *actTutorial = nullptr;

 signals:
  // The consultation mode changed and the name lists were rebuilt: the
  // substance and product pages refresh their lists.
  void ConsultationModeChanged(int mode);

 protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void createPages();
  void createActions();
  // The start of the archive copy and the access of the document openers.
  void connectDocuments();
  // Offers work handed over by a page (or the command line) to the pages.
  void HandOff(const PageHandOff &handOff);
  void FormCreate();
  void FormShow();
  void FormClose();
  void ConnettiServer();
  void DisconnettiServer();
  // The page-change rule: false for "Link Disciplinari", which opens the
  // discipline documents instead.
  bool PageChanging(int index);
  void PageChanged(int index);
  void HighlightTab(int index);
  void ApplyOptions(const MainOptions &options);
  // The size and position of the last close ([Finestra]), or maximized.
  void RestoreWindowPlacement();
  void ArchiviConsultaChange();
  void TipoConsultaChange();
  void FiltroAutoHideChange();
  void SetPanelTitles();
  void ShowDefaultRegion();
  void EndProgram();

  TDM &dm_;
  TDmVek &dmVek_;
  StartHooks hooks_;
  QString registrationNumber_;
  QList<ArchivePage *> archivePages_;  // the shells, in tab order
  QList<ArchivePageInterface *> pages_;
  int currentPage_ = -1;
  bool terminated_ = false;
  bool connected_ = false;
  bool optionsLoaded_ = false;
  bool shownOnce_ = false;
  bool closing_ = false;
};
