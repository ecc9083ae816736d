/*
 * Constructing the archive opens an in-memory SQLite connection, runs the schema script on it,
 * installs the database functions and the translator, and then executes the inserts of rows() one
 * by one. Tests reach the data through the public connection name, which exec() and the destructor
 * also look up, so no QSqlDatabase handle is kept as a member. The data lives exactly as long as
 * the connection, which the destructor closes and removes. A failed open, schema script or insert
 * throws std::runtime_error, so a test does not go on with a half-filled archive.
 */
#pragma once
// A small fertiliser archive on SQLite with the archive's own schema, the
// database functions and the dialect translation the client installs:
//
//   "Normativa"  Concimi (1) > Minerali (2), Organici (3), Nascosta (4,
//                not visible); types Urea (1) and Solfato (3) on Minerali,
//                Letame (2, organic) on Organici, Su radice (4) on Concimi
//   "Operativa"  Nutrizione (20) > Minerali (2), Organici (3), Micro (22)
//   title groups 1..18 ("Gruppo 01".."Gruppo 18"), each with one title,
//                meso and micro element of the same number
//   fertilisers  1 Alfa Completo: a title in every group (1-6 main titles,
//                7-12 meso, 13-18 micro elements, value = group), six
//                pictograms, warning A
//                2 Beta Tre (NUM_REG 9999, organic, removed, not in the
//                catalogue): groups 2 (main, 2.5), 5 (meso, 5.5), 9 (micro,
//                0.9); raw material Letame; pictograms GHS01, GHS02 (no
//                picture), GHS03
//                3 Gamma Doppio: group 4 as main title (10) and as meso
//                element (20)
//                4 Nascosto (NON_VIS)
#include <sqlite3.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <stdexcept>

#include "Common/InstallConfig.h"
#include "data/Database.h"
#include "data/DatabaseFunctions.h"
#include "support/TestSupport.h"

namespace vektest {

class FertiliserArchive {
 public:
  FertiliserArchive() : connection(uniqueConnectionName(QStringLiteral("fert"))) {
    // The configuration is process-wide state: it is loaded from the source tree just when none is
    // current, so one applied earlier stays in force.
    if (!InstallConfig::hasCurrent())
      InstallConfig::load(sourceDir() + QStringLiteral("/config/vekinstall.conf")).apply();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    // An in-memory database belongs to the one connection that opened it. A second connection to
    // ":memory:" would see an empty database, so readers have to go through the name in
    // connection.
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open()) throw std::runtime_error("cannot open the fixture");
    QFile schema(sourceDir() + QStringLiteral("/db/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly)) throw std::runtime_error("no schema");
    // handle() returns a QVariant that holds the sqlite3 pointer, and data() points at that stored
    // pointer, hence the cast to a pointer to a pointer. The native handle is needed because
    // QSqlQuery runs one statement at a time on SQLite, while sqlite3_exec takes the whole script.
    auto *handle = *static_cast<sqlite3 **>(db.driver()->handle().data());
    char *error = nullptr;
    // The byte array from readAll() lives until the condition has been evaluated, which covers the
    // call. The message can stay null on failure, and then "schema" is thrown instead.
    if (sqlite3_exec(handle, schema.readAll().constData(), nullptr, nullptr, &error) != SQLITE_OK)
      throw std::runtime_error(error ? error : "schema");
    // SQLite keeps registered functions per connection, so each archive has to register them
    // again. The translator call takes no connection.
    RegisterDatabaseFunctions(db);
    Database::installQueryTranslator();
    for (const QString &sql : rows()) exec(sql);
  }
  ~FertiliserArchive() {
    // The false looks the connection up without opening it again. The temporary handle is gone at
    // the end of this statement, as Qt wants no handle or query in use when removeDatabase runs;
    // queries made by a test must be gone by then too.
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
  }

  // Tests can call this to add or change rows after construction. Pass one statement per call,
  // from the thread that created the archive, since Qt ties a connection to its thread.
  void exec(const QString &sql) const {
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.exec(sql)) throw std::runtime_error(q.lastError().text().toStdString());
  }

