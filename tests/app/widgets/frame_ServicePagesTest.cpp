// The options, information, company and credits pages of the main window,
// the download password, and the archive copy into the folder of the
// options, against a real FTP server.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <optional>

#include "Common/widgets/DataGrid.h"
#include "Common/widgets/DataGridModel.h"
#include "app/widgets/InfoPage.h"
#include "app/widgets/OptionsPage.h"
#include "archives/FtpTestServer.h"
#include "archives/widgets/DocumentOpeners.h"
#include "frame_FrameFixture.h"
#include "windows/FileDialogSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/RadioGroup.h"

using frametest::Frame;

namespace {

// Settings with a server name: start() then passes through the notice and ends connected, as the
// assertion in the first test checks.
const QString kConnected = QStringLiteral("[Server]\nNomeServer=localhost\\RODAVU\n");
// Serves as the right answer and as the text searched for in messages and settings. The wrong
// answer in the case table differs in the case of one letter, so the check must be case sensitive,
// while the searches ignore case to catch changed spellings too.
const QString kDownloadPassword = QStringLiteral("trevamuso");

// Adds rows to the frame's archive (its connection reads them at the next
// query).
void AddRows(const Frame &frame, const QStringList &statements) {
  // A second connection on the same archive file, separate from the frame's own. The ASSERT below
  // returns from this helper, not from the calling test, so after a failed open the test goes on
  // without its rows.
  sqlite3 *db = nullptr;
  ASSERT_EQ(sqlite3_open(frame.archive->path().toUtf8().constData(), &db), SQLITE_OK);
  char *message = nullptr;
  // Statements are given without a final semicolon: "A" and "B" become "A;\nB". The byte array has
  // a name because sqlite3_exec reads straight from its buffer.
  const QByteArray script = statements.join(";\n").toUtf8();
  // Execution stops at the first statement that fails. No transaction wraps the script, so
  // statements before the failing one stay applied.
  const int rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
  // The message is allocated by SQLite and must go back to sqlite3_free, which accepts the null
  // left after a success.
  sqlite3_free(message);
  sqlite3_close(db);
}

// Answers the password box and the confirmation; records every message.
struct Answers {
  std::optional<QString> password;  // none: the box is cancelled
  bool confirm = true;
  std::vector<MessageRequest> shown;
  // The request is stored before the password is written into it, so the recorded box does not
  // carry the typed answer. False stands for a cancelled box, a refused question and any message
  // that is neither input nor question.
  bool handle(MessageRequest &r) {
    shown.push_back(r);
    if (r.kind == MessageKind::Input) {
      if (!password) return false;
      r.input = *password;
      return true;
    }
    return r.kind == MessageKind::Question && confirm;
  }
};

}  // namespace

