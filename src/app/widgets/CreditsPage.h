#pragma once
// The credits page "VEK by": who makes, develops and edits the program, as
// the installation configuration says ([Crediti]); web and e-mail
// addresses are links opened with the shell.
#include <QWidget>

class CreditsPage : public QWidget {
  Q_OBJECT
 public:
  // installConfigPath: the installation configuration (empty: no values).
  explicit CreditsPage(const QString &installConfigPath, QWidget *parent = nullptr);
};
