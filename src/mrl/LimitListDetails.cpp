/*
 * Reads three lookup tables into hashes and joins them to the limit list through calculated
 * fields, in place of joins in SQL. load fills the hashes by column position, so the column lists
 * and the statements must keep the same order. AddLimitListDetailFields then gives the table
 * closures that find a row's substance, plant product and regulations by key; a key that is not
 * found gives null values, as a left join would. The closures share ownership of the details, and
 * a small memory of the last row spares repeated lookups until the table signals a change.
 */
#include "mrl/LimitListDetails.h"

#include <QCollator>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

#include "Common/GridData.h"
#include "Common/MemTable.h"
#include "Common/SqlQuery.h"
#include "Common/TextCodec.h"
#include "Common/VekError.h"

namespace {

QSqlQuery runStatement(const QString &connectionName, const QStringList &lines) {
  const QSqlDatabase db = QSqlDatabase::database(connectionName);
  QSqlQuery query(db);
  // Has to be set before exec. The callers walk the rows once with next(), so the driver need not
  // keep those already read.
  query.setForwardOnly(true);
  if (!query.exec(SqlQuery::translate(lines.join(QLatin1Char('\n')), db)))
    throw VekError(query.lastError().text());
  return query;
}

// The row being loaded and what it found in the details: the calculated
// fields of one row ask in turn, the first looks up.
struct RowDetails {
  int row = -1;
  // Part of the memory's key together with the row number.
  const MemTable *table = nullptr;
  // The rows come by substance: its code as the row has it, found once.
  QString code;
  bool codeKnown = false;
  // Both pointers lead into the hashes of the details and hold only while those are neither
  // cleared nor filled again.
  const QList<QVariant> *substance = nullptr;
  const QList<QVariant> *plantProduct = nullptr;
};

}  // namespace

// The order must match SubstanceStatement after its leading CODICE: DecoPA is at index 3 here and
// is result column 4 there.
const QStringList &LimitListDetails::SubstanceColumns() {
  static const QStringList columns{
      QStringLiteral("BIOLOGICO"), QStringLiteral("CODICE_UE"), QStringLiteral("RevisioneEu"),
      QStringLiteral("DecoPA"),    QStringLiteral("REVOCATO"),  QStringLiteral("ISCR_ALLEGATO_I"),
      QStringLiteral("NoteLMR"),   QStringLiteral("Tipologia"), QStringLiteral("GruppoChimico")};
  return columns;
}

const QStringList &LimitListDetails::PlantProductColumns() {
  static const QStringList columns{QStringLiteral("DECO_ENG"), QStringLiteral("NOME_SCIENTIFICO"),
                                   QStringLiteral("ESEMPI"), QStringLiteral("APPLICAZIONI")};
  return columns;
}

// The first true WHEN wins, so a substance with both marks gets RevisioneEu 2, not 1; with neither
// mark, or with nulls, it gets 0.
QStringList LimitListDetails::SubstanceStatement() {
  return {QStringLiteral("select pa.CODICE,"),
          QStringLiteral("pa.BIOLOGICO,"),
          QStringLiteral("pa.CODICE_UE,"),
          QStringLiteral("RevisioneEu ="),
          QStringLiteral("CASE"),
          QStringLiteral("WHEN pa.NO_ISCR_ALLEGATO_I = 1 THEN 2"),
          QStringLiteral("WHEN pa.ISCR_ALLEGATO_I = 1 THEN 1"),
          QStringLiteral("ELSE 0"),
          QStringLiteral("END,"),
          QStringLiteral("pa.DECODIFICA as DecoPA,"),
          QStringLiteral("pa.REVOCATO,"),
          QStringLiteral("IsNull(pa.ISCR_ALLEGATO_I, 0) as ISCR_ALLEGATO_I,"),
          QStringLiteral("pa.SC_LMR as NoteLMR,"),
          QStringLiteral("dbo.GET_TIPI_PA(pa.CODICE) as Tipologia,"),
          QStringLiteral("dbo.GET_GRUPPICHIMICI_PA(pa.CODICE) as GruppoChimico"),
          QStringLiteral("from PRINCIPI_ATTIVI pa")};
}