TEST(FrameServicePages, OptionGroupsEnableAndApplyTheirControls) {
  Frame frame(kConnected);
  frame.start();
  ASSERT_TRUE(frame.window->Connected());
  OptionsPage *options = frame.window->Options;
  // Each group's title says what it chooses: no two are the same.
  QStringList titles;
  // The search is recursive, so a group nested in another control is compared as well. A title is
  // added after its check, otherwise each would match itself.
  for (const RadioGroup *group : options->findChildren<RadioGroup *>()) {
    EXPECT_FALSE(titles.contains(group->title())) << group->title().toStdString();
    titles << group->title();
  }
  EXPECT_EQ(options->rgTipoEtic->title(), "Modalità di visualizzazione delle etichette:");
  // On the first item of rgArchiviConsulta the folder is locked and the label display can be
  // chosen. Item 1 swaps the two, which the next checks confirm.
  EXPECT_FALSE(options->edPathArchivi->isEnabled());
  EXPECT_TRUE(options->rgTipoEtic->isEnabled());
  options->rgArchiviConsulta->setItemIndex(1);
  EXPECT_TRUE(options->edPathArchivi->isEnabled());
  EXPECT_FALSE(options->rgTipoEtic->isEnabled());

  auto *revoked = frame.window->findChild<QCheckBox *>("cbPaRevocata");
  ASSERT_NE(revoked, nullptr);
  // Created after the archive option has changed, so it counts three changes: rgTipoConsulta to 1,
  // back to 0, then rgTipoEtic to 1.
  QSignalSpy modes(frame.window.get(), &TfrmMain::ConsultationModeChanged);
  options->rgTipoConsulta->setItemIndex(1);
  EXPECT_FALSE(revoked->isEnabled());
  options->rgTipoConsulta->setItemIndex(0);
  EXPECT_TRUE(revoked->isEnabled());
  // The label option shares the consultation handler.
  options->rgTipoEtic->setItemIndex(1);
  ASSERT_EQ(modes.count(), 3);
  // The signal carries the consultation mode, not the index of the group that caused it:
  // rgTipoEtic has just gone to 1, but rgTipoConsulta is at 0.
  EXPECT_EQ(modes.last().at(0).toInt(), 0);

  options->rgFiltroAutoHide->setItemIndex(1);
  // One option drives the filter panels of six pages, so each page is asked. Going back to item 0
  // is then sampled on a single page.
  for (const char *page : {"tsSostanzeAttive", "tsProdotti", "tsLmr", "tsDisciplinari",
                           "tsFertilizzanti", "tsAssistente"})
    EXPECT_TRUE(frame.window->Page(page)->filterAutoHide()) << page;
  options->rgFiltroAutoHide->setItemIndex(0);
  EXPECT_FALSE(frame.window->Page("tsProdotti")->filterAutoHide());

  options->cbDiscDef->setEditValue("VEN");
  // The Delete key must clear the chosen value, not just the visible text: "VEN" becomes an empty
  // edit value.
  QTest::keyClick(options->cbDiscDef, Qt::Key_Delete);
  EXPECT_EQ(options->cbDiscDef->editValue(), "");
}

TEST(FrameServicePages, FolderChooserManualAndTutorials) {
  Frame frame(kConnected);
  frame.start();
  OptionsPage *options = frame.window->Options;
  QStringList titles;
  // Plays the user of the folder dialog: a value means the folder is accepted, none means cancel.
  // The handler captures it by reference, so reset() below changes the answer to the second
  // request.
  std::optional<QString> folder = QStringLiteral("/srv/vek");
  ScopedFileDialogHandler dialogs([&](FileDialogRequest &r) {
    titles << r.title;
    EXPECT_EQ(r.kind, FileDialogKind::Folder);
    if (!folder) return false;
    r.fileName = *folder;
    return true;
  });
  options->ChooseArchiveFolder();
  // The chosen folder has no final slash and the field adds one, so later paths can be built by
  // appending to it.
  EXPECT_EQ(options->edPathArchivi->text(), "/srv/vek/");
  folder.reset();
  options->ChooseArchiveFolder();
  EXPECT_EQ(options->edPathArchivi->text(), "/srv/vek/");
  // Two titles show that the second call did ask again, so the unchanged folder comes from the
  // cancel and not from a dialog that never opened.
  EXPECT_EQ(titles, (QStringList{"Seleziona Percorso", "Seleziona Percorso"}));

  const QString site = InstallConfig::current().productSite;
  options->btnManuale->click();
  // The same button has two sources. On item 0 the manual comes from the product site, below
  // /vek-archivi/; on item 1 it comes from the folder chosen above, with the same path below it.
  options->rgArchiviConsulta->setItemIndex(1);
  options->btnManuale->click();
  EXPECT_EQ(frame.opened, (QStringList{site + "/vek-archivi/cataloghi/ManualeVEK.pdf",
                                       "/srv/vek/cataloghi/ManualeVEK.pdf"}));

  // The list keeps growing over the test, so the two manuals are dropped before the tutorials are
  // compared.
  frame.opened.clear();
  QTabWidget *pages = frame.window->pgCtrlMain;
  // Eight pages are tried but five addresses are expected, in page order: on tsAssistente,
  // tsOpzioni and tsInfo the action must open nothing.
  for (const char *page : {"tsSostanzeAttive", "tsProdotti", "tsLmr", "tsDisciplinari",
                           "tsFertilizzanti", "tsAssistente", "tsOpzioni", "tsInfo"}) {
    pages->setCurrentWidget(pages->findChild<QWidget *>(page));
    frame.window->actTutorial->trigger();
  }
  EXPECT_EQ(frame.opened,
            (QStringList{
                site + "/downloads/TUTORIALSA.pdf", site + "/downloads/TUTORIALPRODOTTI.pdf",
                site + "/downloads/TUTORIALLMR.pdf", site + "/downloads/TUTORIALDISCIPLINARI.pdf",
                site + "/downloads/TUTORIALFERTILIZZANTI.pdf"}));
}

