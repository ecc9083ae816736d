// Entry of the database setup tool: recreates the archive from the backup
// beside the program, shows its window while it works and closes.
#include <QApplication>

#include "Common/ItalianTranslations.h"
#include "setup/widgets/SetupWindow.h"
#include "windows/widgets/WidgetDialogs.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vekdbsetup"));
  InstallItalianTranslations(app);
  InstallWidgetDialogs();
  SetupWindow window;
  window.show();
  app.exec();
  return window.succeeded() ? 0 : 1;
}
