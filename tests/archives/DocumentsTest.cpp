// Where labels and catalogues open from, online and offline.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Common/InstallConfig.h"
#include "FtpTestServer.h"
#include "archives/ArchiveFolders.h"
#include "archives/CatalogueDocuments.h"
#include "archives/LabelDocuments.h"

using archivetest::MinimalPdf;
using archivetest::Utc;
using archivetest::WriteFile;

namespace {

const QString kSite = QStringLiteral("https://editore.example/");

DocumentSource online(int tipoEtic) {
  return {0, tipoEtic, QStringLiteral("/non/usata/"), kSite};
}

DocumentSource offline(const QString &folder) {
  return {1, 0, folder, kSite};
}

}  // namespace

TEST(ArchiveFolders, OneSpellingForTheDownloadAndTheOpeners) {
  EXPECT_EQ(DefaultArchiveRoot(), QDir::homePath() + "/VEKData/");
  EXPECT_EQ(LocalArchiveFolder("/home/anna/VEKData", LabelsFolderName()),
            "/home/anna/VEKData/etichette/");
  EXPECT_EQ(LocalArchiveFolder("  ", CataloguesFolderName()), DefaultArchiveRoot() + "cataloghi/");
  const QStringList local = {ArchiveDownloads()[0].localFolderName,
                             ArchiveDownloads()[1].localFolderName,
                             ArchiveDownloads()[2].localFolderName};
  EXPECT_EQ(local,
            (QStringList{CataloguesFolderName(), RuleDocumentsFolderName(), LabelsFolderName()}));
  EXPECT_EQ(ArchiveDownloads()[2].remoteFolder, "/vek-archivi/etichette1/");
}

TEST(LabelDocuments, NumbersAreFiveDigitsAndNothingElseReachesAPath) {
  // A number that is not a registration number names no label.
  const std::pair<const char *, const char *> numbers[] = {
      {"123", "00123"}, {" 12345 ", "12345"}, {"123456", "123456"}, {"abc", ""},
      {"", ""},         {"  ", ""},           {"-7", ""},           {"0", ""},
      {"12A/B", ""}};
  for (const auto &[numReg, number] : numbers) EXPECT_EQ(LabelNumber(numReg), number) << numReg;
  for (const char *bad : {"", "12a45", "../1", "1 2"}) {
    EXPECT_TRUE(ResolveLabel(bad, offline("/non/esiste")).target.isEmpty()) << bad;
    EXPECT_FALSE(IsLabelNumber(bad)) << bad;
    EXPECT_EQ(ResolveLabel(bad, online(1)).warning, "Etichetta non disponibile.") << bad;
    EXPECT_TRUE(ResolveLabel(bad, online(1)).target.isEmpty()) << bad;
  }
}

TEST(LabelDocuments, OfflineTheLocalFileOnlineTheLatestOrTheChoice) {
  QTemporaryDir root;
  WriteFile(root.filePath("etichette/12345.pdf"), MinimalPdf("12345"), Utc(2026, 3, 1));
  // A folder spelt otherwise is not the labels folder.
  WriteFile(root.filePath("Etichette/23456.pdf"), MinimalPdf("23456"), Utc(2026, 3, 1));

  const LabelRequest present = ResolveLabel("12345", offline(root.path()));
  EXPECT_EQ(present.target, root.filePath("etichette/12345.pdf"));
  EXPECT_TRUE(present.warning.isEmpty());
  EXPECT_EQ(ResolveLabel("23456", offline(root.path())).warning, "Etichetta non disponibile.");
  EXPECT_TRUE(ResolveLabel("23456", offline(root.path())).target.isEmpty());

  const LabelRequest latest = ResolveLabel("12345", online(1));
  EXPECT_EQ(latest.target, "https://editore.example/vek-archivi/etichette1/12345.pdf");
  EXPECT_FALSE(latest.chooseEdition);
  const LabelRequest history = ResolveLabel("12345", online(0));
  EXPECT_TRUE(history.chooseEdition);
  EXPECT_TRUE(history.target.isEmpty());
  EXPECT_EQ(LabelEditionAddress("12345 (2).pdf", kSite),
            "https://editore.example/vek-archivi/etichette/12345%20(2).pdf");
}

