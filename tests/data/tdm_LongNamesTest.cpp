// Names wider than the declared 50 characters of the name lists: the lists
// keep them whole, so the stored form of a picked name finds its row. Two
// names that differ only after the fiftieth character stay two names.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Common/TextCodec.h"
#include "data/TDM.h"
#include "data/tdm_ArchiveFixture.h"

using tdmtest::Stored;

namespace {

// A name of exactly `length` characters that ends in `last`; every such
// name begins with the same fifty characters, the long ones with a blank
// as their 51st (so they sort first).
QString nameOf(int length, QChar last) {
  QString name = QStringLiteral("Fungicida sistemico per vite e pomacee");
  while (name.size() < length - 1) name += QStringLiteral(" ultra");
  name.truncate(length - 1);
  return name + last;
}

TEST(DataModuleNames, NamesWiderThanTheListFieldsAreKeptAndFindTheirRow) {
  tdmtest::UseDemoInstallation();
  const QString productA = nameOf(51, u'A');
  const QString productB = nameOf(51, u'B');
  const QString productLong = nameOf(120, u'Z');
  const QString substance = nameOf(51, u'S');
  const QString substanceLong = nameOf(120, u'T');
  ASSERT_EQ(productA.left(50), productB.left(50));
  tdmtest::ArchiveFixture archive({
      "insert into PRINCIPI_ATTIVI (CODICE, DECODIFICA, SCHEDA) values ('PA1', " +
          Stored(substance) + ", 1), ('PA2', " + Stored(substanceLong) + ", 1)",
      "insert into PRODOTTI (COD_PRODOTTO, NOME_COMMERCIALE) values ('P1', " + Stored(productA) +
          "), ('P2', " + Stored(productB) + "), ('P3', " + Stored(productLong) + ")",
  });
  ASSERT_TRUE(archive.error().isEmpty()) << archive.error().toStdString();
  QTemporaryDir settings;
  TDM dm(settings.filePath("vekclient.ini"), vektest::uniqueConnectionName("names"));
  ConnectionTarget target;
  target.databaseFile = archive.path();
  dm.dbMain.open(target);
  dm.RebuildLookupLists(0);

  struct Case {
    MemTable *list;
    QString nameField, codeField, table, storedColumn, keyColumn;
    QStringList names, codes;
  };
  const Case cases[] = {
      {&dm.kProdotti,
       "NomeCommercialeD",
       "COD_PRODOTTO",
       "PRODOTTI",
       "NOME_COMMERCIALE",
       "COD_PRODOTTO",
       {productLong, productA, productB},
       {"P3", "P1", "P2"}},
      {&dm.kPrincAtt,
       "DecodificaD",
       "CODICE",
       "PRINCIPI_ATTIVI",
       "DECODIFICA",
       "CODICE",
       {substanceLong, substance},
       {"PA2", "PA1"}},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(c.list->recordCount(), c.names.size()) << c.table.toStdString();
    EXPECT_EQ(c.list->fieldByName(c.nameField)->size(), 50);
    for (int r = 0; r < c.list->recordCount(); ++r) {
      const QString picked = c.list->recordValue(r, c.nameField).toString();
      EXPECT_EQ(picked, c.names.at(r));
      EXPECT_EQ(c.list->recordValue(r, c.codeField).toString(), c.codes.at(r));
      // Picking the name compares its stored form with the stored column.
      EXPECT_EQ(dm.LookupValue(c.table, c.storedColumn, EncodeText(picked), c.keyColumn),
                c.codes.at(r))
          << picked.size();
    }
  }
}

}  // namespace
