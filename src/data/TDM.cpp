/*
 * Sets up the queries and in-memory lists that the windows share, and fills them on request. The
 * constructor only reads settings and defines statements and fields; a connection must be made
 * through ConnectAndOpen before the lists are loaded. Name lists are filled by running a query,
 * copying its rows by field name and closing the query again, so the lists do not depend on an
 * open query. Product codes are held in two hashes guarded by one flag, which a new connection
 * resets and the first question sets again.
 */
#include "data/TDM.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <cstdio>
#include <exception>

#include "Common/ArchiveDates.h"
#include "Common/InstallConfig.h"
#include "Common/TextCodec.h"
#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "data/QueryParams.h"
#include "data/SharedLookups.h"

namespace {

const QString kServer = QStringLiteral("Server");
const QString kOpzioni = QStringLiteral("Opzioni");

}  // namespace

// The queries get only the name of the connection here and are not opened, so the object can exist
// before the database is reachable. The settings are loaded before their values are read into the
// public members.
TDM::TDM(const QString &settingsPath, const QString &connectionName, QObject *parent)
    : QObject(parent),
      dbMain(connectionName),
      ProgramFolder(QCoreApplication::applicationDirPath()),
      qPrincAtt(QStringLiteral("qPrincAtt"), nullptr, connectionName),
      qProdotti(QStringLiteral("qProdotti"), nullptr, connectionName),
      qPittogrammi(QStringLiteral("qPittogrammi"), nullptr, connectionName),
      qFrasiH(QStringLiteral("qFrasiH"), nullptr, connectionName),
      kPrincAtt(QStringLiteral("kPrincAtt")),
      kProdotti(QStringLiteral("kProdotti")),
      kPittogrammi(QStringLiteral("kPittogrammi")),
      kFrasiH(QStringLiteral("kFrasiH")),
      kRegioni(QStringLiteral("kRegioni")),
      kRegioniAtt(QStringLiteral("kRegioniAtt")),
      connectionName_(connectionName) {
  setObjectName(QStringLiteral("DM"));
  settings_.load(settingsPath);
  TipoServer = settings_.intValue(kServer, QStringLiteral("TipoServer"), 0);
  NomeServer = settings_.value(kServer, QStringLiteral("NomeServer"));
  // Only the value 1 switches this on; a missing entry gives 0 and so false.
  Cloud = settings_.intValue(kServer, QStringLiteral("Cloud"), 0) == 1;
  VekPc = settings_.intValue(kServer, QStringLiteral("VEKPC"), 0) == 1;
  createLookups();
  createNameLists();
  createRegionLists();
}

// The names closed here must exist among the lookups: Lookup throws for an unknown name, and an
// exception that leaves a destructor ends the program.
TDM::~TDM() {
  for (const QString &name : FertiliserLookupNames()) Lookup(name).close();
  Lookup(QStringLiteral("qProdVegAss")).close();
}

// The members are set before the file is written, so a failed save changes the result but not the
// values in use. ConnectAndOpen reads NomeServer when it is called, so a new name takes effect at
// the next connection.
bool TDM::SaveServerSettings(int tipoServer, const QString &nomeServer) {
  TipoServer = tipoServer;
  NomeServer = nomeServer;
  settings_.setIntValue(kServer, QStringLiteral("TipoServer"), tipoServer);
  settings_.setValue(kServer, QStringLiteral("NomeServer"), nomeServer);
  return settings_.save();
}

// Builds one unopened query for each shared lookup. The map is filled only during construction and
// owns the queries through pointers, so a reference from Lookup stays valid as long as this object
// lives.
void TDM::createLookups() {
  for (const LookupSpec &desc : SharedLookupSpecs()) {
    auto query = std::make_unique<SqlQuery>(desc.name, nullptr, connectionName_);
    query->setSql(desc.sql);
    AddLookupFields(*query, desc);
    lookups_[desc.name] = std::move(query);
  }
  baseAvvColt_ = Lookup(QStringLiteral("qAvvColt")).sql();
}

SqlQuery &TDM::Lookup(const QString &name) {
  const auto it = lookups_.find(name);
  if (it == lookups_.end()) throw VekError(QStringLiteral("Lookup sconosciuto: %1").arg(name));
  return *it->second;
}