QStringList LimitListDetails::PlantProductStatement() {
  return {QStringLiteral("select PV.ID_PV, PV.DECO_ENG, PV.NOME_SCIENTIFICO, PV.ESEMPI, "
                         "PV.APPLICAZIONI"),
          QStringLiteral("from PRODOTTI_VEGETALI PV")};
}

// The description comes before the file name: load reads them by position as the first and second
// of the pair.
QStringList LimitListDetails::RegulationStatement() {
  return {QStringLiteral("select N.ID_NORM_LMR, N.DESCRIZIONE, N.NOMEFILE"),
          QStringLiteral("from NORMATIVA_LMR N")};
}

// Makes codes meet that differ only in case or in trailing blanks: "ab1  " and "AB1" both become
// "AB1". Storing and looking up must both go through it, or such codes would miss each other.
QString LimitListDetails::codeKey(const QString &code) {
  QString key = code;
  while (key.endsWith(QLatin1Char(' '))) key.chop(1);
  return key.toUpper();
}

void LimitListDetails::clear() {
  loaded_ = false;
  substances_.clear();
  codes_.clear();
  // The cached order has to go as well, since substanceCodesByName returns it whenever it is not
  // empty.
  codesByName_.clear();
  plantProducts_.clear();
  regulations_.clear();
}

QStringList LimitListDetails::substanceCodesByName() const {
  // Sorted at the first call and then kept in a mutable member, so this const method does write.
  // With no codes loaded it returns the empty list.
  if (!codesByName_.isEmpty() || codes_.isEmpty()) return codesByName_;
  const int name = int(SubstanceColumns().indexOf(QStringLiteral("DecoPA")));
  struct Entry {
    QString code;
    bool hasName;
    QCollatorSortKey key;
  };
  std::vector<Entry> entries;
  entries.reserve(size_t(codes_.size()));
  for (const QString &code : codes_) {
    const QVariant stored = substances_.value(codeKey(code)).value(name);
    // The sort key is made once per code, so the comparisons need not decode and collate the names
    // again.
    entries.push_back(
        {code, !stored.isNull(), GridTextCollator().sortKey(DecodeText(stored.toString()))});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
    // True when a is the one without a name, which puts the unnamed substances first.
    if (a.hasName != b.hasName) return !a.hasName;
    const int byName = a.key.compare(b.key);
    if (byName != 0) return byName < 0;
    return a.code.compare(b.code, Qt::CaseInsensitive) < 0;
  });
  for (const Entry &e : entries) codesByName_ << e.code;
  return codesByName_;
}

void LimitListDetails::load(const QString &connectionName) {
  if (loaded_) return;
  try {
    QSqlQuery substances = runStatement(connectionName, SubstanceStatement());
    const int substanceValues = int(SubstanceColumns().size());
    while (substances.next()) {
      QList<QVariant> values;
      values.reserve(substanceValues);
      // Column 0 is the key, so the values start at 1 and land in the list at c - 1.
      for (int c = 1; c <= substanceValues; ++c) values << substances.value(c);
      // insert replaces: of two codes with the same key the later row's values stay, while codes_
      // keeps both spellings.
      substances_.insert(codeKey(substances.value(0).toString()), values);
      codes_ << substances.value(0).toString();
    }
    QSqlQuery plantProducts = runStatement(connectionName, PlantProductStatement());
    const int plantProductValues = int(PlantProductColumns().size());
    while (plantProducts.next()) {
      QList<QVariant> values;
      for (int c = 1; c <= plantProductValues; ++c) values << plantProducts.value(c);
      plantProducts_.insert(plantProducts.value(0).toInt(), values);
    }
    QSqlQuery regulations = runStatement(connectionName, RegulationStatement());
    while (regulations.next())
      regulations_.insert(regulations.value(0).toInt(),
                          {regulations.value(1), regulations.value(2)});
  } catch (...) {
    // A failure in the second or third statement leaves the earlier hashes filled. Without this a
    // new attempt would append the same codes to codes_ again.
    clear();
    throw;
  }
  // Set last, so that isLoaded() is true only once all three tables are in.
  loaded_ = true;
}

