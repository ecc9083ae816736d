// The public register imported into a copy of the demo archive with the
// program: the report, the products it adds and changes as the client reads
// them, a second import that changes nothing, and damaged files that leave
// the archive as it was.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "Common/InstallConfig.h"
#include "Common/SqlQuery.h"
#include "app/ServicePages.h"
#include "data/Database.h"
#include "data/TDM.h"
#include "products/ProductFilterComposer.h"
#include "products/ProductSheet.h"
#include "support/TestSupport.h"

namespace {

QString sample() {
  return vektest::sourceDir() + QStringLiteral("/tests/db/data/PROD_FTS_6_20261125.csv");
}

struct BuilderRun {
  int code = -1;
  QString out, err;
};

BuilderRun importRegister(const QString &file, const QString &archive) {
  QProcess process;
  process.start(
      vektest::binDir() + QStringLiteral("/vekdbbuild"),
      {QStringLiteral("--import-register"), file, QStringLiteral("--into"), archive,
       QStringLiteral("--config"), vektest::binDir() + QStringLiteral("/vekinstall.conf")});
  BuilderRun run;
  if (!process.waitForFinished(120000)) return run;
  run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

QByteArray digest(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A copy of the demo archive in a folder of its own.
class RegisterImport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QString demo = vektest::binDir() + QStringLiteral("/rodavu.bak");
    if (!QFile::exists(demo)) GTEST_SKIP() << "no demo archive";
    archive_ = dir_.filePath(QStringLiteral("rodavu.bak"));
    ASSERT_TRUE(QFile::copy(demo, archive_));
  }

  // One value of a statement on the archive file.
  QVariant value(const QString &sql) {
    const QString name = vektest::uniqueConnectionName(QStringLiteral("register"));
    QVariant result;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(archive_);
      EXPECT_TRUE(db.open());
      QSqlQuery q(db);
      EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
      if (q.next()) result = q.value(0);
    }
    QSqlDatabase::removeDatabase(name);
    return result;
  }

  QString file(const QString &name, const QByteArray &bytes) {
    const QString path = dir_.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
  }

  QTemporaryDir dir_;
  QString archive_;
};

}  // namespace

TEST_F(RegisterImport, TheSampleAddsAndChangesProductsAndASecondImportChangesNothing) {
  const BuilderRun first = importRegister(sample(), archive_);
  ASSERT_EQ(first.code, 0) << first.err.toStdString();
  // The report, on standard output and beside the archive.
  const QString reportPath = dir_.filePath(QStringLiteral("rodavu-registro-20261125.txt"));
  QFile report(reportPath);
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  const QString written = QString::fromUtf8(report.readAll());
  for (const QString &text :
       {QStringLiteral("Prodotti aggiunti (60):"),
        QStringLiteral(
            "MICROTHIOL (reg. 000014), UPL HOLDINGS COÖPERATIEF U.A., Revocato (15/03/2026)"),
        QStringLiteral("Sostanze attive aggiunte"), QStringLiteral("COPPER SULFATE"),
        QStringLiteral("CIFOSTIM: 1-NAPHTHYLACETIC ACID (1-NAA) 6.8 g/l"),
        QStringLiteral(
            "NOME_COMMERCIALE: \"RADICAL MASSÓ PLUS\" memorizzato come \"RADICAL MASS  PLUS\""),
        QStringLiteral("Prodotti dell'archivio assenti dal registro (lasciati invariati)"),
        QStringLiteral("Vignarame Blu"),
        QStringLiteral("Righe lette: 60; prodotti aggiunti: 60")}) {
    EXPECT_TRUE(written.contains(text)) << text.toStdString();
    EXPECT_TRUE(first.out.contains(text)) << text.toStdString();
  }

  // Stored as the archive marks them.
  EXPECT_EQ(
      value("select REVOCATO || ' ' || REVOCA_AUTORIZZAZIONE || ' ' || STATO_REGISTRO || ' ' "
            "|| AGGIUNTO_DA_REGISTRO || ' ' || IN_VENDITA from PRODOTTI where NUM_REG = '000014'")
          .toString(),
      QStringLiteral("1 2026-03-15 Revocato 1 0"));
  EXPECT_EQ(
      value("select c.COD_PA from COMPOSIZIONE c join PRODOTTI p on p.COD_PRODOTTO = c.COD_PR "
            "where p.NUM_REG = '000013'")
          .toString(),
      QStringLiteral("SA0013"));  // SULPHUR (ZOLFO) is the archive's sulphur
  EXPECT_EQ(value("select coalesce(c.PERCENTUALE, 'null') || ' ' || c.GRAMMI_LITRO || ' ' || "
                  "c.CONTENUTO_REGISTRO from COMPOSIZIONE c join PRODOTTI p on "
                  "p.COD_PRODOTTO = c.COD_PR where p.NUM_REG = '012678'")
                .toString(),
            QStringLiteral("null 9.0 9.0 g/l"));
  EXPECT_EQ(value("select count(*) from IMPIEGHI_PR i join PRODOTTI p on p.COD_PRODOTTO = "
                  "i.COD_PRODOTTO where p.AGGIUNTO_DA_REGISTRO = 1")
                .toInt(),
            0);

  // The same file again: nothing changes, and the program says so.
  const QByteArray after = digest(archive_);
  const BuilderRun second = importRegister(sample(), archive_);
  ASSERT_EQ(second.code, 0) << second.err.toStdString();
  EXPECT_TRUE(second.out.contains(QStringLiteral(
      "Nessuna modifica: l'archivio è già aggiornato al registro PROD_FTS_6_20261125.csv.")))
      << second.out.toStdString();
  EXPECT_FALSE(second.out.contains(QStringLiteral("Prodotti aggiunti")));
  EXPECT_EQ(digest(archive_), after);
}

