// The demo archive written by the build: every table filled, stored names
// readable with the installation's alphabet, the special cases present and
// the join columns indexed.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include "Common/InstallConfig.h"
#include "Common/TextCodec.h"
#include "support/TestSupport.h"

namespace {

class DemoArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString path = vektest::binDir() + QStringLiteral("/rodavu.bak");
    ASSERT_TRUE(QFile::exists(path)) << "build the target vek_demo_archive first";
    name_ = vektest::uniqueConnectionName(QStringLiteral("demo"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
  }
  void TearDown() override {
    QSqlDatabase::database(name_).close();
    QSqlDatabase::removeDatabase(name_);
  }
  QVariant scalar(const QString &sql) {
    QSqlQuery q(QSqlDatabase::database(name_));
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
  }
  QString name_;
};

QStringList schemaTables() {
  QFile file(vektest::sourceDir() + QStringLiteral("/db/schema.sql"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  static const QRegularExpression table(QStringLiteral("CREATE TABLE (\\w+)"));
  QStringList names;
  auto it = table.globalMatch(QString::fromUtf8(file.readAll()));
  while (it.hasNext()) names << it.next().captured(1);
  return names;
}

TEST_F(DemoArchiveTest, EveryTableOfTheSchemaHasRows) {
  const QStringList tables = schemaTables();
  ASSERT_GE(tables.size(), 80);
  for (const QString &table : tables)
    EXPECT_GT(scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 0)
        << table.toStdString();
}

TEST_F(DemoArchiveTest, StoredNamesDecodeWithTheInstallationAlphabet) {
  const InstallConfig config =
      InstallConfig::load(vektest::binDir() + QStringLiteral("/vekinstall.conf"));
  const QString alphabet = config.codecAlphabet;
  const QString stored =
      scalar(QStringLiteral("select DECODIFICA from PRINCIPI_ATTIVI where CODICE = 'SA0001'"))
          .toString();
  EXPECT_NE(stored, QStringLiteral("Azoxystrobin"));
  EXPECT_EQ(DecodeText(stored, alphabet), QStringLiteral("Azoxystrobin"));
  EXPECT_EQ(DecodeText(scalar(QStringLiteral("select NOME_COMMERCIALE from PRODOTTI where "
                                             "COD_PRODOTTO = '10002'"))
                           .toString(),
                       alphabet),
            QStringLiteral("Tiamix 25 WG"));
  // The download server's host is stored encoded too.
  EXPECT_EQ(DecodeText(scalar(QStringLiteral("select VALORE from PARAMETRI where PARAMETRO = "
                                             "'F001'"))
                           .toString(),
                       alphabet),
            QUrl(config.archiveServer).host());

  QSqlQuery q(QSqlDatabase::database(name_));
  ASSERT_TRUE(q.exec(QStringLiteral("select COD_PRODOTTO, NOME_COMMERCIALE from PRODOTTI")));
  while (q.next())
    EXPECT_FALSE(DecodeText(q.value(1).toString(), alphabet).trimmed().isEmpty())
        << q.value(0).toString().toStdString();
}

// Rows that the pages need to show their states and colours.
TEST_F(DemoArchiveTest, SpecialCasesArePresent) {
  const struct {
    const char *what;
    const char *sql;
  } cases[] = {
      {"revoked product with stocks",
       "select count(*) from PRODOTTI where COD_PRODOTTO = '10002' and REVOCATO = 1 and SCORTE = "
       "1"},
      {"revoked product without stocks",
       "select count(*) from PRODOTTI where COD_PRODOTTO = '10003' and REVOCATO = 1 and SCORTE = "
       "0"},
      {"registration number 00123", "select count(*) from PRODOTTI where NUM_REG = '00123'"},
      {"running emergency use",
       "select count(*) from PRODOTTI where IN_CORSO = 1 and COD_AUT_STR is not null"},
      {"interval in the open field only", "select count(*) from IMPIEGHI_PR where CARENZA_P = 999"},
      {"interval in greenhouses only", "select count(*) from IMPIEGHI_PR where CARENZA_P = 888"},
      {"no interval in both",
       "select count(*) from IMPIEGHI_PR where CARENZA = 777 and CARENZA_P = 777"},
      {"field and greenhouse days",
       "select count(*) from IMPIEGHI_PR where CARENZA = 21 and CARENZA_P = 14"},
      {"three-substance mixture",
       "select count(*) from (select COD_PR from COMPOSIZIONE group by COD_PR having count(*) = "
       "3)"},
      {"composition without amounts",
       "select count(*) from COMPOSIZIONE where PERCENTUALE is null and GRAMMI_LITRO is null"},
      {"seven pictograms",
       "select count(*) from (select COD_PRODOTTO from PITTOGRAMMI_PER_PRODOTTO group by "
       "COD_PRODOTTO having count(*) = 7)"},
      {"expired dose",
       "select count(*) from DOSI where SCADENZA_DOSI < '2026-12-01' and EX_IS is not null"},
      {"dose of a member adversity",
       "select count(*) from DOSI d join AVVERSITA_PER_AVVERSITA aa on aa.COD_AVV_DETT = "
       "d.COD_AVVERSITA"},
      {"every use type", "select count(distinct TIPO_IMP) - 4 from IMPIEGHI_PR"},
      {"future residue limit",
       "select count(*) from LMR where LMR_FUTURO > 0 and DATA_FUTURO is not null"},
      {"limit at the limit of determination", "select count(*) from LMR where DET_ANA = 1"},
      {"inactive region", "select count(*) from REGIONI where ATTIVA = 0"},
      {"rule of Lombardia alone",
       "select count(*) from DISCIPLINARI where NOTE like '%solo in Lombardia%'"},
      {"rule crop differing from the archive crop",
       "select count(*) from COLTURE_DISC where DIVERSA = 1"},
      {"notice", "select count(*) from INFORMAZIONI where AVVISO = 1"},
      {"page title", "select count(*) from PARAMETRI where PARAMETRO = 'DESC_PG_PR'"},
      {"fertiliser outside the national register",
       "select count(*) from FERT_PROD where NUM_REG = '9999'"},
      {"type node of the Normativa tree",
       "select count(*) from FERT_TIPO t join FERT_CLASSIFICAZIONE c on "
       "c.ID_FERT_CLASSIFICAZIONE = t.ID_FERT_CLASSIFICAZIONE where c.VISIBILE = 1"},
      {"pictogram picture", "select count(*) from PITTOGRAMMI where length(IMMAGINE) > 100"},
  };
  for (const auto &c : cases) EXPECT_GT(scalar(QString::fromLatin1(c.sql)).toInt(), 0) << c.what;
}

// The treatment assistant's crop, the wine grapes (and the group "Uve"
// above them), has label doses with every part of the "Vincoli" text.
TEST_F(DemoArchiveTest, TheVineHasLabelDosesWithEveryLimitOfTheAssistant) {
  const QString vine =
      "select count(*) from DOSI d join PRODOTTI p on p.COD_PRODOTTO = d.COD_PRODOTTO "
      "where d.ID_PV in (select ID_PV from PRODOTTI_VEGETALI where CODICE in ('0151020', "
      "'0151000')) and ";
  const std::pair<const char *, const char *> cases[] = {
      {"both maximum doses", "d.DOSE_MAX > 0 and d.DOSE_MAX_2 > 0"},
      {"treatments a cycle", "d.NUM_MAX_INT > 0 and d.RIF_MAX_TRATT = 'C'"},
      {"treatments a year", "d.NUM_MAX_INT > 0 and d.RIF_MAX_TRATT = 'A'"},
      {"treatments a season", "d.NUM_MAX_INT > 0 and d.RIF_MAX_TRATT = 'S'"},
      {"treatments in two years", "d.NUM_MAX_INT > 0 and d.RIF_MAX_TRATT = 'D'"},
      {"treatments in three years", "d.NUM_MAX_INT > 0 and d.RIF_MAX_TRATT = 'T'"},
      {"interval with an upper bound", "d.INTERV_TRATT > 0 and d.INTERV_TRATT_MAX > 0"},
      {"interval alone", "d.INTERV_TRATT > 0 and d.INTERV_TRATT_MAX is null"},
      {"maximum quantity", "d.QTA_MAX > 0"},
      {"dose expiry", "d.SCADENZA_DOSI > '2026-12-01'"},
      {"emergency authorisation", "d.AUT_EMERGENZA = 1"},
      {"organic product", "p.BIO = 1"},
      {"product not organic", "p.BIO = 0"},
      {"safety distances", "p.BUFFERZONE = 1"},
      {"two records of one product on one adversity",
       "exists (select 1 from DOSI d2 where d2.COD_PRODOTTO = d.COD_PRODOTTO and d2.ID_PV = "
       "d.ID_PV and d2.COD_AVVERSITA = d.COD_AVVERSITA and d2.ID_DOSE <> d.ID_DOSE)"},
  };
  for (const auto &[what, condition] : cases)
    EXPECT_GT(scalar(vine + QString::fromLatin1(condition)).toInt(), 0) << what;
}

// Percentages of the compositions lie within 0-100, each product's in all
// too (a mineral at 90 % once came out at 105.5 %).
TEST_F(DemoArchiveTest, CompositionPercentagesStayWithinTheWhole) {
  EXPECT_EQ(scalar("select count(*) from COMPOSIZIONE where PERCENTUALE < 0 or PERCENTUALE > 100")
                .toInt(),
            0);
  EXPECT_EQ(scalar("select count(*) from (select COD_PR from COMPOSIZIONE group by COD_PR having "
                   "sum(PERCENTUALE) > 100.000001)")
                .toInt(),
            0);
  // The mineral is still among the compositions.
  EXPECT_GT(scalar("select count(*) from COMPOSIZIONE where COD_PA = 'SA0068'").toInt(), 0);
}

TEST_F(DemoArchiveTest, JoinColumnsAreIndexed) {
  // (table, column): the column leads an index or the primary key.
  const char *const columns[][2] = {
      {"PRODOTTI_VEGETALI", "ID_PADRE"},
      {"IMPIEGHI_PR", "COD_PRODOTTO"},
      {"IMPIEGHI_PR", "ID_PV"},
      {"IMPIEGHI_PA", "CODICE_PA"},
      {"IMPIEGHI_PA", "ID_PV"},
      {"DOSI", "COD_PRODOTTO"},
      {"DOSI", "ID_PV"},
      {"DOSI", "COD_AVVERSITA"},
      {"COMPOSIZIONE", "COD_PR"},
      {"COMPOSIZIONE", "COD_PA"},
      {"LMR", "CODICE_PA"},
      {"LMR", "ID_PV"},
      {"DISCIPLINARI", "COD_REGIONE"},
      {"DISCIPLINARI", "COD_COLT_DISC"},
      {"DISCIPLINARI", "CODICE_PA1"},
      {"AVVERSITA_PER_COLTURA", "ID_PV"},
      {"MOA_PER_PRINC_ATT", "COD_PA"},
      {"TIPI_PER_PR", "COD_TIPO"},
      {"FERT_PROD", "ID_FERT_TIPO"},
      {"FERT_CLASSIFICAZIONE", "ID_PADRE2"},
      {"FERT_TIT_PER_PROD", "ID_FERT_TIT_RAGGR1"},
  };
  for (const auto &c : columns) {
    const QString table = QString::fromLatin1(c[0]);
    const QString column = QString::fromLatin1(c[1]);
    const int leading = scalar(QStringLiteral("select count(*) from pragma_index_list('%1') l "
                                              "where (select name from pragma_index_info(l.name) "
                                              "where seqno = 0) = '%2'")
                                   .arg(table, column))
                            .toInt();
    const int key = scalar(QStringLiteral("select count(*) from pragma_table_info('%1') where "
                                          "name = '%2' and pk = 1 and type = 'INTEGER'")
                               .arg(table, column))
                        .toInt();
    EXPECT_GT(leading + key, 0) << c[0] << "." << c[1];
  }
}

}  // namespace
