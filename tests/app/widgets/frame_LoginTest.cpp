#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "Common/IniFile.h"
#include "Common/VEKUtils.h"
#include "app/widgets/TfrmLogin.h"
#include "data/TDM.h"

TEST(LoginDialog, KeepsANamedServerAndProposesOneForABlankName) {
  TfrmLogin named(1, "PC01\\RODAVU");
  EXPECT_EQ(named.windowTitle(), "Connetti a VEK Server");
  EXPECT_EQ(named.cbTipoServer->currentText(), "Personalizzato");
  EXPECT_EQ(named.edNomeServer->text(), "PC01\\RODAVU");

  TfrmLogin local(0, "  ");
  EXPECT_EQ(local.edNomeServer->text(), ComputerName() + "\\RODAVU");
  TfrmLogin custom(1, "");
  EXPECT_EQ(custom.edNomeServer->text(), "nomeserver\\RODAVU");
}

TEST(LoginDialog, TheLocalTypeComesWithALocalServer) {
  const QString local = ComputerName() + "\\RODAVU";
  const struct {
    int type;
    QString saved;
    QString shownType;
    QString shownName;
  } cases[] = {
      {0, "SRVREMOTO\\RODAVU", "VEK Server locale", local},
      {0, "10.0.0.7,1433\\RODAVU", "VEK Server locale", local},
      {2, "SRVREMOTO\\RODAVU", "VEK Server locale", local},
      {-1, "SRVREMOTO\\RODAVU", "VEK Server locale", local},
      {0, "localhost\\RODAVU", "VEK Server locale", "localhost\\RODAVU"},
      {0, "(local)\\rodavu", "VEK Server locale", "(local)\\rodavu"},
      {1, "SRVREMOTO\\RODAVU", "Personalizzato", "SRVREMOTO\\RODAVU"},
  };
  for (const auto &c : cases) {
    TfrmLogin dialog(c.type, c.saved);
    EXPECT_EQ(dialog.cbTipoServer->currentText(), c.shownType) << c.saved.toStdString();
    EXPECT_EQ(dialog.NomeServer(), c.shownName) << c.type << " " << c.saved.toStdString();
  }
}

TEST(LoginDialog, PickingTheShownTypeAgainProposesItsName) {
  TfrmLogin dialog(1, "SRVREMOTO\\RODAVU");
  dialog.edNomeServer->setText("scritto a mano");
  emit dialog.cbTipoServer->activated(1);
  EXPECT_EQ(dialog.NomeServer(), "nomeserver\\RODAVU");
}

TEST(LoginDialog, ChangingTheTypeOverwritesTheName) {
  TfrmLogin dialog(0, "PC01\\RODAVU");
  dialog.edNomeServer->setText("scritto a mano");
  dialog.cbTipoServer->setCurrentIndex(1);
  EXPECT_EQ(dialog.NomeServer(), "nomeserver\\RODAVU");
  dialog.cbTipoServer->setCurrentIndex(0);
  EXPECT_EQ(dialog.NomeServer(), ComputerName() + "\\RODAVU");
}

namespace {

// Presses a button of the login dialog once it is shown modally.
void pressWhenShown(const char *button, const QString &typed = QString()) {
  QTimer::singleShot(0, [button, typed] {
    auto *dialog = qobject_cast<TfrmLogin *>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    if (!typed.isNull()) dialog->edNomeServer->setText(typed);
    dialog->findChild<QPushButton *>(button)->click();
  });
}

}  // namespace

TEST(LoginDialog, OkStoresTheSettingsAsTypedAndCancelChangesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("vekclient.ini");
  TDM dm(path, "login");
  pressWhenShown("btnAnnulla");
  EXPECT_FALSE(ShowLoginDialog(dm));
  EXPECT_FALSE(IniFile(path).hasSection("Server"));
  EXPECT_TRUE(dm.NomeServer.isEmpty());

  pressWhenShown("btnOK", " SRV\\RODAVU ");
  EXPECT_TRUE(ShowLoginDialog(dm));
  EXPECT_EQ(dm.NomeServer, " SRV\\RODAVU ");
  const IniFile saved(path);
  EXPECT_EQ(saved.value("Server", "TipoServer"), "0");
  EXPECT_EQ(saved.value("Server", "NomeServer"), " SRV\\RODAVU ");
}

TEST(LoginDialog, OkOverASavedRemoteServerOfTheLocalTypeStoresTheLocalServerShown) {
  QTemporaryDir dir;
  const QString path = dir.filePath("vekclient.ini");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Server]\r\nTipoServer=0\r\nNomeServer=SRVREMOTO\\RODAVU\r\n");
  }
  TDM dm(path, "login-remote");
  ASSERT_EQ(dm.NomeServer, "SRVREMOTO\\RODAVU");
  pressWhenShown("btnOK");
  EXPECT_TRUE(ShowLoginDialog(dm));
  EXPECT_EQ(dm.TipoServer, 0);
  EXPECT_EQ(dm.NomeServer, ComputerName() + "\\RODAVU");
}
