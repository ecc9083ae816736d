/*
 * Builds the main window: its actions, one tab for each archive page in a fixed table, the service
 * tabs after them, and the callbacks through which pages, options and document openers reach each
 * other. The constructor fills in missing start hooks, creates actions and then pages, and runs
 * FormCreate last, because that step connects and already needs them all. The table and
 * archivePages_ run in parallel by index, while pages_ holds the objects that fill the shells.
 * Pages talk to the window by signals and share its SaveQueryFlag through a pointer.
 */
#include "app/widgets/TfrmMain.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

#include "Common/InstallConfig.h"
#include "Common/VEKUtils.h"
#include "app/FrameTexts.h"
#include "app/widgets/CompanyPage.h"
#include "app/widgets/CreditsPage.h"
#include "app/widgets/InfoPage.h"
#include "app/widgets/OptionsPage.h"
#include "app/widgets/TfrmLogin.h"
#include "archives/ArchiveServerParameters.h"
#include "archives/DocumentAccess.h"
#include "archives/widgets/TfrmAggArchivi.h"
#include "assistant/widgets/AssistantPage.h"
#include "data/TDM.h"
#include "data/TDmVek.h"
#include "disciplines/widgets/DisciplinePage.h"
#include "fertilisers/widgets/FertiliserPage.h"
#include "mrl/widgets/LimitPage.h"
#include "products/widgets/ProductPage.h"
#include "substances/widgets/SubstancePage.h"
#include "windows/MessageSeam.h"
#include "windows/OpenWithShell.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/ArchivePageInterface.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/PageControls.h"
#include "windows/widgets/RadioGroup.h"
#include "windows/widgets/TfrmResponsabilita.h"

namespace {

using PageFactory = std::function<ArchivePageInterface *(ArchivePage &, const PageContext &)>;

// One archive page of the frame: its shell, the parameter of its title and
// the page folder's class that fills it (none yet for the pages still
// empty).
struct FramePage {
  ArchivePageSpec shellLayout;
  QString titleParameter;  // PARAMETRI of the heading of the data panel
  // Put in front of the title as it is read, even when the default text is used.
  QString titlePrefix;
  QString titleDefault;
  // May be empty: the shell then still gets its tab, but no entry in pages_.
  PageFactory create;
};

// Turns a page class into a table entry. The class must derive from ArchivePageInterface and be
// constructible from a shell and a context.
template <class PageClass>
PageFactory pageOf() {
  return
      [](ArchivePage &shell, const PageContext &context) { return new PageClass(shell, context); };
}

// The table is built at the first call and kept. Its order is the tab order, and SetPanelTitles
// looks rows up by the same index, so createPages must add a shell for each row.
const QList<FramePage> &framePages() {
  static const QList<FramePage> pages = {
      {SubstancePage::ShellLayout(), "DESC_PG_PA", " ", "", pageOf<SubstancePage>()},
      {ProductPage::ShellLayout(), "DESC_PG_PR", "", "", pageOf<ProductPage>()},
      {LimitPage::ShellLayout(), "DESC_PG_LM", "", "", pageOf<LimitPage>()},
      {DisciplinePage::ShellLayout(), "DESC_PG_DI", "", "", pageOf<DisciplinePage>()},
      {FertiliserPage::ShellLayout(), "DESC_PG_FE", "", "La banca dati dei fertilizzanti",
       pageOf<FertiliserPage>()},
      {AssistantPage::ShellLayout(), "DESC_PG_AS", "", "Dati trattamenti", pageOf<AssistantPage>()},
  };
  return pages;
}

// Wraps content in a named page. The layout is created even without content, because the options
// tab fetches it afterwards to add its own widget.
QWidget *servicePage(const QString &name, QWidget *parent, QWidget *content = nullptr) {
  auto *page = new QWidget(parent);
  page->setObjectName(name);
  auto *layout = new QVBoxLayout(page);
  if (content) {
    content->setParent(page);
    layout->addWidget(content);
  }
  return page;
}

QAction *makeAction(QObject *owner, const QString &name, const QString &caption,
                    const QKeySequence &shortcut = QKeySequence()) {
  auto *action = new QAction(caption, owner);
  action->setObjectName(name);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

}  // namespace

TfrmMain::TfrmMain(TDM &dm, TDmVek &dmVek, const QStringList &arguments, StartHooks hooks,
                   QWidget *parent)
    : QMainWindow(parent), dm_(dm), dmVek_(dmVek), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(MainWindowCaption(QDate()));
  // Must be known before FormCreate: if the first connection fails and the user then logs in,
  // ConnettiServer already opens this product during construction.
  registrationNumber_ = RegistrationNumberArgument(arguments);
  // The defaults capture the window and read the data module when they run, so a server name
  // changed by the login is seen by later calls. A hook passed by the caller is left alone.
  if (!hooks_.notice)
    hooks_.notice = [this] {
      TfrmResponsabilita notice([this] { return dm_.NoticeText(); }, this);
      return notice.ShowNotice();
    };
  if (!hooks_.login) hooks_.login = [this] { return ShowLoginDialog(dm_); };
  if (!hooks_.connect) hooks_.connect = [this] { dm_.ConnectAndOpen(); };

