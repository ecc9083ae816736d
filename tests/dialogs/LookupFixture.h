#pragma once
// A small archive for the lookup dialogs on SQLite, with the database
// functions and the dialect translation the client installs.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <stdexcept>

#include "Common/InstallConfig.h"
#include "Common/TextCodec.h"
#include "data/Database.h"
#include "data/DatabaseFunctions.h"
#include "support/TestSupport.h"

namespace vektest {

inline const char *const kLookupArchive[] = {
    "create table PRODOTTI_VEGETALI (ID_PV integer primary key, ID_PADRE integer, CODICE text, "
    "NOME_COLTURA text, LIVELLO integer)",
    // Frutticole (1) > Pomacee (2) > Melo (3); Vite (4); Ortive (5) without adversities
    "insert into PRODOTTI_VEGETALI values (1, null, 'F', 'Frutticole', 2), (2, 1, 'P', 'Pomacee', "
    "3), "
    "(3, 2, 'M', 'Melo', 4), (4, null, 'V', 'Vite', 4), (5, null, 'O', '', 2)",
    "create table TIPI_AVV (COD_TIPO_AVV text, DECODIFICA text)",
    "insert into TIPI_AVV values ('F', 'Fungo'), ('I', 'Insetto')",
    "create table AVVERSITA (COD_AVVERSITA text primary key, NOME_ITA text, NOME_SCI text, "
    "COD_TIPO_AVV text, EPPO text, VISIBILE text)",
    "insert into AVVERSITA values "
    "('A1', 'Ticchiolatura', 'Venturia inaequalis', 'F', 'VENTIN', 'S'), "
    "('A2', 'Oidio del melo', 'Podosphaera leucotricha', 'F', 'PODOLE', 'S'), "
    "('A3', 'Peronospora', 'Plasmopara viticola', 'F', 'PLASVI', 'S'), "
    "('A4', 'Carpocapsa', 'Cydia pomonella', 'I', '', 'S'), "
    "('A5', 'Nascosta', 'Hidden', 'I', '', 'N'), "
    "('AF', 'Funghi del melo', 'Fungi', 'F', '', 'S')",
    "create table AVV_PER_COLT (COD_AVVERSITA text, ID_PV integer)",
    "insert into AVV_PER_COLT values ('A1', 3), ('A2', 2), ('A3', 4), ('A4', 1)",
    "create table AVVERSITA_PER_AVVERSITA (COD_AVV_PADRE text, COD_AVV_DETT text)",
    "insert into AVVERSITA_PER_AVVERSITA values ('AF', 'A1'), ('AF', 'A2')",
    "create table COLTURE_DISC (COD_COLT_DISC text, ID_PV integer)",
    "insert into COLTURE_DISC values ('MELO', 3), ('VITE', 4)",
    "create table AVVERSITA_PER_COLTURA (COD_AVV_COLT text, NOME_ITA text, ID_PV integer, "
    "COD_TIPO_INT text, DISCIPLINARI text)",
    "insert into AVVERSITA_PER_COLTURA values ('D1', 'Ticchiolatura', 3, 'F', 'S'), "
    "('D2', 'Afide grigio', 3, 'I', 'S'), ('D3', 'Peronospora', 4, 'F', 'S'), "
    "('D4', 'Non nei disciplinari', 3, 'F', 'N')",
    "create table FERT_CLASSIFICAZIONE (ID_FERT_CLASSIFICAZIONE integer primary key, "
    "ID_PADRE integer, ID_PADRE2 integer, DESCRIZIONE text)",
    "insert into FERT_CLASSIFICAZIONE values (10, null, null, 'Concimi CE'), "
    "(11, 10, null, 'Concimi minerali'), (12, null, 10, 'Operativi')",
    "create table FERT_TIPO (ID_FERT_TIPO integer primary key, DESCRIZIONE text, BIO integer, "
    "ID_FERT_CLASSIFICAZIONE integer)",
    "insert into FERT_TIPO values (1, 'Urea', 0, 11), (2, 'Letame', 1, 12), (3, '', 0, 11), "
    "(4, 'Solfato ammonico', 0, 10)",
    "create table FERT_PROD (ID_FERT_PROD integer primary key, NOME_COMM text, NUM_REG text, "
    "NON_VIS integer)",
    "insert into FERT_PROD values (1, 'Azoto Plus', '123', 0), (2, 'Bio Humus', '45.678', 0), "
    "(3, 'Ritirato', '9', 1)",
    "create table PITTOGRAMMI (COD_PITTOGRAMMA text, DESCRIZIONE text)",
    "insert into PITTOGRAMMI values ('GHS07', 'Punto esclamativo'), ('GHS02', 'Fiamma'), "
    "('GHS05', 'Corrosione'), ('GHS09', 'Ambiente')",
    "create table FRASI_H (COD_FRASE_H text, DESCRIZIONE text)",
    "insert into FRASI_H values ('H410', 'Molto tossico per gli organismi acquatici')",
    "create table GRUPPI_MOA (COD_GRUPPO_MOA integer, DESCRIZIONE text, COD_CLASS_MOA text)",
    "insert into GRUPPI_MOA values (1, 'Inibitori della respirazione', 'FRAC'), "
    "(2, 'Modulatori', 'IRAC')",
    "create table MOA (COD_MOA integer, CODICE text, MECCANISMO_AZIONE text, "
    "COD_GRUPPO_MOA integer, RISCHIO_RESISTENZA text)",
    // ordered by COD_MOA the codes read 7, 11, 3
    "insert into MOA values (1, '7', 'SDHI', 1, 'D'), (2, '11', 'QoI', 1, 'A'), "
    "(3, '3', 'Piretroidi', 2, 'A')",
    "create table PRODOTTI (COD_PRODOTTO text, NOME_COMMERCIALE text, BIO integer, SA1 text, "
    "SA2 text, SA3 text, PA1 text, PA2 text, PA3 text, P_SA1 real, P_SA2 real, P_SA3 real, "
    "NUM_REG text, DISTRIBUTORI text, BUFFERZONE text, COD_FORMULAZIONE text)",
    "create table TIPI_PER_PR (COD_PRODOTTO text, COD_TIPO text)",
    "insert into TIPI_PER_PR values ('PR1', 'T1')",
    "create table FORMULAZIONE (COD_FORMULAZIONE text, SIGLA text, DECODIFICA text)",
    "insert into FORMULAZIONE values ('WG', 'WG', 'Granuli idrodispersibili')",
    "create table COMPOSIZIONE (COD_PR text, COD_PA text, PERCENTUALE real, GRAMMI_LITRO real)",
    "create table PRINCIPI_ATTIVI (CODICE text, DECODIFICA text)",
    "create table DOSI (ID_DOSE integer, COD_PRODOTTO text, ID_PV integer, COD_AVVERSITA text, "
    "TIPO_IMP text, DOSE_MIN real, DOSE_MAX real, MS integer, SCADENZA_DOSI text, "
    "EPOCA_INTERVENTO text, COD_SITO text, COD_METODO_DIST text, COD_STADIO_AVV text, "
    "COD_STADIO_COLT text, ID_DETTAGLIO_IMP integer, COD_UM_DOSE text, COD_UM_QTA_MAX text, "
    "COD_UM_DOSE_2 text, RIF_MAX_TRATT text)",
    "insert into DOSI values "
    "(1, 'PR1', 3, 'A1', 'C', 1, 2, 1, null, 'In primavera', null, null, null, null, null, 'KG', "
    "null, null, 'A'), "
    "(2, 'PR1', 2, 'A2', 'C', 3, 4, 0, '2020-06-30', null, null, null, null, null, null, null, "
    "null, null, null), "
    "(3, 'PR1', 3, 'A4', 'C', 5, 6, 0, null, null, null, null, null, null, null, null, null, "
    "null, null), "
    "(4, 'PR1', 4, 'A1', 'C', 7, 8, 0, null, null, null, null, null, null, null, null, null, "
    "null, null), "
    "(5, 'PR1', 3, 'A1', 'D', 9, 9, 0, null, null, null, null, null, null, null, null, null, "
    "null, null)",
    "create table IMPIEGHI_PR (COD_PRODOTTO text, ID_PV integer, IMPIEGO integer, TIPO_IMP text, "
    "COD_TIPO text, CARENZA integer, CARENZA_P integer)",
    // authorised on Pomacee for crops (C) only
    "insert into IMPIEGHI_PR values ('PR1', 2, 1, 'C', 'T1', 21, null)",
    "create table SITI (COD_SITO text, DECODIFICA text)",
    "create table METODI_DIST (COD_METODO_DIST text, DECODIFICA text)",
    "create table STADI_AVV (COD_STADIO_AVV text, DECODIFICA text)",
    "create table STADI_COLT (COD_STADIO_COLT text, DECODIFICA text)",
    "create table DETTAGLIO_IMPIEGHI (ID_DETTAGLIO_IMP integer, DESCRIZIONE text)",
    "create table UM_DOSE (COD_UM_DOSE text, DECODIFICA text)",
    "insert into UM_DOSE values ('KG', 'kg/ha')",
};

// Opens the archive on a new connection with that name; the installation's
// codec alphabet is applied so that stored names decode.
inline void OpenLookupArchive(const QString &connectionName) {
  if (!InstallConfig::hasCurrent())
    InstallConfig::load(sourceDir() + QStringLiteral("/config/vekinstall.conf")).apply();
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
  db.setDatabaseName(QStringLiteral(":memory:"));
  if (!db.open()) throw std::runtime_error("cannot open the fixture");
  RegisterDatabaseFunctions(db);
  Database::installQueryTranslator();
  QSqlQuery q(db);
  for (const char *sql : kLookupArchive)
    if (!q.exec(QString::fromUtf8(sql)))
      throw std::runtime_error(q.lastError().text().toStdString());
  const QString name = EncodeText(QStringLiteral("Fungex 20 WG"));
  q.prepare(
      QStringLiteral("insert into PRODOTTI (COD_PRODOTTO, NOME_COMMERCIALE, BIO, NUM_REG, "
                     "COD_FORMULAZIONE) values ('PR1', ?, 1, '12345', 'WG')"));
  q.addBindValue(name);
  if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
}

inline void CloseLookupArchive(const QString &connectionName) {
  QSqlDatabase::database(connectionName, false).close();
  QSqlDatabase::removeDatabase(connectionName);
}

}  // namespace vektest