void TDM::OpenLookup(const QString &name, const QVariantMap &params) {
  SqlQuery &query = Lookup(name);
  // The lookup's specification decides, not the argument: values passed for a lookup that declares
  // no parameters are ignored.
  if (SharedLookupSpec(name).params.isEmpty())
    query.open();
  else
    OpenWithParams(query, params);
}

// Defines the name queries and the lists copied from them. Both name statements must end inside
// their where clause, because RebuildLookupLists appends further lines that begin with "and".
void TDM::createNameLists() {
  qPrincAtt.setSql(
      {QStringLiteral("select * from PRINCIPI_ATTIVI"), QStringLiteral("where SCHEDA = 1")});
  qPrincAtt.addField(QStringLiteral("CODICE"), FieldType::String, 10);
  qPrincAtt.addField(QStringLiteral("DECODIFICA"), FieldType::String, 50);
  qPrincAtt.addField(QStringLiteral("SCHEDA"), FieldType::Boolean);
  qPrincAtt.addField(QStringLiteral("BIOLOGICO"), FieldType::Boolean);
  qPrincAtt.addField(QStringLiteral("NOME_ISO"), FieldType::String, 50);
  qPrincAtt.addField(QStringLiteral("REVOCATO"), FieldType::Boolean);
  qPrincAtt.addField(QStringLiteral("NOPROD"), FieldType::Boolean);
  qPrincAtt.addField(QStringLiteral("ULTIMA_MODIFICA"), FieldType::DateTime);
  for (const char *memo : {"SC_ASP_APP", "SC_ASP_LEG", "SC_GENERALE", "SC_LMR"})
    qPrincAtt.addField(QLatin1String(memo), FieldType::Memo);
  // The list shows and sorts by the decoded name, which the database cannot supply, so it is
  // computed for each row from DECODIFICA. copyRows later finds it under this field name.
  qPrincAtt
      .addCalculatedField(
          QStringLiteral("DecodificaD"), FieldType::String,
          [](const MemTable &t, int row) -> QVariant {
            return DecodeText(t.rowValue(row, QStringLiteral("DECODIFICA")).toString());
          })
      ->setDisplayLabel(QStringLiteral("Sostanza Attiva"));
  basePrincAtt_ = qPrincAtt.sql();

  qProdotti.setSql({QStringLiteral("select "), QStringLiteral("  COD_PRODOTTO,"),
                    QStringLiteral("  NOME_COMMERCIALE"), QStringLiteral("from "),
                    QStringLiteral("  PRODOTTI "), QStringLiteral("where"),
                    QStringLiteral("  coalesce(NOME_COMMERCIALE, '') <> '' ")});
  qProdotti.addField(QStringLiteral("COD_PRODOTTO"), FieldType::String, 8);
  qProdotti.addField(QStringLiteral("NOME_COMMERCIALE"), FieldType::String, 50);
  qProdotti
      .addCalculatedField(
          QStringLiteral("NomeCommercialeD"), FieldType::String,
          [](const MemTable &t, int row) -> QVariant {
            return DecodeText(t.rowValue(row, QStringLiteral("NOME_COMMERCIALE")).toString());
          })
      ->setDisplayLabel(QStringLiteral("Prodotto"));
  baseProdotti_ = qProdotti.sql();

  // The field names must match those of the source query, calculated ones included, since copyRows
  // pairs the columns by name and leaves an unmatched one null.
  kPrincAtt.addField(QStringLiteral("CODICE"), FieldType::String, 10);
  kPrincAtt.addField(QStringLiteral("DecodificaD"), FieldType::String, 50)
      ->setDisplayLabel(QStringLiteral("Sostanza Attiva"));
  kPrincAtt.addField(QStringLiteral("SCHEDA"), FieldType::Boolean);
  kPrincAtt.addField(QStringLiteral("REVOCATO"), FieldType::Boolean);
  kPrincAtt.setSortOrder({QStringLiteral("DecodificaD")});
  kProdotti.addField(QStringLiteral("COD_PRODOTTO"), FieldType::String, 8);
  kProdotti.addField(QStringLiteral("NomeCommercialeD"), FieldType::String, 50)
      ->setDisplayLabel(QStringLiteral("Prodotto"));
  kProdotti.setSortOrder({QStringLiteral("NomeCommercialeD")});

  // loadCodesByProduct reads the columns of this statement and of qFrasiH by position, so a change
  // to either select list must be repeated there.
  qPittogrammi.setSql({QStringLiteral("select"), QStringLiteral("  ppp.COD_PITTOGRAMMA,"),
                       QStringLiteral("  ppp.COD_PRODOTTO"), QStringLiteral("from"),
                       QStringLiteral("  PITTOGRAMMI_PER_PRODOTTO ppp")});
  kPittogrammi.addField(QStringLiteral("COD_PITTOGRAMMA"), FieldType::String, 5);
  kPittogrammi.addField(QStringLiteral("COD_PRODOTTO"), FieldType::String, 8);
  qFrasiH.setSql({QStringLiteral("select"), QStringLiteral("  fpp.COD_PRODOTTO,"),
                  QStringLiteral("  f.COD_FRASE_H,"), QStringLiteral("  f.DESCRIZIONE"),
                  QStringLiteral("from"), QStringLiteral("  FRASI_H_PER_PRODOTTO fpp"),
                  QStringLiteral("  join FRASI_H f on"),
                  QStringLiteral("    fpp.COD_FRASE = f.CODICE")});
  kFrasiH.addField(QStringLiteral("COD_FRASE_H"), FieldType::String, 8);
  kFrasiH.addField(QStringLiteral("DESCRIZIONE"), FieldType::String, 300);
  kFrasiH.addField(QStringLiteral("COD_PRODOTTO"), FieldType::String, 8);
}

