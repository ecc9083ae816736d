#pragma once
// The options page "Opzioni": how catalogues, labels and discipline
// documents are consulted, the local archive folder and its copy from the
// publisher's server, the consultation mode, the filter panels' behaviour,
// the default discipline region and the user manual.
#include <QWidget>
#include <functional>

class LookupCombo;
class QLineEdit;
class QPushButton;
class RadioGroup;

class OptionsPage : public QWidget {
  Q_OBJECT
 public:
  explicit OptionsPage(QWidget *parent = nullptr);

  RadioGroup *rgArchiviConsulta;
  QLineEdit *edPathArchivi;
  RadioGroup *rgTipoEtic;
  RadioGroup *rgTipoConsulta;
  RadioGroup *rgFiltroAutoHide;
  LookupCombo *cbDiscDef;
  QPushButton *btnDisconnettiServer;
  QPushButton *btnCopiaArcLocale;
  QPushButton *btnManuale;

  // The folder chooser of edPathArchivi ("Seleziona Percorso"); on OK the
  // folder, with a trailing separator, becomes the text.
  void ChooseArchiveFolder();
  // "Copia/aggiorna gli archivi in locale": asks the download password
  // (masked); a blank answer or a cancel does nothing, a wrong one gives
  // "Password non corretta.", the right one asks for confirmation and then
  // runs startArchiveCopy (the button is disabled meanwhile).
  void CopiaArcLocale();
  // "Consulta il manuale d'uso": opens the manual (ManualTarget) with the
  // shell.
  void Manuale();

  // Starts the archive update (the main window sets it).
  std::function<void()> startArchiveCopy;
};
