#include "app/widgets/OptionsPage.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/FrameTexts.h"
#include "windows/FileDialogSeam.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/RadioGroup.h"

OptionsPage::OptionsPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnOpzioni"));
  rgArchiviConsulta = new RadioGroup(
      QStringLiteral("rgArchiviConsulta"),
      QStringLiteral("Abilita consultazione di Cataloghi, Etichette e Disciplinari:"),
      {QStringLiteral("online da internet (raccomandata quando è disponibile una connessione a "
                      "internet)"),
       QStringLiteral("offline da percorso locale")},
      this);
  edPathArchivi = new QLineEdit(this);
  edPathArchivi->setObjectName(QStringLiteral("edPathArchivi"));
  QAction *choose = edPathArchivi->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                             QLineEdit::TrailingPosition);
  choose->setObjectName(QStringLiteral("edPathArchiviButton"));
  choose->setToolTip(QStringLiteral("Seleziona Percorso"));
  connect(choose, &QAction::triggered, this, &OptionsPage::ChooseArchiveFolder);
  rgTipoEtic =
      new RadioGroup(QStringLiteral("rgTipoEtic"), QStringLiteral("Modalità di visualizzazione:"),
                     {QStringLiteral("Visualizza tutte le etichette (storico)"),
                      QStringLiteral("Visualizza l'etichetta più recente")},
                     this);
  rgTipoConsulta = new RadioGroup(
      QStringLiteral("rgTipoConsulta"), QStringLiteral("Modalità di visualizzazione:"),
      {QStringLiteral("Visualizza tutte le sostanze attive, i prodotti fitosanitari e i "
                      "fertilizzanti, compresi quelli revocati"),
       QStringLiteral("Visualizza solo le sostanze attive, i prodotti fitosanitari e i "
                      "fertilizzanti autorizzati"),
       QStringLiteral("Visualizza solo le sostanze attive autorizzate, i prodotti fitosanitari e "
                      "i fertilizzanti in catalogo")},
      this);
  rgFiltroAutoHide = new RadioGroup(
      QStringLiteral("rgFiltroAutoHide"), QStringLiteral("Visualizza all'avvio"),
      {QStringLiteral("fisso, sempre visibile"),
       QStringLiteral("a scomparsa, viene visualizzato passando il mouse sul pulsante "
                      "corrispondente nella barra verticale a sinistra")},
      this);
  cbDiscDef = new LookupCombo(QStringLiteral("cbDiscDef"), this);
  btnDisconnettiServer = new QPushButton(this);
  btnDisconnettiServer->setObjectName(QStringLiteral("btnDisconnettiServer"));

  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Percorso archivi locali:"), edPathArchivi);
  form->addRow(QStringLiteral("Disciplinare di default"), cbDiscDef);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(rgArchiviConsulta);
  layout->addLayout(form);
  layout->addWidget(rgTipoEtic);
  layout->addWidget(rgTipoConsulta);
  layout->addWidget(rgFiltroAutoHide);
  layout->addWidget(btnDisconnettiServer, 0, Qt::AlignLeft);
  layout->addStretch();
}

void OptionsPage::ChooseArchiveFolder() {
  QString folder = edPathArchivi->text();
  if (AskFolderName(folder, QStringLiteral("Seleziona Percorso")))
    edPathArchivi->setText(WithTrailingSeparator(folder));
}