TEST(FrameServicePages, TheDownloadPasswordGuardsTheArchiveCopy) {
  // Each row gives the answers of the user and what must follow. A blank password ends silently
  // like a cancel, while a wrong one gets an error. The right one leads to the question, and a
  // copy starts just when that is confirmed too.
  const struct {
    const char *name;
    std::optional<QString> password;
    bool confirm;
    QStringList messages;  // captions and texts after the password box
    int starts;
  } cases[] = {
      {"cancel", std::nullopt, true, {}, 0},
      {"blank answer", QStringLiteral("   "), true, {}, 0},
      {"wrong password", QStringLiteral("Trevamuso"), true, {"Errore: Password non corretta."}, 0},
      {"right, not confirmed",
       kDownloadPassword,
       false,
       {"Conferma: Eseguire la copia degli archivi in locale?"},
       0},
      {"right, confirmed",
       kDownloadPassword,
       true,
       {"Conferma: Eseguire la copia degli archivi in locale?"},
       1},
  };
  // One window serves all the cases, so each refusal must leave the button usable for the next
  // click.
  Frame frame(kConnected);
  frame.start();
  OptionsPage *options = frame.window->Options;
  int starts = 0;
  bool enabledMeanwhile = true;
  // Stands in for the copy itself: it counts the starts and notes whether the button is enabled
  // while the copy runs. No server is needed here.
  options->startArchiveCopy = [&] {
    ++starts;
    enabledMeanwhile = options->btnCopiaArcLocale->isEnabled();
  };
  EXPECT_EQ(options->btnCopiaArcLocale->text(),
            "Copia/aggiorna gli archivi in locale (Cataloghi/Etichette/Disciplinari)");
  for (const auto &c : cases) {
    // A fresh recorder for each case, so shown holds the messages of this click alone. The handler
    // refers to it and ends with the same loop turn.
    Answers answers{c.password, c.confirm};
    ScopedMessageHandler handler([&](MessageRequest &r) { return answers.handle(r); });
    starts = 0;
    options->btnCopiaArcLocale->click();
    // Must stop the test when nothing was shown: front() on an empty vector is undefined, and the
    // loop below takes the first entry to be the password box.
    ASSERT_FALSE(answers.shown.empty()) << c.name;
    const MessageRequest &box = answers.shown.front();
    EXPECT_EQ(box.kind, MessageKind::Input) << c.name;
    EXPECT_EQ(box.caption, "Download archivi in locale") << c.name;
    EXPECT_EQ(box.text, "Inserire la password per il download degli archivi:") << c.name;
    EXPECT_TRUE(box.hiddenInput) << c.name;
    QStringList after;
    // Starts at 1 to skip the password box. Caption and text are joined as in the table, for
    // example "Errore: Password non corretta.".
    for (size_t i = 1; i < answers.shown.size(); ++i) {
      after << answers.shown[i].caption + ": " + answers.shown[i].text;
      EXPECT_FALSE(answers.shown[i].text.contains(kDownloadPassword, Qt::CaseInsensitive))
          << c.name;
    }
    EXPECT_EQ(after, c.messages) << c.name;
    EXPECT_EQ(starts, c.starts) << c.name;
  }
  // The flag starts true and is changed only inside the replaced copy, so this check also fails if
  // the copy never ran. The button must be locked during the copy and free again afterwards.
  EXPECT_FALSE(enabledMeanwhile);
  EXPECT_TRUE(options->btnCopiaArcLocale->isEnabled());
  // The password is nowhere in the settings file either.
  frame.window->close();
  EXPECT_FALSE(frame.settingsText().contains(kDownloadPassword, Qt::CaseInsensitive));
}