TEST_F(RegisterImport, TheClientShowsWhatTheRegisterBrought) {
  ASSERT_EQ(importRegister(sample(), archive_).code, 0);
  // The archive opened as the client opens it.
  QTemporaryDir settings;
  ASSERT_TRUE(QFile::copy(archive_, dir_.filePath(QStringLiteral("rodavu.db"))));
  InstallConfig::load(vektest::binDir() + QStringLiteral("/vekinstall.conf")).apply();
  Database::installQueryTranslator();
  TDM dm(settings.filePath(QStringLiteral("vek.ini")),
         vektest::uniqueConnectionName(QStringLiteral("reg")));
  dm.ProgramFolder = dir_.path();
  dm.ConnectAndOpen();
  const QString connection = dm.ConnectionName();
  const auto rows = [&](const ProductFilterState &s) {
    SqlQuery qPr(QStringLiteral("qPr"), nullptr, connection);
    qPr.setSql(ProductFilterComposer().compose(s).statement);
    qPr.open();
    QStringList found;
    for (int r = 0; r < qPr.recordCount(); ++r)
      found << qPr.recordValue(r, QStringLiteral("NUM_REG")).toString() + QLatin1Char(':') +
                   qPr.recordValue(r, QStringLiteral("REVOCATO")).toString();
    found.removeDuplicates();
    return found;
  };
  const QString code =
      value("select COD_PRODOTTO from PRODOTTI where NUM_REG = '000014'").toString();
  ProductFilterState byName;
  byName.cbNomePr = {code, QStringLiteral("MICROTHIOL")};
  EXPECT_EQ(rows(byName), QStringList{QStringLiteral("000014:1")});  // revoked

  const QString copper =
      value("select CODICE from PRINCIPI_ATTIVI where NOME_ISO = 'copper sulfate'").toString();
  ASSERT_FALSE(copper.isEmpty());
  ProductFilterState bySubstance;
  bySubstance.cbPrincAtt_Pr = {copper, QStringLiteral("COPPER SULFATE")};
  EXPECT_EQ(rows(bySubstance), QStringList{QStringLiteral("006873:0")});

  ProductSheet sheet(connection);
  sheet.setActive(true, code);
  const ProductSheetView view = sheet.view();
  EXPECT_EQ(view.registerOrigin.source, QStringLiteral("Registro pubblico del 25/11/2026"));
  EXPECT_EQ(view.registerOrigin.state, QStringLiteral("Stato nel registro: Revocato (15/03/2026)"));
  EXPECT_TRUE(view.redLight);

  SqlQuery &info = dm.Lookup(QStringLiteral("Info"));
  info.close();
  info.open();
  const InfoTexts texts = ReadInfoTexts(info);
  EXPECT_EQ(RegisterFileText(texts), QStringLiteral("PROD_FTS_6_20261125.csv del 25/11/2026"));
  EXPECT_EQ(texts.date, QDate(2026, 12, 1));  // the archive's own date stays
  info.close();
}