  // Pages come second because createPages puts actTutorial on the toolbars and reads the text of
  // actDisconnettiServer; both pointers would still be null the other way round.
  createActions();
  createPages();
  resize(1200, 800);

  TimerAbilita.setObjectName(QStringLiteral("TimerAbilita"));
  // One shot, 100 ms after FormShow starts it at the first show, so the notice or login opens once
  // the window has had time to appear.
  TimerAbilita.setSingleShot(true);
  TimerAbilita.setInterval(100);
  connect(&TimerAbilita, &QTimer::timeout, this, &TfrmMain::TimerAbilitaTimer);

  // This can already end the program: a failed connection leads to the login, and cancelling that
  // sets terminated_ while the constructor is still running.
  FormCreate();
}

TfrmMain::~TfrmMain() {
  // The openers must not reach a window that is gone.
  SetDocumentAccess({});
}

void TfrmMain::createActions() {
  actConnettiServer =
      makeAction(this, QStringLiteral("actConnettiServer"), QStringLiteral("Connetti Server"));
  actDisconnettiServer = makeAction(this, QStringLiteral("actDisconnettiServer"),
                                    QStringLiteral("Disconnetti VEK Server"));
  actTest = makeAction(this, QStringLiteral("actTest"), QStringLiteral("Test"),
                       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
  actSalvaQuery = makeAction(this, QStringLiteral("actSalvaQuery"), QStringLiteral("Salva Query"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q));
  actTutorial = makeAction(this, QStringLiteral("actTutorial"), QStringLiteral("Tutorial"));
  // Adding the actions to the window itself is what makes their shortcuts work, since no menu
  // holds them.
  for (QAction *action :
       {actConnettiServer, actDisconnettiServer, actTest, actSalvaQuery, actTutorial})
    addAction(action);

  connect(actConnettiServer, &QAction::triggered, this, &TfrmMain::ConnettiServer);
  connect(actDisconnettiServer, &QAction::triggered, this, &TfrmMain::DisconnettiServer);
  connect(actTest, &QAction::triggered, this, [this] { resize(1024, 768); });
  connect(actSalvaQuery, &QAction::triggered, this, [this] {
    // Without VekPc the shortcut does nothing, not even the alert.
    if (!dm_.VekPc) return;
    ShowDesktopAlert(QStringLiteral("Salva query attivato."));
    SaveQueryFlag = true;
  });
  connect(actTutorial, &QAction::triggered, this, [this] {
    const QString site =
        InstallConfig::hasCurrent() ? InstallConfig::current().productSite : QString();
    // The tutorial depends on the tab in front, identified by its object name; an empty address
    // opens nothing.
    const QString address = TutorialAddress(pgCtrlMain->currentWidget()->objectName(), site);
    if (!address.isEmpty()) OpenWithShell(address);
  });
}

void TfrmMain::createPages() {
  pgCtrlMain = new QTabWidget(this);
  pgCtrlMain->setObjectName(QStringLiteral("pgCtrlMain"));
  // The pages get the address of the flag, not its value, so a later "Salva Query" is visible to
  // pages built now.
  const PageContext context{dm_, dmVek_, &SaveQueryFlag};
  for (const FramePage &frame : framePages()) {
    auto *shell = new ArchivePage(frame.shellLayout, pgCtrlMain);
    // Appended before the factory is tested, so that archivePages_ keeps the same indexes as the
    // table even when a row has no page class.
    archivePages_ << shell;
    pgCtrlMain->addTab(shell, frame.shellLayout.caption);
    if (!frame.create) continue;
    ArchivePageInterface *page = frame.create(*shell, context);
    pages_ << page;
    connect(page, &ArchivePageInterface::handOff, this, &TfrmMain::HandOff);
    // The shell is captured by value for each page, so a request brings that page's own tab to the
    // front.
    connect(page, &ArchivePageInterface::showRequested, this,
            [this, shell] { pgCtrlMain->setCurrentWidget(shell); });
    connect(this, &TfrmMain::ConsultationModeChanged, page,
            &ArchivePageInterface::setConsultationMode);
  }
  // The tutorial ends every toolbar but the assistant's.
  for (ArchivePage *shell : archivePages_)
    if (shell->objectName() != QLatin1String("tsAssistente"))
      shell->toolBar()->addAction(actTutorial);
  pgCtrlMain->addTab(servicePage(QStringLiteral("tsBtnDisciplinari"), pgCtrlMain),
                     QStringLiteral("Link Disciplinari"));
  pgCtrlMain->addTab(servicePage(QStringLiteral("tsSocieta"), pgCtrlMain, new CompanyPage(dm_)),
                     QStringLiteral("Società"));
  QWidget *options = servicePage(QStringLiteral("tsOpzioni"), pgCtrlMain);
  Options = new OptionsPage(options);
  options->layout()->addWidget(Options);
  Options->btnDisconnettiServer->setText(actDisconnettiServer->text());
  connect(Options->btnDisconnettiServer, &QPushButton::clicked, actDisconnettiServer,
          &QAction::trigger);
  // Set before FormCreate applies the stored region code to this combo.
  Options->cbDiscDef->setListSource(&dm_.kRegioniAtt, QStringLiteral("COD_REGIONE"),
                                    QStringLiteral("DECODIFICA"));
  pgCtrlMain->addTab(options, QStringLiteral("Opzioni"));
  pgCtrlMain->addTab(servicePage(QStringLiteral("tsInfo"), pgCtrlMain, new InfoPage(dm_)),
                     QStringLiteral("Informazioni"));
  const QString installation =
      InstallConfig::hasCurrent() ? InstallConfig::current().path : QString();
  pgCtrlMain->addTab(
      servicePage(QStringLiteral("tsVEKby"), pgCtrlMain, new CreditsPage(installation)),
      QStringLiteral("VEK by"));
  // Needs Options, which was created just above.
  connectDocuments();
  // The page tabs, and on every page those of the filter, the data and the
  // sheets.
  KeepTabsInSight(pgCtrlMain);
  // The search finds tab widgets that exist at this moment, so it has to follow the creation of
  // the pages that add them.
  for (ArchivePage *shell : archivePages_)
    for (QTabWidget *tabs : shell->findChildren<QTabWidget *>()) KeepTabsInSight(tabs);

  // Hidden while disconnected.
  pgCtrlMain->hide();
  setCentralWidget(pgCtrlMain);
  // The filter sees a mouse press before the tab bar does, which lets it stop a click on "Link
  // Disciplinari" before the page changes.
  pgCtrlMain->tabBar()->installEventFilter(this);
  // Connected after the tabs are added, because inserting the first one already emits
  // currentChanged, and PageChanged should not run for it.
  connect(pgCtrlMain, &QTabWidget::currentChanged, this, &TfrmMain::PageChanged);
}

void TfrmMain::connectDocuments() {
  // The archive copy of the options page, into the archive folder shown
  // there, and the document openers of the pages follow the options.
  Options->startArchiveCopy = [this] {
    FtpSettings server;
    try {
      // Read at each start of a copy, with the default read timeout of a fresh FtpSettings. A
      // failure is shown and the copy does not start.
      server = ReadFtpSettings(dmVek_, FtpSettings().readTimeoutMs);
    } catch (const std::exception &error) {
      MsgErrore(ErrorText(error));
      return;
    }
    TfrmAggArchivi::Run(server, Options->edPathArchivi->text(), this);
  };
  DocumentAccess access;
  // Evaluated at each request, so a changed option counts for the next document without
  // registering the access again.
  access.source = [this] {
    const MainOptions options = CurrentOptions();
    DocumentSource source{options.archiviConsulta, options.tipoEtic, options.pathArchivi};
    if (InstallConfig::hasCurrent()) source.publisherSite = InstallConfig::current().publisherSite;
    return source;
  };
  access.ftpSettings = [this](int readTimeoutMs) { return ReadFtpSettings(dmVek_, readTimeoutMs); };
  // Unlike the two callbacks, the name is taken once, here.
  access.connectionName = dm_.ConnectionName();
  SetDocumentAccess(std::move(access));
}

// Runs after a connection, since the titles come from the parameters of the database. For index 4,
// for example, it asks for DESC_PG_FE with "La banca dati dei fertilizzanti" as the default and
// writes the result on the fifth shell.
void TfrmMain::SetPanelTitles() {
  for (int i = 0; i < archivePages_.size(); ++i) {
    const FramePage &frame = framePages()[i];
    archivePages_[i]->titlePanel()->setText(
        frame.titlePrefix + dmVek_.GetParametro(frame.titleParameter, frame.titleDefault));
  }
}

// Pages are asked in tab order and the first to return true ends the search; when none accepts,
// the work is dropped silently.
void TfrmMain::HandOff(const PageHandOff &handOff) {
  for (ArchivePageInterface *page : pages_)
    if (page->takeHandOff(handOff)) return;
}

// The pages keep just the address, so the module has to outlive their use of it. A page class that
// is absent is skipped.
void TfrmMain::SetReportModule(TdmStp &dmStp) {
  if (auto *products = ArchivePageOf<ProductPage>()) products->dmStp = &dmStp;
  if (auto *substances = ArchivePageOf<SubstancePage>()) substances->dmStp = &dmStp;
  if (auto *limits = ArchivePageOf<LimitPage>()) limits->dmStp = &dmStp;
  if (auto *assistant = ArchivePageOf<AssistantPage>()) assistant->dmStp = &dmStp;
}

// Looks among the archive shells only; the name of a service page such as "tsOpzioni" gives
// nullptr.
ArchivePage *TfrmMain::Page(const QString &pageName) const {
  for (ArchivePage *page : archivePages_)
    if (page->objectName() == pageName) return page;
  return nullptr;
}

MainOptions TfrmMain::CurrentOptions() const {
  MainOptions options;
  options.pathArchivi = Options->edPathArchivi->text();
  // A group with nothing selected, index -1, counts as its first item: max(0, -1) gives 0, while 2
  // stays 2. FormClose writes these values to the settings, so no negative index gets there.
  options.archiviConsulta = std::max(0, Options->rgArchiviConsulta->itemIndex());
  options.tipoEtic = std::max(0, Options->rgTipoEtic->itemIndex());
  options.tipoConsulta = std::max(0, Options->rgTipoConsulta->itemIndex());
  options.filtroAutoHide = std::max(0, Options->rgFiltroAutoHide->itemIndex());
  options.discDef = Options->cbDiscDef->editValue();
  return options;
}