void AddLimitListDetailFields(MemTable &qLmr, const std::shared_ptr<LimitListDetails> &details) {
  // Held by shared pointer because the copies of rowDetails in the field closures must all see the
  // same last row.
  auto current = std::make_shared<RowDetails>();
  // The details of the row, looked up once per row.
  const auto rowDetails = [details, current](const MemTable &t, int row) -> const RowDetails & {
    if (current->row != row || current->table != &t) {
      current->row = row;
      current->table = &t;
      const QString code = t.rowValue(row, QStringLiteral("CODICE_PA")).toString();
      // Neighbouring rows of one substance skip this lookup: three rows with codes A, A, B cost
      // two substance lookups but three for the plant product.
      if (!current->codeKnown || code != current->code) {
        const auto substance = details->substances_.constFind(LimitListDetails::codeKey(code));
        current->substance =
            substance == details->substances_.constEnd() ? nullptr : &substance.value();
        current->code = code;
        current->codeKnown = true;
      }
      const auto plantProduct =
          details->plantProducts_.constFind(t.rowValue(row, QStringLiteral("ID_PV")).toInt());
      current->plantProduct =
          plantProduct == details->plantProducts_.constEnd() ? nullptr : &plantProduct.value();
    }
    return *current;
  };
  // A new load starts with row 0 again, and a new order puts other values
  // in the rows, whose calculated fields may be computed afterwards: what
  // the last row found is stale.
  const auto forget = [current] {
    current->row = -1;
    // Forces a new lookup even for the same code, since the old pointer may lead into hashes that
    // were filled again meanwhile.
    current->codeKnown = false;
  };
  // With qLmr as the context object, the connections end with the table.
  QObject::connect(&qLmr, &MemTable::stateChanged, &qLmr, forget);
  QObject::connect(&qLmr, &MemTable::dataReset, &qLmr, forget);

  // Picks the field type by name; a column added to either list becomes text unless it is named
  // here.
  const auto types = [](const QString &column) {
    if (column == QLatin1String("BIOLOGICO") || column == QLatin1String("REVOCATO") ||
        column == QLatin1String("ISCR_ALLEGATO_I"))
      return FieldType::Boolean;
    if (column == QLatin1String("RevisioneEu")) return FieldType::Integer;
    return FieldType::String;
  };
  const QStringList &substanceColumns = LimitListDetails::SubstanceColumns();
  for (int i = 0; i < substanceColumns.size(); ++i)
    qLmr.addCalculatedField(substanceColumns[i], types(substanceColumns[i]),
                            [rowDetails, i](const MemTable &t, int row) -> QVariant {
                              const RowDetails &d = rowDetails(t, row);
                              // The field's index is also the position in the values, which is why
                              // column list and loaded values must agree.
                              return d.substance ? d.substance->at(i) : QVariant();
                            });
  const QStringList &plantProductColumns = LimitListDetails::PlantProductColumns();
  for (int i = 0; i < plantProductColumns.size(); ++i)
    qLmr.addCalculatedField(plantProductColumns[i], FieldType::String,
                            [rowDetails, i](const MemTable &t, int row) -> QVariant {
                              const RowDetails &d = rowDetails(t, row);
                              return d.plantProduct ? d.plantProduct->at(i) : QVariant();
                            });
  // The regulation fields differ only in the key column they follow and in the half of the pair
  // they show.
  const struct {
    const char *field;
    const char *key;
    bool file;
  } regulationFields[] = {{"RiferimentoNormativo", "ID_NORM_LMR", false},
                          {"FilePDF", "ID_NORM_LMR", true},
                          {"FilePDFPrec", "ID_NORM_LMR_PREC", true},
                          {"FilePDFFuturo", "ID_NORM_LMR_FUTURO", true}};
  for (const auto &r : regulationFields) {
    // Copied out of the array, which ends with this function while the closures live on with the
    // table.
    const QString key = QLatin1String(r.key);
    const bool file = r.file;
    qLmr.addCalculatedField(QLatin1String(r.field), FieldType::String,
                            [details, key, file](const MemTable &t, int row) -> QVariant {
                              const QVariant id = t.rowValue(row, key);
                              // Without this test a null key would turn into 0 and be looked up as
                              // a regulation number.
                              if (id.isNull()) return QVariant();
                              const auto found = details->regulations_.constFind(id.toInt());
                              if (found == details->regulations_.constEnd()) return QVariant();
                              return file ? found->second : found->first;
                            });
  }
}