TEST_F(RegisterImport, AnArchiveProductTakesTheRegistersDataAndKeepsItsUses) {
  const QString code = QStringLiteral("10003");  // Clorfos 480 EC, revoked without stocks
  const QString number =
      value("select NUM_REG from PRODOTTI where COD_PRODOTTO = '10003'").toString();
  const int uses = value("select count(*) from IMPIEGHI_PR where COD_PRODOTTO = '10003'").toInt();
  ASSERT_GT(uses, 0);
  const QString path = file(
      QStringLiteral("PROD_FTS_6_20261202.csv"),
      "num_registrazione;denominazione_prodotto;ragione_sociale;descrizione_formulazione;attivita;"
      "sostanze_attive;contenuto_per_100g_di_prodotto;stato_amministrativo;"
      "data_scadenza_autorizzazione;PFnPO;PFnPE\n" +
          number.toUtf8() +
          ";CLORFOS 480 EC NEW;NUOVA DITTA S.R.L.;CONCENTRATO EMULSIONABILE;INSETTICIDA;"
          "CHLORPYRIFOS;44.0 g;Autorizzato;-;NO;SI\n"
          "99999;BUONO;DITTA;POLVERE;FUNGICIDA;SULPHUR (ZOLFO);80 "
          "g;Autorizzato;31/02/2030;NO;NO\n");
  const BuilderRun run = importRegister(path, archive_);
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("Clorfos 480 EC\" → \"CLORFOS 480 EC NEW\"")))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("riautorizzato, Autorizzato")))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("Titolari cambiati (1):")));
  EXPECT_TRUE(run.out.contains(
      QStringLiteral("PROD_FTS_6_20261202.csv, riga 3: colonna 9 (data_scadenza_autorizzazione): "
                     "data non valida \"31/02/2030\"")))
      << run.out.toStdString();
  EXPECT_EQ(value("select REVOCATO || USO_NON_PROF || coalesce(REVOCA_AUTORIZZAZIONE, '-') || "
                  "AGGIUNTO_DA_REGISTRO from PRODOTTI where COD_PRODOTTO = '10003'")
                .toString(),
            QStringLiteral("01-0"));
  EXPECT_EQ(value("select PA1 from PRODOTTI where COD_PRODOTTO = '10003'").toString(),
            QStringLiteral("SA0038"));  // the archive's chlorpyrifos
  EXPECT_EQ(value("select count(*) from IMPIEGHI_PR where COD_PRODOTTO = '10003'").toInt(), uses);
  EXPECT_EQ(value("select count(*) from PRODOTTI where NUM_REG = '99999'").toInt(), 0);
  (void)code;
}

TEST_F(RegisterImport, ADamagedFileChangesNothingAndSaysWhy) {
  const QByteArray header =
      "num_registrazione;denominazione_prodotto;ragione_sociale;descrizione_formulazione;attivita;"
      "sostanze_attive;contenuto_per_100g_di_prodotto;stato_amministrativo;"
      "data_scadenza_autorizzazione;PFnPO;PFnPE\n";
  const struct {
    const char *name;
    QByteArray bytes;
    const char *message;
  } cases[] = {
      {"PROD_FTS_6_20261203.csv", "num_registrazione;denominazione_prodotto\n1;A\n",
       "PROD_FTS_6_20261203.csv, riga 1: mancano le colonne ragione_sociale"},
      {"PROD_FTS_6_20261204.csv", header + "1;\"A;B;C\n", "riga 2: virgolette non chiuse"},
      {"PROD_FTS_6_20261205.csv", QByteArray("\x00\x01\x02\xFF", 4), "riga 1: mancano le colonne"},
  };
  const QByteArray before = digest(archive_);
  for (const auto &c : cases) {
    const BuilderRun run = importRegister(file(QString::fromLatin1(c.name), c.bytes), archive_);
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("l'archivio non è stato modificato")));
    EXPECT_EQ(digest(archive_), before) << c.name;
  }
  const BuilderRun missing =
      importRegister(dir_.filePath(QStringLiteral("PROD_FTS_6_20990101.csv")), archive_);
  EXPECT_EQ(missing.code, 1);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("file non leggibile")));
  EXPECT_EQ(digest(archive_), before);
  EXPECT_FALSE(QFile::exists(archive_ + QStringLiteral(".tmp")));
}
