// Entry of the consultation client: the installation configuration, the
// data modules, the main window and the notice window, in this order.
#include <QApplication>
#include <exception>

#include "Common/ClientExitStatus.h"
#include "Common/InstallConfig.h"
#include "Common/ItalianTranslations.h"
#include "Common/VekError.h"
#include "Common/widgets/MainWindowCloser.h"
#include "app/FrameTexts.h"
#include "app/widgets/TfrmMain.h"
#include "data/TDM.h"
#include "data/TDmVek.h"
#include "reports/TdmStp.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/TfrmResponsabilita.h"
#include "windows/widgets/WidgetDialogs.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  InstallItalianTranslations(app);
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
  // A run that ends on a failed connection (missing or damaged archive,
  // unreachable server) exits with a failure status.
  ClientExitStatus exitStatus;
  TfrmMain::StartHooks hooks;
  hooks.connect = exitStatus.watch([&dm] { dm.ConnectAndOpen(); });
  TfrmMain frmMain(dm, dmVek, QApplication::arguments().mid(1), hooks);
  if (frmMain.Terminated()) return exitStatus.status(0);
  // Termination signals and the session's end close the window the normal
  // way: options written, then the archive closed as the entry returns.
  MainWindowCloser closer(frmMain);
  // The report module, after the main window, handed to the pages that print.
  TdmStp dmStp(dm);
  frmMain.SetReportModule(dmStp);
  TfrmResponsabilita frmResponsabilita([&dm] { return dm.NoticeText(); });
  frmMain.Hooks().notice = [&frmResponsabilita] { return frmResponsabilita.ShowNotice(); };
  frmMain.show();
  return exitStatus.status(app.exec());
}