// Gives both region lists the same fields in the same order. BuildRegionLists appends its rows by
// position and relies on this order.
void TDM::createRegionLists() {
  for (MemTable *table : {&kRegioni, &kRegioniAtt}) {
    table->addField(QStringLiteral("Sel"), FieldType::Boolean);
    table->addField(QStringLiteral("COD_REGIONE"), FieldType::String, 10);
    table->addField(QStringLiteral("DECODIFICA"), FieldType::String, 100);
    table->addField(QStringLiteral("LINK_PDF"), FieldType::String, 255);
    table->setSortOrder({QStringLiteral("DECODIFICA")});
  }
  tmrValidaSelReg.setObjectName(QStringLiteral("tmrValidaSelReg"));
  tmrValidaSelReg.setSingleShot(true);
  tmrValidaSelReg.setInterval(10);
  // The post runs from the event loop, after the change handler that started the timer has
  // returned, and not in the middle of the field's own change.
  connect(&tmrValidaSelReg, &QTimer::timeout, this, [this] { PostIfEditing(kRegioni); });
  // A tick in the grid takes effect without leaving the row.
  kRegioni.fieldByName(QStringLiteral("Sel"))->onChange = [this](Field &field) {
    // Another tick within the 10 ms restarts the timer, so the two lead to one post. Clearing a
    // tick does not start it.
    if (field.asBoolean()) tmrValidaSelReg.start();
  };
}

