// The shared lookups over the demo archive that the setup tool restores
// beside the programs.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "Common/VEKUtils.h"
#include "data/TDM.h"
#include "data/TDmVek.h"
#include "data/tdm_ArchiveFixture.h"

TEST(DemoArchive, LookupsAndNameListsLoadWithDecodedNames) {
  const QString folder = vektest::binDir();
  // The demo archive is optional, so a build folder without it skips the test instead of failing
  // it.
  if (!QFileInfo::exists(folder + "/rodavu.db"))
    GTEST_SKIP() << "no demo archive in " << folder.toStdString();
  tdmtest::UseDemoInstallation();
  QTemporaryDir settings;
  TDM dm(settings.filePath("vekclient.ini"), vektest::uniqueConnectionName("demo"));
  dm.ProgramFolder = folder;
  QStringList warnings;
  // Set before connecting, so that warnings raised while the lookups open are caught as well.
  dm.onWarning = [&](const QString &text) { warnings << text; };
  ASSERT_NO_THROW(dm.ConnectAndOpen());
  ASSERT_NO_THROW(dm.RebuildLookupLists(0));
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(", ").toStdString();

  for (const char *name : {"ProdVegeLmr", "ProdVegeColt", "Tipologie", "Aziende", "qAvversita",
                           "qColtureDisc", "qRegioni", "qLkFertMatp"}) {
    EXPECT_TRUE(dm.Lookup(name).isOpen()) << name;
    EXPECT_FALSE(dm.Lookup(name).isEmpty()) << name;
  }
  for (const auto &[table, field] :
       {std::pair{&dm.kPrincAtt, "DecodificaD"}, std::pair{&dm.kProdotti, "NomeCommercialeD"}}) {
    // With fewer than two names the order check below would compare nothing.
    ASSERT_GT(table->recordCount(), 1) << field;
    QString previous;
    for (int r = 0; r < table->recordCount(); ++r) {
      const QString name = table->recordValue(r, field).toString();
      EXPECT_FALSE(IsBlank(name)) << field << " row " << r;
      // Readable names: letters, digits and the usual punctuation.
      EXPECT_TRUE(name.at(0).isLetterOrNumber()) << name.toStdString();
      // Names must ascend regardless of case, and equal neighbours are allowed. The first round
      // compares with an empty text, which sorts before any name.
      EXPECT_LE(previous.compare(name, Qt::CaseInsensitive), 0)
          << previous.toStdString() << " / " << name.toStdString();
      previous = name;
    }
  }
  TDmVek dmVek(dm.ConnectionName());
  // The archive has no such parameter, so the default comes back.
  EXPECT_EQ(dmVek.GetParametro("NON_ESISTE", "x"), "x");
  // Reads the date from the opened archive, so it must come after ConnectAndOpen().
  EXPECT_TRUE(dm.ArchiveDate().isValid());
}
