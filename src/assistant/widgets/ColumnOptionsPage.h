#pragma once
// The step tsOpzAss of the treatment assistant: which plan columns are shown
// and exported. The inspector InsOptAss ticks the 19 field flags in memory
// at once; "Salva" stores and applies them, "<- Indietro" goes back without
// either (its ticks stay in memory and take effect at the next "Salva").
#include <QWidget>

#include "assistant/AssistantFields.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class ColumnOptionsPage : public QWidget {
  Q_OBJECT
 public:
  // The inspector's items are bound to flags, which must outlive the page.
  explicit ColumnOptionsPage(AssistantFlags &flags, QWidget *parent = nullptr);

  QLabel *lbInfoOpzAss;
  QTreeWidget *InsOptAss;
  QPushButton *btnIndietroAss;
  QPushButton *btnSalvaAss;

  // The ticks shown again from the flags (after they were read).
  void refresh();
};