void TDM::warn(const QString &text) {
  if (onWarning)
    onWarning(text);
  else
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

void TDM::ConnectAndOpen() {
  // The rule is built from the current ProgramFolder and NomeServer, so both must be set before
  // this call. If connecting throws, no lookup is opened.
  const ConnectionRule rule(ProgramFolder, NomeServer);
  dbMain.connect(rule, ServerLogin::fromInstallConfig(InstallConfig::current()));
  OpenSharedLookups();
}

void TDM::OpenSharedLookups() {
  for (const QString &name : ConnectionLookupNames()) OpenLookup(name);
  // A new archive's product codes are read when first asked for.
  codesByProductLoaded_ = false;
  for (const QString &name : FertiliserLookupNames()) OpenLookup(name);
}

// Replaces the rows of the target with those of the source, matching columns by the target's field
// names. For kFrasiH, which starts with COD_FRASE_H and DESCRIZIONE and ends with COD_PRODOTTO,
// the source positions are 1, 2, 0 when the query's fields follow its select list.
void TDM::copyRows(const MemTable &from, MemTable &to) {
  std::vector<int> source;
  for (int i = 0; i < to.fieldCount(); ++i)
    source.push_back(from.fieldIndex(to.field(i)->fieldName()));
  // Rows go in unsorted and are sorted once at the end.
  const QStringList order = to.sortFields();
  to.setSortOrder({});
  EmptyMemTable(to);
  std::vector<MemTable::Row> rows;
  rows.reserve(size_t(from.recordCount()));
  for (int r = 0; r < from.recordCount(); ++r) {
    MemTable::Row row;
    row.reserve(int(source.size()));
    // A negative position marks a target field that the source lacks; it gets a null, so the later
    // values keep their places.
    for (int s : source) row << (s >= 0 ? from.recordValue(r, s) : QVariant());
    rows.push_back(std::move(row));
  }
  to.appendRows(rows);
  to.setSortOrder(order);
}

void TDM::RebuildLookupLists(int mode) {
  qPrincAtt.close();
  qProdotti.close();
  // Starting from the base statements keeps conditions from piling up: after mode 2, a call with
  // mode 0 must find neither the revoked nor the sale condition.
  qPrincAtt.setSql(basePrincAtt_);
  qProdotti.setSql(baseProdotti_);
  if (mode == 1 || mode == 2) {
    // A null REVOCATO counts as not revoked. In mode 2 a null IN_VENDITA does not equal 1, so that
    // product is left out.
    const QString notRevoked = QStringLiteral("and ") + QStringLiteral("Coalesce(REVOCATO, 0) = 0");
    qPrincAtt.sql() << notRevoked;
    qProdotti.sql() << notRevoked;
  }
  if (mode == 2) qProdotti.sql() << QStringLiteral("and IN_VENDITA = 1");

  qPrincAtt.open();
  copyRows(qPrincAtt, kPrincAtt);
  qPrincAtt.close();

  qProdotti.open();
  const int code = qProdotti.fieldIndex(QStringLiteral("COD_PRODOTTO"));
  const int name = qProdotti.fieldIndex(QStringLiteral("NomeCommercialeD"));
  // The statement drops only names that are stored empty. A stored name can still decode to a
  // blank, which shows only here, on the calculated field. This must run before the query is
  // closed.
  for (int r = 0; r < qProdotti.recordCount(); ++r)
    if (IsBlank(qProdotti.recordValue(r, name).toString()))
      warn(qProdotti.recordValue(r, code).toString());
  copyRows(qProdotti, kProdotti);
  qProdotti.close();
}

void TDM::LoadProductCodeLists() {
  for (auto [query, table] : {std::pair{&qPittogrammi, &kPittogrammi}, {&qFrasiH, &kFrasiH}}) {
    // The list is emptied before its query runs, so a query that fails leaves it empty and not
    // with codes from an earlier load.
    table->close();
    EmptyMemTable(*table);
    query->open();
    copyRows(*query, *table);
    query->close();
  }
  loadCodesByProduct();
}

// Groups the codes by product: rows for one product with GHS02 and then GHS07 end up as
// "GHS02,GHS07" under its trimmed code. The hashes are cleared first, so a reload does not append
// to old entries.
void TDM::loadCodesByProduct() {
  // Straight from the rows, in the order the engine gives them: 65,000 rows
  // on a full archive, read in a few tens of milliseconds.
  const auto index = [](SqlQuery &query, int product, int code, QHash<QString, QString> &into) {
    into.clear();
    query.forEachRow([&](const QSqlQuery &row) {
      AppendWithSep(into[row.value(product).toString().trimmed()],
                    row.value(code).toString().trimmed(), QStringLiteral(","));
    });
  };
  index(qPittogrammi, 1, 0, pictogramsByProduct_);  // COD_PITTOGRAMMA, COD_PRODOTTO
  index(qFrasiH, 0, 1, hPhrasesByProduct_);         // COD_PRODOTTO, COD_FRASE_H, ...
  // Set only after both hashes are filled. If either query throws, a flag that was false stays
  // false and the next question reads the codes again.
  codesByProductLoaded_ = true;
}

// The index comes in by reference to one of the two member hashes, so the load below fills the
// very hash that is then searched. A copy would still be empty on the first question. The code is
// trimmed just as the keys were.
QString TDM::codesOf(const QHash<QString, QString> &index, const QString &productCode) {
  if (IsBlank(productCode)) return QString();
  if (!codesByProductLoaded_) loadCodesByProduct();
  return index.value(productCode.trimmed());
}

QString TDM::ProductPictograms(const QString &productCode) {
  return codesOf(pictogramsByProduct_, productCode);
}

QString TDM::ProductHPhrases(const QString &productCode) {
  return codesOf(hPhrasesByProduct_, productCode);
}

QString TDM::LookupValue(const QString &table, const QString &keyColumn, const QString &keyValue,
                         const QString &resultColumn) {
  if (IsBlank(keyValue)) return QString();
  try {
    // A query of its own leaves the shared lookups and their current rows untouched. Only the key
    // value is bound; table and column names become part of the statement text.
    SqlQuery query(QStringLiteral("Query"), nullptr, connectionName_);
    query.setSql({QStringLiteral("select ") + resultColumn + QStringLiteral(" from ") + table,
                  QStringLiteral("where ") + keyColumn + QStringLiteral(" = :InputVal")});
    OpenWithParams(query, {{QStringLiteral("InputVal"), keyValue}});
    return query.isEmpty() ? QString() : query.recordValue(0, 0).toString();
  } catch (const std::exception &) {
    // A lookup that cannot be answered is an empty value, not an error.
    return QString();
  }
}

// Takes the first row marked AVVISO = 1, or an empty text when there is none. Unlike LookupValue
// it lets a database error through to the caller.
QString TDM::NoticeText() {
  SqlQuery query(QStringLiteral("qAvviso"), nullptr, connectionName_);
  query.setSql({QStringLiteral("select "), QStringLiteral("  TESTO "), QStringLiteral("from "),
                QStringLiteral("  INFORMAZIONI "), QStringLiteral("where AVVISO = 1")});
  query.open();
  const QString text = query.isEmpty() ? QString() : query.recordValue(0, 0).toString();
  query.close();
  return text;
}

QDate TDM::ArchiveDate() {
  SqlQuery &info = Lookup(QStringLiteral("Info"));
  // Closing first forces a fresh read even if Info was opened with the other lookups. Info is left
  // closed afterwards, so code that needs its rows must open it again.
  info.close();
  info.open();
  const QDate date =
      info.isEmpty() ? QDate() : ArchiveDateOf(info.recordValue(0, QStringLiteral("DATA")));
  info.close();
  return date;
}

// Fills kRegioni from the query and then kRegioniAtt from kRegioni, so the second list takes over
// the filter on active regions without a second read.
void TDM::BuildRegionLists() {
  const QString defaultRegion = settings_.value(kOpzioni, QStringLiteral("DiscDef")).trimmed();
  EmptyMemTable(kRegioni);
  std::exception_ptr failure;
  try {
    SqlQuery &regions = Lookup(QStringLiteral("qRegioni"));
    regions.open();
    for (int r = 0; r < regions.recordCount(); ++r) {
      // A null ATTIVA reads as false, so such a region is skipped like an inactive one.
      if (!regions.recordValue(r, QStringLiteral("ATTIVA")).toBool()) continue;
      const QString code = regions.recordValue(r, QStringLiteral("COD_REGIONE")).toString();
      // Codes are trimmed on both sides for the comparison only; the row keeps the code as it was
      // read.
      kRegioni.appendRow({code.trimmed() == defaultRegion, code,
                          regions.recordValue(r, QStringLiteral("DECODIFICA")),
                          regions.recordValue(r, QStringLiteral("LINK_PDF"))});
    }
  } catch (...) {
    // The lists are still built from the rows already read; the caller
    // gets the error afterwards.
    failure = std::current_exception();
  }
  kRegioni.first();
  EmptyMemTable(kRegioniAtt);
  for (int r = 0; r < kRegioni.recordCount(); ++r) {
    const QString code = kRegioni.recordValue(r, QStringLiteral("COD_REGIONE")).toString();
    kRegioniAtt.appendRow({code.trimmed() == defaultRegion, code,
                           kRegioni.recordValue(r, QStringLiteral("DECODIFICA")),
                           kRegioni.recordValue(r, QStringLiteral("LINK_PDF"))});
  }
  kRegioni.first();
  // Thrown only now, when both lists hold the same regions and kRegioni stands on its first row,
  // so a caller that handles the error can still show what was read.
  if (failure) std::rethrow_exception(failure);
}
