#pragma once
// "Esiti del controllo": the findings of the season check, of the current
// plan row or of the whole season (a toggle), each with its level, rule
// letter, source and Italian message; the season's list also names the
// date and product of each finding.
#include <QWidget>

#include "season/SeasonFinding.h"

class QRadioButton;
class QTreeWidget;

class FindingsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit FindingsPanel(QWidget *parent = nullptr);

  QRadioButton *rbCorrente;  // "Trattamento corrente"
  QRadioButton *rbStagione;  // "Intera stagione"
  QTreeWidget *lvEsiti;

  // The season's findings and the current row's treatment (0: none).
  void setFindings(const SeasonFindings &findings, qint64 currentTreatment);
  // The lines shown, as "level | rule | source | message" texts.
  QStringList shownLines() const;

 private:
  void fill();
  SeasonFindings findings_;
  qint64 current_ = 0;
};
