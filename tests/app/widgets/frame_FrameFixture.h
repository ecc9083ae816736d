#pragma once
// A main window over a small archive, with the start-up questions answered
// by the test and every message, alert and shell "open" recorded.
#include <QFile>
#include <memory>
#include <vector>

#include "Common/VEKUtils.h"
#include "app/widgets/TfrmMain.h"
#include "data/TDM.h"
#include "data/TDmVek.h"
#include "data/tdm_ArchiveFixture.h"
#include "windows/MessageSeam.h"

namespace frametest {

inline QStringList archiveRows() {
  return {
      "insert into INFORMAZIONI (DATA, NOME_SCHEDA, TESTO, AVVISO) values "
      "('2024-03-05', 'AVV', 'Le informazioni sono indicative.', 1)",
      "insert into PRINCIPI_ATTIVI (CODICE, DECODIFICA) values ('PA1', " +
          tdmtest::Stored("Rame solfato") + ")",
      "insert into PRODOTTI (COD_PRODOTTO, NOME_COMMERCIALE, NUM_REG) values ('P1', " +
          tdmtest::Stored("Verderame") + ", '12345')",
      "insert into REGIONI (COD_REGIONE, DECODIFICA, ATTIVA) values ('VEN', 'Veneto', 1), "
      "('MOL', 'Molise', 0)",
      "insert into PARAMETRI values ('DESC_PG_PA', 'S', 'Banca dati sostanze'), "
      "('DESC_PG_PR', 'S', 'Prodotti fitosanitari')",
  };
}

class Frame {
 public:
  // The settings file holds settingsText; the answers say what the notice
  // and the login dialog return.
  explicit Frame(const QString &settingsText, const QStringList &arguments = {},
                 bool noticeAnswer = true, bool loginAnswer = false)
      : messages_([this](MessageRequest &r) {
          calls.push_back(r.caption);
          shown.push_back(r);
          return false;
        }) {
    tdmtest::UseDemoInstallation();
    archive = std::make_unique<tdmtest::ArchiveFixture>(archiveRows());
    settingsPath = archive->folder() + "/vekclient.ini";
    QFile file(settingsPath);
    file.open(QIODevice::WriteOnly);
    file.write(settingsText.toUtf8());
    file.close();
    SetShellOpenHandler([this](const QString &path) {
      opened << path;
      return true;
    });
    dm = std::make_unique<TDM>(settingsPath, vektest::uniqueConnectionName("frame"));
    dm->ProgramFolder = archive->folder();
    dmVek = std::make_unique<TDmVek>(dm->ConnectionName());
    TfrmMain::StartHooks hooks;
    hooks.notice = [this, noticeAnswer] {
      calls.push_back("notice");
      return noticeAnswer;
    };
    hooks.login = [this, loginAnswer] {
      calls.push_back("login");
      return loginAnswer;
    };
    window = std::make_unique<TfrmMain>(*dm, *dmVek, arguments, hooks);
  }
  ~Frame() {
    window.reset();
    SetShellOpenHandler(nullptr);
  }

  // Shows the window and lets the start timer fire.
  void start() {
    window->show();
    if (window->TimerAbilita.isActive()) window->TimerAbilitaTimer();
  }

  QString settingsText() const {
    QFile file(settingsPath);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
  }

  std::unique_ptr<tdmtest::ArchiveFixture> archive;
  QString settingsPath;
  std::unique_ptr<TDM> dm;
  std::unique_ptr<TDmVek> dmVek;
  std::unique_ptr<TfrmMain> window;
  // "notice", "login" and the captions of the messages, in order.
  std::vector<QString> calls;
  std::vector<MessageRequest> shown;
  QStringList opened;

 private:
  ScopedMessageHandler messages_;
};

}  // namespace frametest
