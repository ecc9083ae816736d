#include "register/RegisterSchema.h"

#include <QSqlDatabase>
#include <QStringList>
#include <algorithm>

#include "Common/VekError.h"
#include "register/RegisterConnection.h"

namespace {

const QString kVersionTable = QStringLiteral("REGISTRO_VERSIONE");

// Version 1: farms, their parcels and the parcels' treatments. Text columns
// hold dates as ISO text ('yyyy-MM-dd', date-times 'yyyy-MM-ddTHH:mm:ss'
// local, stamps 'yyyy-MM-ddTHH:mm:ssZ' UTC), so both engines compare and
// order them alike. NOME_CHIAVE is the name case-folded by the program:
// uniqueness without regard to case, the same on both engines.
void CreateVersion1(const RegisterConnection &c) {
  const QString key = c.dialect(RegisterDialectPart::IdentityKey);
  const QString stamp = QStringLiteral(
      "VERSIONE INTEGER NOT NULL, MODIFICATO_DA TEXT NOT NULL, MODIFICATO_IL TEXT NOT NULL");
  const QStringList statements{
      QStringLiteral("CREATE TABLE AZIENDE (ID %1, NOME TEXT NOT NULL, NOME_CHIAVE TEXT NOT NULL, "
                     "CUAA TEXT, INDIRIZZO TEXT, NOTE TEXT, %2, "
                     "CONSTRAINT AZIENDE_NOME_UNICO UNIQUE (NOME_CHIAVE))")
          .arg(key, stamp),
      QStringLiteral(
          "CREATE TABLE APPEZZAMENTI (ID %1, "
          "ID_AZIENDA BIGINT NOT NULL REFERENCES AZIENDE (ID) ON DELETE CASCADE, "
          "NOME TEXT NOT NULL, NOME_CHIAVE TEXT NOT NULL, IDENTIFICATIVO TEXT, "
          "SUPERFICIE_HA DOUBLE PRECISION, COD_REGIONE TEXT, REGIONE TEXT, TIPO_AGR TEXT, "
          "ID_PV INTEGER, COLTURA TEXT, CODICE_EPPO TEXT, VARIETA TEXT, RACCOLTA_PREVISTA TEXT, "
          "%2, CONSTRAINT APPEZZAMENTI_NOME_UNICO UNIQUE (ID_AZIENDA, NOME_CHIAVE))")
          .arg(key, stamp),
      QStringLiteral(
          "CREATE TABLE TRATTAMENTI (ID %1, "
          "ID_APPEZZAMENTO BIGINT NOT NULL REFERENCES APPEZZAMENTI (ID) ON DELETE CASCADE, "
          "INIZIO TEXT NOT NULL, COD_PRODOTTO TEXT, NUM_REG TEXT, PRODOTTO TEXT, "
          "COMPOSIZIONE TEXT, ID_PV INTEGER, COLTURA TEXT, CODICE_EPPO TEXT, VARIETA TEXT, "
          "COD_AVVERSITA TEXT, AVVERSITA TEXT, CODICE_BBCH TEXT, STADIO_COLTURA TEXT, "
          "GIUSTIFICATIVO TEXT, ELENCO_APPEZZAMENTI TEXT, SUPERFICIE_HA DOUBLE PRECISION, "
          "DOSE_HA DOUBLE PRECISION, COD_UM_DOSE TEXT, UM_DOSE TEXT, ACQUA_HA DOUBLE PRECISION, "
          "QUANTITA_TOTALE DOUBLE PRECISION, NOTE TEXT, OPERATORE TEXT, "
          "INTERVALLO_SICUREZZA TEXT, PRIMA_RACCOLTA TEXT, VINCOLI TEXT, "
          "VINCOLI_MULTIPLI INTEGER NOT NULL, TIPO_AGR TEXT, %2)")
          .arg(key, stamp),
      QStringLiteral("CREATE INDEX TRATTAMENTI_STAGIONE ON TRATTAMENTI (ID_APPEZZAMENTO, INIZIO)"),
  };
  for (const QString &sql : statements) c.runChange(sql);
}

bool HasTable(const QStringList &tables, const QString &name) {
  // PostgreSQL folds unquoted names to lower case.
  return tables.contains(name, Qt::CaseInsensitive);
}

}  // namespace

const QList<RegisterUpgradeStep> &RegisterUpgradeSteps() {
  static const QList<RegisterUpgradeStep> steps{{0, CreateVersion1}};
  return steps;
}

int RegisterSchemaVersion() {
  return RegisterUpgradeSteps().last().fromVersion + 1;
}

int RegisterVersionOf(const RegisterConnection &connection) {
  if (!HasTable(connection.database().tables(), kVersionTable)) return -1;
  QSqlQuery q = connection.run(QStringLiteral("SELECT VERSIONE FROM REGISTRO_VERSIONE"));
  if (!q.next())
    connection.fail(QStringLiteral("Versione mancante"),
                    QStringLiteral("la tabella REGISTRO_VERSIONE è vuota"));
  return q.value(0).toInt();
}

void PrepareRegisterSchema(const RegisterConnection &connection,
                           const QList<RegisterUpgradeStep> &steps, int targetVersion) {
  const QString where = connection.location().description();
  // A first look without a transaction: an up-to-date register (every open
  // but the first) takes no write lock.
  int version = RegisterVersionOf(connection);
  if (version == targetVersion) return;

  RegisterTransaction transaction(connection);
  // Looked at again inside the transaction: another program may have
  // created or upgraded the register meanwhile.
  version = RegisterVersionOf(connection);
  if (version > targetVersion)
    throw VekError(QStringLiteral("Il registro %1 è stato scritto da una versione più recente di "
                                  "VEK (versione %2); questo programma gestisce fino alla "
                                  "versione %3.")
                       .arg(where)
                       .arg(version)
                       .arg(targetVersion));
  if (version == targetVersion) return;
  if (version < 0) {
    if (!connection.database().tables().isEmpty())
      throw VekError(QStringLiteral("%1 non è un registro VEK: contiene già altre tabelle ma non "
                                    "la versione del registro.")
                         .arg(where));
    connection.runChange(
        QStringLiteral("CREATE TABLE REGISTRO_VERSIONE (VERSIONE INTEGER NOT NULL)"));
    connection.runChange(QStringLiteral("INSERT INTO REGISTRO_VERSIONE (VERSIONE) VALUES (0)"));
    version = 0;
  }
  for (; version < targetVersion; ++version) {
    auto step = std::find_if(steps.cbegin(), steps.cend(), [&](const RegisterUpgradeStep &s) {
      return s.fromVersion == version;
    });
    if (step == steps.cend())
      throw VekError(QStringLiteral("Il registro %1 è alla versione %2, che questo programma non "
                                    "sa aggiornare.")
                         .arg(where)
                         .arg(version));
    try {
      step->apply(connection);
    } catch (const VekError &error) {
      throw VekError(QStringLiteral("Aggiornamento del registro %1 dalla versione %2 non riuscito; "
                                    "il registro resta com'era. %3")
                         .arg(where)
                         .arg(version)
                         .arg(error.message()));
    }
  }
  connection.runChange(QStringLiteral("UPDATE REGISTRO_VERSIONE SET VERSIONE = :version"),
                       {{QStringLiteral(":version"), targetVersion}});
  transaction.commit();
}