TEST(FrameServicePages, TheArchiveCopyFillsTheFolderOfTheOptionsThatOpenersRead) {
  archivetest::FtpTestServer server;
  ARCHIVETEST_REQUIRE_SERVER(server);
  // The label lies in etichette1 on the server but is expected in etichette locally. The other two
  // folders keep their names.
  for (const char *name :
       {"cataloghi/ManualeVEK.pdf", "disciplinari/Veneto_2026.pdf", "etichette1/12345.pdf"})
    server.put(QStringLiteral("/vek-archivi/") + name, archivetest::MinimalPdf(name),
               archivetest::Utc(2026, 3, 2));
  Frame frame(kConnected);
  const FtpSettings ftp = server.settings();
  // Inserted before start() so that the connection finds them. F001, F002 and F003 hold the
  // address, user and password of the test server. The SQL puts no quotes around Stored(), so its
  // result must be a complete SQL value.
  AddRows(frame, {"insert into PARAMETRI values ('F001', 'C', " + tdmtest::Stored(ftp.address) +
                  "), ('F002', 'C', " + tdmtest::Stored(ftp.user) + "), ('F003', 'C', " +
                  tdmtest::Stored(ftp.password) + ")"});
  frame.start();
  QTemporaryDir archive;
  OptionsPage *options = frame.window->Options;
  // The consultation option is still on its first item, where the field is locked, yet the copy
  // must use the folder written in it.
  options->edPathArchivi->setText(archive.path());

  // Here startArchiveCopy keeps its own function, so the real transfer runs. Nothing waits after
  // the click, so the copy must be finished when click() returns.
  Answers answers{kDownloadPassword, true};
  {
    ScopedMessageHandler handler([&](MessageRequest &r) { return answers.handle(r); });
    options->btnCopiaArcLocale->click();
  }
  // Password box, question, then the closing message, which is read at index 2. A failure message
  // in between would change the count or the text.
  ASSERT_EQ(answers.shown.size(), 3u);
  EXPECT_EQ(answers.shown[2].text, "Aggiornamento completato.");
  for (const char *file :
       {"cataloghi/ManualeVEK.pdf", "disciplinari/Veneto_2026.pdf", "etichette/12345.pdf"})
    EXPECT_TRUE(QFileInfo(archive.filePath(file)).isFile()) << file;

  // Offline, what was copied is what opens.
  options->rgArchiviConsulta->setItemIndex(1);
  frame.opened.clear();
  OpenEtichetta("12345");
  options->btnManuale->click();
  // The tab at index 6 acts as a link: offline it opens the folder disciplinari instead of a page.
  QTest::mouseClick(frame.window->pgCtrlMain->tabBar(), Qt::LeftButton, {},
                    frame.window->pgCtrlMain->tabBar()->tabRect(6).center());
  EXPECT_EQ(frame.opened, (QStringList{archive.filePath("etichette/12345.pdf"),
                                       archive.filePath("cataloghi/ManualeVEK.pdf"),
                                       archive.filePath("disciplinari")}));
  // Comparing strings would pass for a path to nothing. exists() is used rather than isFile()
  // because the last entry is a folder.
  for (const QString &path : frame.opened)
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST(FrameServicePages, InformationPageShowsTheDatedTextsAndFollowsTheWindowHeight) {
  Frame frame(kConnected);
  // All rows share a date, and NOME_SCHEDA decides the box: 001 InfoNorm, 002 InfoLegenda, 003
  // InfoCondUso, 009 InfoAgrBio. The texts are compared whole, so the row 010 mixed into one of
  // them would fail the test.
  AddRows(frame, {"insert into INFORMAZIONI (DATA, NOME_SCHEDA, TESTO, AVVISO) values "
                  "('2024-03-05', '001', 'Reg. (CE) 1107/2009', 0), "
                  "('2024-03-05', '002', 'IS: intervallo di sicurezza', 0), "
                  "('2024-03-05', '003', 'Uso a titolo indicativo', 0), "
                  "('2024-03-05', '009', 'Reg. (UE) 2018/848', 0), "
                  "('2024-03-05', '010', 'Non mostrato', 0)"});
  frame.start();
  frame.window->resize(1200, 1000);
  QTabWidget *pages = frame.window->pgCtrlMain;
  pages->setCurrentWidget(pages->findChild<QWidget *>("tsInfo"));
  auto *info = frame.window->findChild<InfoPage *>();
  ASSERT_NE(info, nullptr);
  // The stored 2024-03-05 is shown with the day first.
  EXPECT_EQ(info->lbInfoData->text(), "05/03/2024");
  EXPECT_EQ(info->InfoNorm->toPlainText(), "Reg. (CE) 1107/2009");
  EXPECT_EQ(info->InfoLegenda->toPlainText(), "IS: intervallo di sicurezza");
  EXPECT_EQ(info->InfoCondUso->toPlainText(), "Uso a titolo indicativo");
  EXPECT_EQ(info->InfoAgrBio->toPlainText(), "Reg. (UE) 2018/848");
  EXPECT_TRUE(info->InfoNorm->isReadOnly());
  // The limit is computed from the height the window really has, which may differ from the
  // requested one. At 1000 it would be (1000 - 160) / 4 = 210 for each lower panel.
  for (QWidget *lower : {info->pnCondUso, info->pnAgrBio, info->pnLegenda})
    EXPECT_EQ(lower->maximumHeight(), (frame.window->height() - 160) / 4);
  // A second height shows that the limit follows each resize: at 760 it would be 150.
  frame.window->resize(1200, 760);
  for (QWidget *lower : {info->pnCondUso, info->pnAgrBio, info->pnLegenda})
    EXPECT_EQ(lower->maximumHeight(), (frame.window->height() - 160) / 4);
}

TEST(FrameServicePages, CompanyPageListsTheDistributorsWithTheirSites) {
  Frame frame(kConnected);
  // The rows go in against the order of names to test the sorting. The third has FLAG_DIST 0 and
  // must be left out, hence the count of 2. One row has no fax and one site lacks its scheme.
  AddRows(frame, {"insert into AZIENDE (COD_AZIENDA, RAGIONE_SOCIALE, INDIRIZZO, CAP, CITTA, "
                  "TELEFONO, FAX, WEB1, FLAG_DIST, FLAG_TREG) values "
                  "('1002', 'Fitomed Italia', 'Viale delle Serre 4', '97019', 'Vittoria', "
                  "'0932 200200', '0932 200201', 'www.fitomed.example', 1, 1), "
                  "('1001', 'Agrovalle Protezione', 'Via dei Campi 12', '26100', 'Cremona', "
                  "'0372 100100', null, 'https://www.agrovalle.example', 1, 0), "
                  "('1003', 'Solo Titolare', null, null, null, null, null, null, 0, 1)"});
  frame.start();
  QTabWidget *pages = frame.window->pgCtrlMain;
  pages->setCurrentWidget(pages->findChild<QWidget *>("tsSocieta"));
  auto *grid = frame.window->findChild<DataGrid *>("grdSocieta");
  ASSERT_NE(grid, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->table()->recordCount(), 2);
  EXPECT_EQ(grid->data().footerText(0), "Record: 2");
  QStringList visible;
  // Collects the visible columns in grid order, so the comparison fixes both which fields show and
  // their sequence.
  for (int i = 0; i < grid->data().columns().count(); ++i)
    if (grid->data().columns().at(i).visible) visible << grid->data().columns().at(i).fieldName;
  EXPECT_EQ(visible, (QStringList{"RAGIONE_SOCIALE", "INDIRIZZO", "CAP", "CITTA", "TELEFONO", "FAX",
                                  "WEB1"}));
  for (const char *hidden : {"grdSocietaCOD_AZIENDA", "grdSocietaFLAG_DIST", "grdSocietaFLAG_TREG"})
    EXPECT_FALSE(grid->column(hidden)->visible) << hidden;
  EXPECT_TRUE(grid->column("grdSocietaWEB1")->readOnly);

  // Row 1 is Fitomed (by name): its bare "www." address opens as https.
  const QModelIndex web = grid->model()->indexOfRow(
      1, DataGridModel::modelColumn(grid->data().columns().indexOf("grdSocietaWEB1")));
  // The click needs a rectangle inside the viewport. WEB1 is the last visible column and may lie
  // beyond the right edge until scrolled to.
  grid->view()->scrollTo(web);
  QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {},
                    grid->view()->visualRect(web).center());
  EXPECT_EQ(frame.opened, QStringList{"https://www.fitomed.example"});
}

