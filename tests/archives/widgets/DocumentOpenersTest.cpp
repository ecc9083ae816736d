// Labels and catalogues as the pages open them: offline from the archive
// folder, online from the publisher's site, the label editions from a real
// FTP server, the catalogues from a small archive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "Common/DisplayTexts.h"
#include "Common/VEKUtils.h"
#include "archives/DocumentAccess.h"
#include "archives/FtpTestServer.h"
#include "archives/LabelDocuments.h"
#include "archives/widgets/DocumentOpeners.h"
#include "archives/widgets/TfrmGetAziProd.h"
#include "archives/widgets/TfrmGetEtichetta.h"
#include "data/tdm_ArchiveFixture.h"
#include "windows/MessageSeam.h"

using namespace archivetest;

namespace {

const QString kSite = QStringLiteral("https://editore.example");

// Runs act on the modal dialog of that class as soon as it shows.
template <class Dialog>
void WhenShown(std::function<void(Dialog *)> act) {
  auto *timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
    if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(dialog);
    }
  });
  timer->start();
}

class OpenersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tdmtest::UseDemoInstallation();
    SetShellOpenHandler([this](const QString &path) {
      opened << path;
      return shellWorks;
    });
    DocumentAccess access;
    access.source = [this] { return source; };
    access.ftpSettings = [this](int readTimeoutMs) {
      ++ftpReads;
      FtpSettings s = ftp;
      EXPECT_EQ(readTimeoutMs, 20000);
      return s;
    };
    access.connectionName = connection;
    scopedAccess = std::make_unique<ScopedDocumentAccess>(std::move(access));
    source = {0, 0, root.path(), kSite};
  }
  void TearDown() override { SetShellOpenHandler({}); }

  QStringList texts() const {
    QStringList all;
    for (const MessageRequest &r : shown) all << r.caption + ": " + r.text;
    return all;
  }

  QTemporaryDir root;
  DocumentSource source;
  FtpSettings ftp;
  int ftpReads = 0;
  QString connection = vektest::uniqueConnectionName(QStringLiteral("openers"));
  QStringList opened;
  bool shellWorks = true;
  std::vector<MessageRequest> shown;
  ScopedMessageHandler messages{[this](MessageRequest &r) {
    shown.push_back(r);
    return false;
  }};
  std::unique_ptr<ScopedDocumentAccess> scopedAccess;
};

}  // namespace

TEST_F(OpenersTest, OfflineALabelOpensFromTheArchiveFolderOrIsNotAvailable) {
  source.archiviConsulta = 1;
  WriteFile(root.filePath("etichette/12345.pdf"), MinimalPdf("12345"), Utc(2026, 3, 1));
  OpenEtichetta("12345");
  EXPECT_EQ(opened, QStringList{root.filePath("etichette/12345.pdf")});
  EXPECT_TRUE(shown.empty());

  opened.clear();
  OpenEtichetta(LabelNumber("123"));
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(texts(), QStringList{"Attenzione: Etichetta non disponibile."});
  EXPECT_EQ(ftpReads, 0);

  // A file the desktop cannot open.
  shown.clear();
  shellWorks = false;
  OpenEtichetta("12345");
  EXPECT_EQ(texts(), QStringList{"Errore: Errore nell'apertura del file."});
}

TEST_F(OpenersTest, OnlineTheLatestEditionOpensDirectly) {
  source.tipoEtic = 1;
  OpenEtichetta("12345");
  EXPECT_EQ(opened, QStringList{kSite + "/vek-archivi/etichette1/12345.pdf"});
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(ftpReads, 0);
}

