/*
 * Creates the options controls with their fixed captions, arranges them in one column and carries
 * out three actions: choosing the archive folder, copying the archives and opening the manual. It
 * neither loads nor stores a setting: TfrmMain::ApplyOptions fills the controls and
 * TfrmMain::CurrentOptions reads them back. The main window also supplies the region list, the
 * caption and click of the disconnect button, and the startArchiveCopy callback, so the page
 * depends on that wiring to work fully.
 */
#include "app/widgets/OptionsPage.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "Common/InstallConfig.h"
#include "Common/VEKUtils.h"
#include "app/FrameTexts.h"
#include "windows/FileDialogSeam.h"
#include "windows/MessageSeam.h"
#include "windows/OpenWithShell.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/RadioGroup.h"

OptionsPage::OptionsPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnOpzioni"));
  // The position of an item is its meaning elsewhere: TfrmMain::ArchiviConsultaChange enables the
  // folder field at index 1 and the label group at index 0. Reordering these texts would therefore
  // swap the behaviour behind them.
  rgArchiviConsulta = new RadioGroup(
      QStringLiteral("rgArchiviConsulta"),
      QStringLiteral("Abilita consultazione di Cataloghi, Etichette e Disciplinari:"),
      {QStringLiteral("online da internet (raccomandata quando è disponibile una connessione a "
                      "internet)"),
       QStringLiteral("offline da percorso locale")},
      this);
  edPathArchivi = new QLineEdit(this);
  edPathArchivi->setObjectName(QStringLiteral("edPathArchivi"));
  // The chooser's icon sits inside the line edit, so disabling the edit while another consultation
  // mode is selected takes the icon out of use as well.
  QAction *choose = edPathArchivi->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                             QLineEdit::TrailingPosition);
  choose->setObjectName(QStringLiteral("edPathArchiviButton"));
  choose->setToolTip(QStringLiteral("Seleziona Percorso"));
  connect(choose, &QAction::triggered, this, &OptionsPage::ChooseArchiveFolder);
  // The two groups choose different things (which labels, which archive
  // rows), so each title names what it chooses.
  rgTipoEtic = new RadioGroup(QStringLiteral("rgTipoEtic"),
                              QStringLiteral("Modalità di visualizzazione delle etichette:"),
                              {QStringLiteral("Visualizza tutte le etichette (storico)"),
                               QStringLiteral("Visualizza l'etichetta più recente")},
                              this);
  // The index of the chosen item, 0 to 2, is handed to TDM::RebuildLookupLists as the mode, so the
  // order of these three texts must stay in step with it.
  rgTipoConsulta = new RadioGroup(
      QStringLiteral("rgTipoConsulta"),
      QStringLiteral("Modalità di visualizzazione di sostanze, prodotti e fertilizzanti:"),
      {QStringLiteral("Visualizza tutte le sostanze attive, i prodotti fitosanitari e i "
                      "fertilizzanti, compresi quelli revocati"),
       QStringLiteral("Visualizza solo le sostanze attive, i prodotti fitosanitari e i "
                      "fertilizzanti autorizzati"),
       QStringLiteral("Visualizza solo le sostanze attive autorizzate, i prodotti fitosanitari e "
                      "i fertilizzanti in catalogo")},
      this);
  // TfrmMain::FiltroAutoHideChange compares the index with 1, the second item, to turn automatic
  // hiding on.
  rgFiltroAutoHide = new RadioGroup(
      QStringLiteral("rgFiltroAutoHide"), QStringLiteral("Visualizza all'avvio"),
      {QStringLiteral("fisso, sempre visibile"),
       QStringLiteral("a scomparsa, viene visualizzato passando il mouse sul pulsante "
                      "corrispondente nella barra verticale a sinistra")},
      this);
  // The combo has no rows yet; TfrmMain::createPages gives it its list source and the code and
  // text columns.
  cbDiscDef = new LookupCombo(QStringLiteral("cbDiscDef"), this);
  // Caption and click come from the main window's disconnect action, so that both ways of
  // disconnecting run the same handler.
  btnDisconnettiServer = new QPushButton(this);
  btnDisconnettiServer->setObjectName(QStringLiteral("btnDisconnettiServer"));
  btnCopiaArcLocale = new QPushButton(
      QStringLiteral("Copia/aggiorna gli archivi in locale (Cataloghi/Etichette/Disciplinari)"),
      this);
  btnCopiaArcLocale->setObjectName(QStringLiteral("btnCopiaArcLocale"));
  connect(btnCopiaArcLocale, &QPushButton::clicked, this, &OptionsPage::CopiaArcLocale);
  btnManuale = new QPushButton(QStringLiteral("Consulta il manuale d'uso"), this);
  btnManuale->setObjectName(QStringLiteral("btnManuale"));
  connect(btnManuale, &QPushButton::clicked, this, &OptionsPage::Manuale);

  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Percorso archivi locali:"), edPathArchivi);
  form->addRow(QString(), btnCopiaArcLocale);
  form->addRow(QStringLiteral("Disciplinare di default"), cbDiscDef);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(rgArchiviConsulta);
  layout->addLayout(form);
  layout->addWidget(rgTipoEtic);
  layout->addWidget(rgTipoConsulta);
  layout->addWidget(rgFiltroAutoHide);
  layout->addWidget(btnManuale, 0, Qt::AlignLeft);
  layout->addWidget(btnDisconnettiServer, 0, Qt::AlignLeft);
  // The stretch takes up the spare height, which keeps the controls together at the top of a tall
  // window.
  layout->addStretch();
}

void OptionsPage::ChooseArchiveFolder() {
  // The variable carries the current text in and the chosen folder out; after a cancel the field
  // keeps its text.
  QString folder = edPathArchivi->text();
  if (AskFolderName(folder, QStringLiteral("Seleziona Percorso")))
    edPathArchivi->setText(WithTrailingSeparator(folder));
}

void OptionsPage::CopiaArcLocale() {
  QString answer;
  if (!InputQuery(QStringLiteral("Download archivi in locale"),
                  QStringLiteral("Inserire la password per il download degli archivi:"), answer,
                  /*hidden=*/true) ||
      IsBlank(answer))
    return;
  // Without a loaded configuration the test stops at hasCurrent(), and any answer is reported as a
  // wrong password.
  const bool right =
      InstallConfig::hasCurrent() && InstallConfig::current().downloadPasswordMatches(answer);
  // The comparison has to come first, since this overwrites the typed characters with spaces. It
  // runs before the next message opens, so the text is not kept in this string while that message
  // waits for the user.
  answer.fill(QLatin1Char(' '));
  if (!right) {
    MsgErrore(QStringLiteral("Password non corretta."));
    return;
  }
  if (!MsgConferma(QStringLiteral("Eseguire la copia degli archivi in locale?"))) return;
  // Calling an empty std::function throws, so a page without a callback ends here, after the
  // confirmation.
  if (!startArchiveCopy) return;
  // One copy at a time: the update window is not modal.
  btnCopiaArcLocale->setEnabled(false);
  // The button is blocked just for the duration of this call, so the callback has to run until the
  // copy is over for that to hold.
  startArchiveCopy();
  btnCopiaArcLocale->setEnabled(true);
}

void OptionsPage::Manuale() {
  // Without a configuration the site is an empty string, and ManualTarget has to choose from the
  // consultation index and the folder alone.
  const QString site =
      InstallConfig::hasCurrent() ? InstallConfig::current().productSite : QString();
  OpenWithShell(ManualTarget(rgArchiviConsulta->itemIndex(), edPathArchivi->text(), site));
}