  const QString connection;

 private:
  // Rows of fertilisers 2 and 3 refer to titles and groups that the loop at the end adds later, so
  // this order needs foreign keys to be unchecked at insert time, which is SQLite's default.
  static QStringList rows() {
    // Inserts without a column list depend on the exact number and order of the columns in the
    // schema. The pictograms of fertiliser 1 go in from GHS06 down to GHS01, so insertion order
    // and code order differ.
    QStringList sql = {
        "insert into FERT_CLASSIFICAZIONE (ID_FERT_CLASSIFICAZIONE, DESCRIZIONE, ID_PADRE, "
        "VISIBILE, ID_PADRE2, VISIBILE2) values (1, 'Concimi', null, 1, null, 0), "
        "(2, 'Minerali', 1, 1, 20, 1), (3, 'Organici', 1, 1, 20, 1), "
        "(4, 'Nascosta', 1, 0, null, 0), (20, 'Nutrizione', null, 0, null, 1), "
        "(22, 'Micro', null, 0, 20, 1)",
        "insert into FERT_TIPO (ID_FERT_TIPO, DESCRIZIONE, ID_FERT_CLASSIFICAZIONE, BIO) values "
        "(1, 'Urea', 2, 0), (2, 'Letame', 3, 1), (3, 'Solfato', 2, 0), (4, 'Su radice', 1, 0)",
        "insert into FERT_FABB (ID_FERT_FABB, RAG_SOC, NREGISTRO, FLAG_FABB, FLAG_DIST) values "
        "(1, 'Fabbrica Uno', '001/10', 1, 0), (2, 'Distributore Due', null, 0, 1)",
        "insert into FERT_NORM_RIF values (1, 'D.Lgs. 75/2010')",
        "insert into FERT_ALL values (1, 'Allegato 1 - Concimi')",
        "insert into FORMULAZIONE (COD_FORMULAZIONE, DECODIFICA, SIGLA) values "
        "('F13', 'Solido', 'SO')",
        "insert into UM_DOSE (COD_UM_DOSE, DECODIFICA) values ('PERC', '%')",
        "insert into FERT_TIT_RAGGR2 values (1, 'Principali')",
        "insert into FERT_MATP (ID_FERT_MATP, DESCRIZIONE) values (1, 'Letame')",
        "insert into FERT_PROD (ID_FERT_PROD, NOME_COMM, NUM_REG, ANNO, ID_FERT_TIPO, "
        "ID_FERT_FABB, ID_FERT_NORM_RIF, ID_FERT_ALL, COD_FORMULAZIONE, COD_AVVERTENZA_CLP, BIO, "
        "CATALOGO, ELIMINATO, NON_VIS, CONFEZIONE) values "
        "(1, 'Alfa Completo', '0001/15', 2015, 1, 1, 1, 1, 'F13', 'A', 0, 1, 0, 0, 'Sacco'), "
        "(2, 'Beta Tre', '9999', 2020, 2, 1, 1, 1, 'F13', 'P', 1, 0, 1, 0, null), "
        "(3, 'Gamma Doppio', '0003/18', 2018, 3, 1, 1, 1, 'F13', null, 0, 1, 0, 0, null), "
        "(4, 'Nascosto', '0004/19', 2019, 1, 1, 1, 1, 'F13', null, 0, 1, 0, 1, null)",
        "insert into FERT_PROD_PER_DIST values (1, 2, null), (2, 2, 'https://c.example/2.pdf')",
        "insert into FERT_MATP_PER_PROD (ID_FERT_PROD, ID_FERT_MATP, EXTRASIAN) values (2, 1, 1)",
        "insert into FERT_TIT_PER_PROD (ID_FERT_PROD, ID_FERT_TIT, ID_FERT_TIT_RAGGR1, VALORE, "
        "COD_UM_DOSE, EXTRASIAN) values (2, 2, 2, 2.5, 'PERC', 1), (3, 4, 4, 10, 'PERC', 0)",
        "insert into FERT_MESO_PER_PROD (ID_FERT_PROD, ID_FERT_MESO, ID_FERT_TIT_RAGGR1, VALORE, "
        "COD_UM_DOSE, EXTRASIAN) values (2, 5, 5, 5.5, 'PERC', 1), (3, 4, 4, 20, 'PERC', 0)",
        "insert into FERT_MICRO_PER_PROD (ID_FERT_PROD, ID_FERT_MICRO, ID_FERT_TIT_RAGGR1, "
        "VALORE, COD_UM_DOSE, EXTRASIAN) values (2, 9, 9, 0.9, 'PERC', 0)",
        "insert into PITTOGRAMMI (COD_PITTOGRAMMA, DESCRIZIONE, IMMAGINE) values "
        "('GHS01', 'Bomba', X'0101'), ('GHS02', 'Fiamma', null), ('GHS03', 'Fiamma su cerchio', "
        "X'0303'), ('GHS04', 'Bombola', X'0404'), ('GHS05', 'Corrosione', X'0505'), "
        "('GHS06', 'Teschio', X'0606'), ('GHSX2', 'Altro', null)",
        "insert into FERT_PITTOGRAMMI_PER_PRODOTTO values (1, 'GHS06'), (1, 'GHS05'), "
        "(1, 'GHS04'), (1, 'GHS03'), (1, 'GHS02'), (1, 'GHS01'), (2, 'GHS03'), (2, 'GHSX2'), "
        "(2, 'GHS01')",
    };
    for (int g = 1; g <= 18; ++g) {
      // The second arg pads to two digits: 7 gives id 7 and the text 'Gruppo 07'. With the
      // padding, the texts sort in the same order as the numbers.
      sql << QStringLiteral(
                 "insert into FERT_TIT_RAGGR1 (ID_FERT_TIT_RAGGR1, DESCRIZIONE, "
                 "ID_FERT_TIT_RAGGR2) values (%1, 'Gruppo %2', 1)")
                 .arg(g)
                 .arg(g, 2, 10, QLatin1Char('0'));
      sql << QStringLiteral("insert into FERT_TIT_VISIBILI values (%1, 'Titolo %1', %1)").arg(g);
      // Each number exists in all three element tables, so a group does not tell by itself which
      // kind of element it holds; that depends on the table with the fertiliser's value.
      for (const char *table : {"FERT_TIT", "FERT_MESO", "FERT_MICRO"})
        sql << QStringLiteral("insert into %1 values (%2, 'Elemento %2', %2)")
                   .arg(QLatin1String(table))
                   .arg(g);
      // Fertiliser 1 gets one value per group: 6 still goes to the titles, 7 to the meso elements,
      // 13 to the micro elements.
      const char *values = g <= 6    ? "FERT_TIT_PER_PROD"
                           : g <= 12 ? "FERT_MESO_PER_PROD"
                                     : "FERT_MICRO_PER_PROD";
      // These bounds must stay the same as those for the table above, or the insert would name a
      // key column of another table.
      const char *key = g <= 6 ? "ID_FERT_TIT" : g <= 12 ? "ID_FERT_MESO" : "ID_FERT_MICRO";
      // The two-string arg fills %1 and %2 together, then g fills each %3. For g = 9 the row goes
      // to FERT_MESO_PER_PROD with values (1, 9, 9, 9, 'PERC'): fertiliser, element, group and
      // value.
      sql << QStringLiteral(
                 "insert into %1 (ID_FERT_PROD, %2, ID_FERT_TIT_RAGGR1, VALORE, "
                 "COD_UM_DOSE) values (1, %3, %3, %3, 'PERC')")
                 .arg(QLatin1String(values), QLatin1String(key))
                 .arg(g);
    }
    return sql;
  }
};

}  // namespace vektest