TEST_F(OpenersTest, OnlineHistoryListsTheEditionsOnTheServer) {
  FtpTestServer server;
  ARCHIVETEST_REQUIRE_SERVER(server);
  for (const char *name :
       {"12345(2).pdf", "12345(1).pdf", "12345(10).pdf", "23456.pdf", "34567.txt"})
    server.put(QStringLiteral("/vek-archivi/etichette/") + name, MinimalPdf(name), Utc(2026, 3, 1));
  ftp = server.settings();

  // Three editions: the chooser, the latest last and selected; "OK".
  QStringList listed;
  QString selected;
  WhenShown<TfrmGetEtichetta>([&](TfrmGetEtichetta *dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Etichette disponibili");
    EXPECT_EQ(dialog->lbMessaggio->text(),
              "Specificare l'etichetta da visualizzare. \r\nLa più recente ha il numero tra "
              "parentesi più alto.");
    for (int i = 0; i < dialog->edFileList->count(); ++i)
      listed << dialog->edFileList->item(i)->text();
    selected = dialog->selectedName();
    dialog->btnOK->click();
  });
  OpenEtichetta("12345");
  EXPECT_EQ(listed, (QStringList{"12345(1).pdf", "12345(2).pdf", "12345(10).pdf"}));
  EXPECT_EQ(selected, "12345(10).pdf");
  EXPECT_EQ(opened, QStringList{kSite + "/vek-archivi/etichette/12345(10).pdf"});

  // A double click chooses too; "Annulla" opens nothing.
  opened.clear();
  WhenShown<TfrmGetEtichetta>([](TfrmGetEtichetta *dialog) {
    QListWidgetItem *first = dialog->edFileList->item(0);
    dialog->edFileList->setCurrentItem(first);
    emit dialog->edFileList->itemDoubleClicked(first);
  });
  OpenEtichetta("12345");
  WhenShown<TfrmGetEtichetta>([](TfrmGetEtichetta *dialog) { dialog->btnAnnulla->click(); });
  OpenEtichetta("12345");
  EXPECT_EQ(opened, QStringList{kSite + "/vek-archivi/etichette/12345(1).pdf"});

  // One edition opens without the chooser; none is not available.
  opened.clear();
  OpenEtichetta("23456");
  EXPECT_EQ(opened, QStringList{kSite + "/vek-archivi/etichette/23456.pdf"});
  OpenEtichetta("34567");
  EXPECT_EQ(texts(), QStringList{"Attenzione: Etichetta non disponibile."});
  EXPECT_EQ(opened.size(), 1);

  // A server that refuses the account: its error, no label, no password.
  shown.clear();
  ftp.password = "Sbagliata-0000";
  OpenEtichetta("12345");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Errore");
  EXPECT_TRUE(shown[0].text.contains(ftp.address)) << shown[0].text.toStdString();
  EXPECT_FALSE(shown[0].text.contains(ftp.password));
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(OpenersTest, CataloguesOfAProductAndOfAFertiliser) {
  tdmtest::ArchiveFixture archive({
      "insert into AZIENDE (COD_AZIENDA, RAGIONE_SOCIALE, FLAG_DIST) values "
      "('6789', 'Agrovalle Protezione', 1), ('6790', 'Bioverde', 1)",
      "insert into AZIENDE_PER_PRODOTTO values "
      "('12345', '6789', 'https://agrovalle.example/catalogo-12345.pdf'), ('22222', '6790', null)",
      "insert into FERT_FABB (ID_FERT_FABB, RAG_SOC) values (1002, 'Zolla Concimi'), "
      "(1001, 'Alfa Fertil')",
      "insert into FERT_PROD_PER_DIST values (4242, 1002, null), (4242, 1001, null)",
  });
  ASSERT_TRUE(archive.error().isEmpty()) << archive.error().toStdString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(archive.path());
    ASSERT_TRUE(db.open());
  }

  // One distributor with its own address: opened at once, no window.
  OpenProductCatalogue("12345");
  EXPECT_EQ(opened, QStringList{"https://agrovalle.example/catalogo-12345.pdf"});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  OpenProductCatalogue("99999");
  EXPECT_EQ(texts(), QStringList{"Attenzione: Nessun catalogo presente."});

  // Offline, a catalogue kept only as .mht opens as such.
  opened.clear();
  source.archiviConsulta = 1;
  const QString mht = root.filePath("cataloghi/") + CatalogueFileName("22222", "6790") + ".mht";
  WriteFile(mht, "MIME-Version: 1.0", Utc(2026, 3, 1));
  OpenProductCatalogue("22222");
  EXPECT_EQ(opened, QStringList{mht});

  // Two distributors: the chooser by name; "OK" on each row opens both and
  // the window stays until "Annulla"; closing closes its query.
  opened.clear();
  source.archiviConsulta = 0;
  QStringList names;
  bool queryClosed = false;
  WhenShown<TfrmGetAziProd>([&](TfrmGetAziProd *dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Cataloghi disponibili");
    EXPECT_EQ(dialog->lbSelezione->text(), "Selezione azienda:");
    for (int i = 0; i < dialog->grdAziende->count(); ++i)
      names << dialog->grdAziende->item(i)->text();
    dialog->btnOK->click();
    dialog->grdAziende->setCurrentRow(1);
    dialog->btnOK->click();
    EXPECT_TRUE(dialog->isVisible());
    dialog->btnAnnulla->click();
    queryClosed = !dialog->qAziende.isOpen();
  });
  // The fertiliser chooser reads on the connection it is given, not on the
  // one the installed access names.
  DocumentAccess elsewhere = CurrentDocumentAccess();
  elsewhere.connectionName = QStringLiteral("nessuna");
  ScopedDocumentAccess pageConnection(std::move(elsewhere));
  OpenFertiliserCatalogue(4242, connection);
  EXPECT_EQ(names, (QStringList{"Alfa Fertil", "Zolla Concimi"}));
  EXPECT_EQ(opened,
            (QStringList{
                kSite + "/vek-archivi/cataloghi/" + CatalogueFileName("4242", "1001") + ".pdf",
                kSite + "/vek-archivi/cataloghi/" + CatalogueFileName("4242", "1002") + ".pdf"}));
  EXPECT_TRUE(queryClosed);
  QSqlDatabase::removeDatabase(connection);
}
