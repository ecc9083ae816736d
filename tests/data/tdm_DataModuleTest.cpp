/*
 * Checks the data module and its companion TDmVek against a small archive of known rows, built
 * anew for each test of the fixture. The fixture installs the demo codec, builds the archive, and
 * then makes modules that read a settings file written just before and open the archive on a
 * connection of their own. Warnings raised by a module are collected in the fixture, so a test can
 * tell a reported problem from a silent one. The expected lists follow from the sample rows, so a
 * change to those rows must be carried through to the tests. The period texts are checked without
 * any archive.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>

#include "Common/VekError.h"
#include "data/TDM.h"
#include "data/TDmVek.h"
#include "data/tdm_ArchiveFixture.h"

using tdmtest::Stored;

namespace {

// Two substances (one revoked) and four products: on sale, revoked, not on
// sale, and one whose stored name decodes to nothing.
QStringList sampleRows() {
  // The fixture joins these entries with semicolons, so none ends in one. P4 gets a raw character
  // instead of a Stored() text, which gives it a name that decodes to nothing. PA3 has SCHEDA 0
  // and is expected in none of the substance lists. Molise is the inactive region, and VUOTO is a
  // parameter holding just two blanks.
  return {
      "insert into PRINCIPI_ATTIVI (CODICE, DECODIFICA, SCHEDA, REVOCATO) values "
      "('PA1', " +
          Stored("Rame solfato") + ", 1, 0), ('PA2', " + Stored("Acefato") +
          ", 1, 1),"
          " ('PA3', " +
          Stored("Zolfo") + ", 0, 0)",
      "insert into PRODOTTI (COD_PRODOTTO, NOME_COMMERCIALE, REVOCATO, IN_VENDITA) values "
      "('P1', " +
          Stored("Verderame") + ", 0, 1), ('P2', " + Stored("Antico") +
          ", 1, 1), "
          "('P3', " +
          Stored("Bordolese") + ", 0, 0), ('P4', '" + QString(QChar(250)) + "', 0, 1)",
      "insert into PITTOGRAMMI_PER_PRODOTTO values ('P1', 'GHS02'), ('P1', 'GHS07'), "
      "('P3', 'GHS09')",
      "insert into FRASI_H values ('F1', 'H302', 'Nocivo se ingerito'), "
      "('F2', 'H410', 'Molto tossico')",
      "insert into FRASI_H_PER_PRODOTTO values ('P1', 'F2')",
      "insert into REGIONI (COD_REGIONE, DECODIFICA, ATTIVA, LINK_PDF) values "
      "('VEN', 'Veneto', 1, 'ven.pdf'), ('ABR', 'Abruzzo', 1, 'abr.pdf'), "
      "('MOL', 'Molise', 0, 'mol.pdf')",
      "insert into PARAMETRI values ('DESC_PG_PR', 'S', 'Prodotti fitosanitari'), "
      "('VUOTO', 'S', '  ')",
  };
}

// Gives each test its own archive and settings folder. The module is not made here, because the
// tests differ in the settings text they start from.
class DataModule : public ::testing::Test {
 protected:
  // The codec comes first: sampleRows() encodes its names with it, and the module later decodes
  // them with the same alphabet.
  void SetUp() override {
    tdmtest::UseDemoInstallation();
    archive = std::make_unique<tdmtest::ArchiveFixture>(sampleRows());
    ASSERT_TRUE(archive->error().isEmpty()) << archive->error().toStdString();
    ASSERT_TRUE(settingsDir.isValid());
  }

  // A data module over the sample archive, with the settings text given.
  std::unique_ptr<TDM> makeModule(const QString &settingsText = QString()) {
    // The same file is rewritten on each call, so a second module in one test sees only its own
    // settings. It is closed before the module is made, so that the text is on disk by then.
    const QString path = settingsDir.filePath("vekclient.ini");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(settingsText.toUtf8());
    file.close();
    // Each module opens its own connection to the archive, read-only, as
    // the client does.
    auto dm = std::make_unique<TDM>(path, vektest::uniqueConnectionName("tdm"));
    ConnectionTarget target;
    target.databaseFile = archive->path();
    dm->dbMain.open(target);
    // The callback points into the fixture, so a module must not outlive it; the tests keep theirs
    // in local variables.
    dm->onWarning = [this](const QString &text) { warnings << text; };
    return dm;
  }

  // Values come back as texts in record order, so a comparison checks the sorting as well, and a
  // tick reads as "true" or "false".
  static QStringList column(const MemTable &table, const QString &field) {
    QStringList values;
    for (int r = 0; r < table.recordCount(); ++r) values << table.recordValue(r, field).toString();
    return values;
  }

  // Held by pointer because the archive can be built only in SetUp, after the codec is in place.
  std::unique_ptr<tdmtest::ArchiveFixture> archive;
  QTemporaryDir settingsDir;
  QStringList warnings;
};

}  // namespace

// Cloud and VEKPC are on for 1 and off for 2, so they are not read as "anything but zero". Without
// settings both are off, the server type is 0 and the name is empty.
TEST_F(DataModule, ServerSettingsAndDefaults) {
  auto plain = makeModule();
  EXPECT_EQ(plain->TipoServer, 0);
  EXPECT_TRUE(plain->NomeServer.isEmpty());
  EXPECT_FALSE(plain->Cloud);
  EXPECT_FALSE(plain->VekPc);
  auto set = makeModule("[Server]\nTipoServer=1\nNomeServer=PC01\\RODAVU\nCloud=1\nVEKPC=1\n");
  EXPECT_EQ(set->TipoServer, 1);
  EXPECT_EQ(set->NomeServer, "PC01\\RODAVU");
  EXPECT_TRUE(set->Cloud);
  EXPECT_TRUE(set->VekPc);
  auto two = makeModule("[Server]\nCloud=2\nVEKPC=2\n");
  EXPECT_FALSE(two->Cloud);
  EXPECT_FALSE(two->VekPc);
}

TEST_F(DataModule, ConsultationModesFilterTheListsAndNeverAccumulate) {
  auto dm = makeModule();
  struct Case {
    int mode;
    QStringList substances;
    QStringList products;
  };
  // The modes go up and come back down on one module, so a filter left over from mode 2 would show
  // in the mode 1 that follows. The empty product name is P4, which sorts first.
  const Case cases[] = {
      {0, {"Acefato", "Rame solfato"}, {"", "Antico", "Bordolese", "Verderame"}},
      {1, {"Rame solfato"}, {"", "Bordolese", "Verderame"}},
      {2, {"Rame solfato"}, {"", "Verderame"}},
      {1, {"Rame solfato"}, {"", "Bordolese", "Verderame"}},
      {0, {"Acefato", "Rame solfato"}, {"", "Antico", "Bordolese", "Verderame"}},
  };
  for (const Case &c : cases) {
    // Without this the P4 warning of earlier rounds would pile up and the comparison with a single
    // entry would fail.
    warnings.clear();
    dm->RebuildLookupLists(c.mode);
    EXPECT_EQ(column(dm->kPrincAtt, "DecodificaD"), c.substances) << c.mode;
    EXPECT_EQ(column(dm->kProdotti, "NomeCommercialeD"), c.products) << c.mode;
    // Modes 1 and 2 each add one line to the base statements, and mode 2 adds another to the
    // products: base + 0, + 1 and + 2 lines for modes 0, 1 and 2.
    const int added = c.mode == 0 ? 0 : 1;
    EXPECT_EQ(dm->qPrincAtt.sql().size(), dm->BasePrincAtt().size() + added);
    EXPECT_EQ(dm->qProdotti.sql().size(), dm->BaseProdotti().size() + added + (c.mode == 2));
    // The product whose name decodes to nothing is reported by its code.
    EXPECT_EQ(warnings, QStringList{"P4"}) << c.mode;
    if (c.mode == 2) EXPECT_EQ(dm->qProdotti.sql().last(), "and IN_VENDITA = 1");
  }
  EXPECT_EQ(dm->kPrincAtt.fieldNames(),
            (QStringList{"CODICE", "DecodificaD", "SCHEDA", "REVOCATO"}));
  EXPECT_EQ(dm->kPrincAtt.fieldByName("DecodificaD")->displayLabel(), "Sostanza Attiva");
  // The list is a copy in memory, so the query behind it is closed once the list is filled.
  EXPECT_FALSE(dm->qPrincAtt.isOpen());
}

// The code lists must be loaded before a product is asked for. P1 is linked to phrase F2 alone, so
// the answer is the code H410 and not the key F2; blanks around a product code are ignored.
TEST_F(DataModule, PictogramsAndHazardPhrasesOfAProduct) {
  auto dm = makeModule();
  dm->LoadProductCodeLists();
  EXPECT_EQ(dm->ProductPictograms("P1"), "GHS02,GHS07");
  EXPECT_EQ(dm->ProductPictograms(" P3 "), "GHS09");
  EXPECT_EQ(dm->ProductPictograms("P2"), "");
  EXPECT_EQ(dm->ProductPictograms("  "), "");
  EXPECT_EQ(dm->ProductHPhrases("P1"), "H410");
  EXPECT_EQ(dm->kFrasiH.recordCount(), 1);
  // Loading again replaces, it does not add.
  dm->LoadProductCodeLists();
  EXPECT_EQ(dm->kPittogrammi.recordCount(), 3);
}

// The key is bound as a value, so the one with quotes is compared as plain text and matches no
// region. A missing row, an empty key and an unknown column all give an empty text, without a
// warning.
TEST_F(DataModule, LookupValueBindsTheKeyAndSwallowsErrors) {
  auto dm = makeModule();
  EXPECT_EQ(dm->LookupValue("REGIONI", "COD_REGIONE", "VEN", "DECODIFICA"), "Veneto");
  EXPECT_EQ(dm->LookupValue("REGIONI", "COD_REGIONE", "XX", "DECODIFICA"), "");
  EXPECT_EQ(dm->LookupValue("REGIONI", "COD_REGIONE", "", "DECODIFICA"), "");
  EXPECT_EQ(dm->LookupValue("REGIONI", "COD_REGIONE", "VEN' or '1'='1", "DECODIFICA"), "");
  EXPECT_EQ(dm->LookupValue("REGIONI", "NO_COLUMN", "VEN", "DECODIFICA"), "");
  EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(DataModule, RegionListsTickOnlyAnActiveDefaultRegion) {
  struct Case {
    QString discDef;
    QStringList ticked;
  };
  // Each pair of ticks is for Abruzzo and Veneto, in that order. Molise exists but is inactive, so
  // as the default it is neither listed nor replaced by another region.
  const Case cases[] = {{"VEN", {"false", "true"}},
                        {" VEN ", {"false", "true"}},
                        {"MOL", {"false", "false"}},
                        {"", {"false", "false"}}};
  for (const Case &c : cases) {
    auto dm = makeModule("[Opzioni]\nDiscDef=" + c.discDef + "\n");
    dm->BuildRegionLists();
    EXPECT_EQ(column(dm->kRegioni, "DECODIFICA"), (QStringList{"Abruzzo", "Veneto"}));
    EXPECT_EQ(column(dm->kRegioni, "Sel"), c.ticked) << c.discDef.toStdString();
    EXPECT_EQ(column(dm->kRegioniAtt, "Sel"), c.ticked) << c.discDef.toStdString();
    EXPECT_EQ(column(dm->kRegioniAtt, "LINK_PDF"), (QStringList{"abr.pdf", "ven.pdf"}));
  }
}

TEST_F(DataModule, ARegionTickIsPostedShortlyAfter) {
  auto dm = makeModule();
  dm->BuildRegionLists();
  dm->kRegioni.first();
  dm->kRegioni.edit();
  // Changing the tick starts the timer rather than posting the record at once.
  dm->kRegioni.fieldByName("Sel")->setValue(true);
  EXPECT_TRUE(dm->tmrValidaSelReg.isActive());
  QElapsedTimer waited;
  waited.start();
  // The timer fires only while events are processed, so the loop pumps them; the limit of two
  // seconds keeps a failure from hanging the test.
  while (dm->kRegioni.isEditing() && waited.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(dm->kRegioni.isEditing());
  EXPECT_TRUE(dm->kRegioni.recordValue(0, "Sel").toBool());
}

TEST_F(DataModule, SharedLookupsOpenInOrderAndTakeParameters) {
  auto dm = makeModule();
  dm->OpenSharedLookups();
  EXPECT_TRUE(dm->Lookup("qRegioni").isOpen());
  // This lookup holds all three regions, the inactive one included, unlike the ticked lists with
  // two.
  EXPECT_EQ(dm->Lookup("qRegioni").recordCount(), 3);
  EXPECT_TRUE(dm->Lookup("qLkFertRaggr1").isOpen());
  EXPECT_EQ(dm->Lookup("Tipologie").fieldByName("DECODIFICA")->displayLabel(), "Tipologia");
  // It needs a parameter, so the shared opening leaves it closed until OpenLookup supplies one.
  EXPECT_FALSE(dm->Lookup("qAvvColt").isOpen());
  dm->OpenLookup("qAvvColt", {{"COD_COLT_DISC", "X"}});
  EXPECT_TRUE(dm->Lookup("qAvvColt").isOpen());
  // The statement equals its base even after opening, so the value travels as a parameter and not
  // inside the text.
  EXPECT_EQ(dm->Lookup("qAvvColt").sql(), dm->BaseAvvColt());
  EXPECT_THROW(dm->Lookup("Sconosciuto"), VekError);
}

TEST_F(DataModule, SavingServerSettingsThatCannotBeWrittenKeepsThemInMemory) {
  // An ordinary file takes the place where the settings path needs a folder, so the settings file
  // below it cannot be created.
  QFile blocker(settingsDir.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  TDM dm(settingsDir.filePath("file/vekclient.ini"), "tdmUnwritable");
  EXPECT_FALSE(dm.SaveServerSettings(1, "nomeserver\\RODAVU"));
  EXPECT_EQ(dm.TipoServer, 1);
  EXPECT_EQ(dm.NomeServer, "nomeserver\\RODAVU");
}

TEST_F(DataModule, NamedDisplayStyles) {
  auto dm = makeModule();
  EXPECT_EQ(dm->cxStyleTesto_Rosso.textRgb(), 0xFF0000u);
  EXPECT_EQ(dm->cxStyleTesto_Arancione.textRgb(), 0xFF8000u);
  EXPECT_EQ(dm->cxStyleAnnullato.textRgb(), 0xB9B9B9u);
  EXPECT_TRUE(dm->cxStyleGrass.isBold());
  EXPECT_FALSE(dm->cxStyleTesto_Rosso.isBold());
  EXPECT_EQ(dm->cxStyleGrass.name(), "cxStyleGrass");
}

TEST_F(DataModule, ParametersWithDefaults) {
  auto dm = makeModule();
  // Works on the connection of dm, found by name, so dm has to stay alive and open meanwhile.
  TDmVek dmVek(dm->ConnectionName());
  EXPECT_EQ(dmVek.GetParametro("DESC_PG_PR"), "Prodotti fitosanitari");
  EXPECT_EQ(dmVek.GetParametro("DESC_PG_FE", "La banca dati dei fertilizzanti"),
            "La banca dati dei fertilizzanti");
  // A value of blanks counts as missing, so the default is returned.
  EXPECT_EQ(dmVek.GetParametro("VUOTO", "predefinito"), "predefinito");
  EXPECT_FALSE(dmVek.Param.isOpen());
}

// Codes are case sensitive: "A" has a text and "a" has none. Unknown and empty codes give an empty
// text.
TEST(PeriodCodes, TextsOfTheTreatmentPeriods) {
  const std::vector<std::pair<QString, QString>> cases = {{"A", "Anno"},
                                                          {"C", "Ciclo"},
                                                          {"T", "Taglio"},
                                                          {"S", "Stagione"},
                                                          {"L", "Ciclo lungo"},
                                                          {"N", "Ogni 3 anni"},
                                                          {"B", "Ogni 2 anni"},
                                                          {"a", ""},
                                                          {"", ""},
                                                          {"X", ""}};
  for (const auto &[code, text] : cases)
    EXPECT_EQ(TDmVek::PeriodText(code), text) << code.toStdString();
  EXPECT_EQ(TDmVek::PeriodCodes().size(), 8);
  // The first of the eight entries is blank on both sides of its comma, which leaves seven, as
  // many as the codes above that have a text.
  EXPECT_EQ(TDmVek::PeriodCodes().first(), ", ");
}
