// Entry of the consultation client: the installation configuration, the
// data modules, the main window and the notice window, in this order.
#include <QApplication>
#include <exception>

#include "Common/InstallConfig.h"
#include "Common/VekError.h"
#include "app/FrameTexts.h"
#include "app/widgets/TfrmMain.h"
#include "data/TDM.h"
#include "data/TDmVek.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/TfrmResponsabilita.h"
#include "windows/widgets/WidgetDialogs.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  InstallWidgetDialogs();
  try {
    InstallConfig::load().apply();
  } catch (const std::exception &error) {
    const auto *vek = dynamic_cast<const VekError *>(&error);
    MsgErrore(vek ? vek->message() : QString::fromLocal8Bit(error.what()));
    return 1;
  }

  TDM dm;
  dm.onWarning = MsgAttenzione;
  TDmVek dmVek(dm.ConnectionName());
  TfrmMain frmMain(dm, dmVek, QApplication::arguments().mid(1));
  if (frmMain.Terminated()) return 0;
  TfrmResponsabilita frmResponsabilita([&dm] { return dm.NoticeText(); });
  frmMain.Hooks().notice = [&frmResponsabilita] { return frmResponsabilita.ShowNotice(); };
  frmMain.show();
  return app.exec();
}