TEST(LabelDocuments, EditionsOfOneNumberWithTheLatestLast) {
  // 123456 is another product's label, beside 12345's editions: as a
  // number it sorts after them and would pass for the latest.
  const QStringList names = {"12345(10).pdf", "12345(9).PDF", "12345.pdf",    "123456.pdf",
                             "123456(1).pdf", "23456(1).pdf", "12345(2).pdf", "x12345(3).pdf",
                             "12345(1).pdf",  "1234(5).pdf"};
  EXPECT_EQ(
      LabelEditions(names, "12345"),
      (QStringList{"12345(1).pdf", "12345(2).pdf", "12345(9).PDF", "12345(10).pdf", "12345.pdf"}));
  EXPECT_EQ(LabelEditions(names, "123456"), (QStringList{"123456(1).pdf", "123456.pdf"}));
  EXPECT_TRUE(LabelEditions(names, "99999").isEmpty());
  EXPECT_TRUE(LabelEditions(names, "").isEmpty());
  // The number ends at the end of the name, a blank, "(" or ".".
  const std::pair<const char *, bool> editions[] = {
      {"12345", true},       {"12345.pdf", true},   {"12345 (2).pdf", true}, {"12345(2).pdf", true},
      {"123456.pdf", false}, {"12345a.pdf", false}, {"12345_2.pdf", false},  {"1234.pdf", false}};
  for (const auto &[name, edition] : editions)
    EXPECT_EQ(IsEditionOf(name, "12345"), edition) << name;
}

TEST(CatalogueDocuments, StatementsOfTheChooser) {
  EXPECT_EQ(ProductCatalogueStatement("P'1").join('\n'),
            "select\n  ap.COD_AZIENDA\n  , ap.COD_PRODOTTO\n  , ap.URL_CATALOGO\n"
            "  , a.RAGIONE_SOCIALE\nfrom\n  AZIENDE_PER_PRODOTTO ap\n  join AZIENDE a on\n"
            "    ap.COD_AZIENDA = a.COD_AZIENDA\nwhere ap.COD_PRODOTTO = 'P''1'\n"
            "order by a.RAGIONE_SOCIALE ");
  EXPECT_EQ(FertiliserCatalogueStatement(42).join('\n'),
            "select\n  cast(fp.ID_FERT_FABB as char(8)) as COD_AZIENDA\n"
            "  , cast(fp.ID_FERT_PROD as char(8)) as COD_PRODOTTO\n  , fp.URL_CATALOGO\n"
            "  , ff.RAG_SOC as RAGIONE_SOCIALE\nfrom\n  FERT_PROD_PER_DIST fp\n"
            "  join FERT_FABB ff on\n    ff.ID_FERT_FABB = fp.ID_FERT_FABB\n"
            "where fp.ID_FERT_PROD = 42\norder by ff.RAG_SOC ");
}

TEST(CatalogueDocuments, TheRowsAddressElseTheFileOnlineOrOffline) {
  InstallConfig::load(vektest::sourceDir() + "/config/vekinstall.conf").apply();
  QTemporaryDir root;
  // Product 12345 of company 6789 is file 507236891 with the demo digits.
  WriteFile(root.filePath("cataloghi/507236891.mht"), "mht", Utc(2026, 3, 1));
  const CatalogueRow row{"6789", "12345", "", "Agrovalle"};
  CatalogueRow withAddress = row;
  withAddress.address = " https://agrovalle.example/catalogo.pdf ";
  CatalogueRow unsafeAddress = row;
  unsafeAddress.address = "file:///etc/passwd";
  const CatalogueRow noName{"AB", "12345", "", "Lettere"};
  const struct {
    const char *name;
    CatalogueRow row;
    DocumentSource source;
    QString target;
    QString warning;
  } cases[] = {
      {"own address", withAddress, offline(root.path()), "https://agrovalle.example/catalogo.pdf",
       ""},
      {"online file", row, online(0), "https://editore.example/vek-archivi/cataloghi/507236891.pdf",
       ""},
      {"offline, only .mht", row, offline(root.path()), root.filePath("cataloghi/507236891.mht"),
       ""},
      {"offline, missing", CatalogueRow{"6789", "54321", "", "x"}, offline(root.path()), "",
       "Catalogo non disponibile."},
      {"address that is not a web page", unsafeAddress, online(0), "", "Catalogo non disponibile."},
      {"codes without a file name", noName, online(0), "", "Catalogo non disponibile."},
  };
  for (const auto &c : cases) {
    const DocumentTarget document = CatalogueTarget(c.row, c.source);
    EXPECT_EQ(document.target, c.target) << c.name;
    EXPECT_EQ(document.warning, c.warning) << c.name;
  }
  // A .pdf wins over a .mht of the same name.
  WriteFile(root.filePath("cataloghi/507236891.pdf"), MinimalPdf("catalogo"), Utc(2026, 3, 1));
  EXPECT_EQ(CatalogueTarget(row, offline(root.path())).target,
            root.filePath("cataloghi/507236891.pdf"));
}

TEST(DocumentSource, OnlyWebAddressesGoToTheShell) {
  const std::pair<const char *, const char *> cases[] = {
      {"https://www.agrovalle.example", "https://www.agrovalle.example"},
      {" http://fitomed.example/a b ", "http://fitomed.example/a%20b"},
      {"www.fitomed.example", "https://www.fitomed.example"},
      {"file:///etc/passwd", ""},
      {"--help", ""},
      {"javascript:alert(1)", ""},
      {"", ""}};
  for (const auto &[text, address] : cases) EXPECT_EQ(WebAddressToOpen(text), address) << text;
}