TEST(FrameServicePages, CreditsPageShowsTheInstallationsValues) {
  // start() is not called: the credits must be complete without a connection.
  Frame frame(kConnected);
  QWidget *credits = frame.window->findChild<QWidget *>("tsVEKby");
  ASSERT_NE(credits, nullptr);
  QStringList captions;
  // Labels ending in a colon are the captions, the rest are values. The expected list follows the
  // order in which findChildren returns them.
  for (QLabel *label : credits->findChildren<QLabel *>())
    if (label->text().endsWith(':')) captions << label->text();
  EXPECT_EQ(captions, (QStringList{"Produttore e distributore:", "Sviluppo Software:", "Ideato da:",
                                   "Sviluppato da:", "In redazione:"}));
  auto *producer = credits->findChild<QLabel *>("lbCreditiProduttore");
  ASSERT_NE(producer, nullptr);
  EXPECT_TRUE(producer->text().contains("<a href=\"https://www.vek-editore.it\">"));
  // Emits the signal a click on the link would send, which avoids locating the link inside the
  // rich text. A mail address must go through the same opener as a page.
  emit producer->linkActivated("mailto:redazione@vek-editore.it");
  EXPECT_EQ(frame.opened, QStringList{"mailto:redazione@vek-editore.it"});
}

TEST(FrameServicePages, TheProductPageOpensTheLabelAndTheCatalogueOfTheCurrentProduct) {
  Frame frame(kConnected);
  QTemporaryDir archive;
  archivetest::WriteFile(archive.filePath("etichette/12345.pdf"), archivetest::MinimalPdf("12345"),
                         archivetest::Utc(2026, 3, 2));
  frame.start();
  OptionsPage *options = frame.window->Options;
  options->rgArchiviConsulta->setItemIndex(1);
  options->edPathArchivi->setText(archive.path());
  auto *label = frame.window->findChild<QAction *>("actEtichettaPr");
  auto *catalogue = frame.window->findChild<QAction *>("actCatalogoPr");
  ASSERT_TRUE(label && catalogue);
  EXPECT_EQ(label->text(), "Etichetta");
  EXPECT_EQ(catalogue->text(), "Catalogo e SDS");

  // Cleared so that the size checked below counts this message alone. No product has been opened
  // yet, so the action must warn instead of opening a file.
  frame.shown.clear();
  label->trigger();
  ASSERT_EQ(frame.shown.size(), 1u);
  EXPECT_EQ(frame.shown[0].text, "Nessun Prodotto selezionato.");

  frame.shown.clear();
  // A product off sale keeps its label but has no catalogue sheet. The product is opened after the
  // update so that the page works on the changed row.
  AddRows(frame, {"update PRODOTTI set IN_VENDITA = 0 where COD_PRODOTTO = 'P1'"});
  frame.window->OpenProductByRegistration("12345");
  label->trigger();
  EXPECT_EQ(frame.opened, QStringList{archive.filePath("etichette/12345.pdf")});
  catalogue->trigger();
  // The list was cleared before both actions, so one message also means that opening the label
  // showed none.
  ASSERT_EQ(frame.shown.size(), 1u);
  EXPECT_EQ(frame.shown[0].text, "Il prodotto non risulta a catalogo. Scheda non disponibile.");

  // Back on sale and tied to a distributor, the product has a sheet: its address is the last value
  // of the AZIENDE_PER_PRODOTTO row. Opening the product again picks up the new data.
  AddRows(frame, {"update PRODOTTI set IN_VENDITA = 1 where COD_PRODOTTO = 'P1'",
                  "insert into AZIENDE (COD_AZIENDA, RAGIONE_SOCIALE, FLAG_DIST) values "
                  "('6789', 'Agrovalle Protezione', 1)",
                  "insert into AZIENDE_PER_PRODOTTO values ('P1', '6789', "
                  "'https://agrovalle.example/sds-verderame.pdf')"});
  frame.window->OpenProductByRegistration("12345");
  catalogue->trigger();
  EXPECT_EQ(frame.opened.last(), "https://agrovalle.example/sds-verderame.pdf");
}
