#pragma once
// The options page "Opzioni": how catalogues, labels and discipline
// documents are consulted, the local archive folder, the consultation mode,
// the filter panels' behaviour and the default discipline region.
#include <QWidget>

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

  // The folder chooser of edPathArchivi ("Seleziona Percorso"); on OK the
  // folder, with a trailing separator, becomes the text.
  void ChooseArchiveFolder();
};
