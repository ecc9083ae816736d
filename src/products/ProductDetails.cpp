#include "products/ProductDetails.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>

#include "Common/VEKUtils.h"

namespace {

QString key(const QString &code) {
  return code.trimmed().toUpper();
}

int compareNames(const QString &a, const QString &b) {
  return QString::compare(a, b, Qt::CaseInsensitive);
}

// The components of one product; the substance names come from the list
// of names read once per load.
const QString kCompositionSql = QStringLiteral(
    "select c.COD_PA, c.PERCENTUALE, c.GRAMMI_LITRO"
    " from COMPOSIZIONE c"
    " where c.COD_PR = :COD_PR");

// Every composition, grouped by product in the order the statement per
// product gives them.
const QString kAllCompositionsSql = QStringLiteral(
    "select c.COD_PR, c.COD_PA, c.PERCENTUALE, c.GRAMMI_LITRO"
    " from COMPOSIZIONE c"
    " order by c.COD_PR, c.COD_PA");

const QString kSubstanceNamesSql = QStringLiteral("select CODICE, DECODIFICA from PRINCIPI_ATTIVI");

const QString kMoaSql = QStringLiteral(
    "select moa.CODICE"
    " from MOA_PER_PRINC_ATT mppa"
    "   left join MOA moa on"
    "     mppa.COD_MOA = moa.COD_MOA"
    " where mppa.COD_PA = :COD_PA"
    " order by mppa.COD_MOA");  // the first MoA row of the MoA table

}  // namespace

QString CompositionTextOf(const std::vector<CompositionRow> &rows) {
  struct Part {
    QString name, amount;
  };
  std::vector<Part> parts;
  for (const CompositionRow &row : rows) {
    if (IsBlank(row.name)) continue;
    QString amount;
    if (row.grams > 0)
      amount = GeneralNumberText(row.grams) + QStringLiteral(" g/l");
    else if (row.percent > 0)
      amount = GeneralNumberText(row.percent) + QLatin1Char('%');
    else
      amount = QStringLiteral("-%");
    parts.push_back({row.name, amount});
  }
  std::sort(parts.begin(), parts.end(), [](const Part &a, const Part &b) {
    const int c = compareNames(a.name, b.name);
    return c != 0 ? c < 0 : a.amount < b.amount;
  });
  QString text;
  for (const Part &p : parts)
    AppendWithSep(text, p.name + QStringLiteral(" (") + p.amount + QLatin1Char(')'),
                  QStringLiteral(", "));
  return text;
}

QString MixtureTextOf(const std::vector<CompositionRow> &rows, const QString &firstSubstanceKey,
                      const QString &firstSubstanceText) {
  QStringList partners;
  for (const CompositionRow &row : rows)
    if (key(row.substanceCode) != key(firstSubstanceKey)) partners << row.name;
  if (partners.isEmpty()) return QString();
  std::stable_sort(partners.begin(), partners.end(),
                   [](const QString &a, const QString &b) { return compareNames(a, b) < 0; });
  QString text = firstSubstanceText;
  for (const QString &name : partners) text += QStringLiteral(" + ") + name;
  return text;
}

ProductDetailSource::ProductDetailSource(const QString &connectionName, int singleReads)
    : connectionName_(connectionName), singleReadLimit_(singleReads) {}

ProductDetailSource::~ProductDetailSource() = default;

void ProductDetailSource::clear() {
  compositionQuery_.reset();
  moaQuery_.reset();
  compositions_.clear();
  compositionTexts_.clear();
  moaCodes_.clear();
  decodedNames_.clear();
  cropNames_.clear();
  cropNamesLoaded_ = false;
  singleReads_ = 0;
  allCompositionsLoaded_ = false;
  storedNames_.clear();
  substanceNamesLoaded_ = false;
}

QSqlQuery &ProductDetailSource::prepared(std::unique_ptr<QSqlQuery> &query, const QString &sql) {
  if (query) return *query;
  QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
  if (!db.isValid() || !db.isOpen())
    throw VekError(QStringLiteral("Connessione al database '%1' non aperta").arg(connectionName_));
  auto q = std::make_unique<QSqlQuery>(db);
  q->setForwardOnly(true);
  if (!q->prepare(SqlQuery::translate(sql, db)))
    throw VekError(QStringLiteral("Errore nella query: %1").arg(q->lastError().text()));
  query = std::move(q);
  return *query;
}

QString ProductDetailSource::decoded(const QString &stored) {
  if (stored.isEmpty()) return QString();
  auto it = decodedNames_.constFind(stored);
  if (it != decodedNames_.constEnd()) return *it;
  const QString name = DecodeText(stored);
  decodedNames_.insert(stored, name);
  return name;
}

QString ProductDetailSource::substanceName(const QString &substanceCode) {
  if (!substanceNamesLoaded_) {
    substanceNamesLoaded_ = true;
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(SqlQuery::translate(kSubstanceNamesSql, db)))
      throw VekError(QStringLiteral("Errore nella query: %1").arg(q.lastError().text()));
    while (q.next()) storedNames_.insert(key(q.value(0).toString()), q.value(1).toString());
  }
  const auto it = storedNames_.constFind(key(substanceCode));
  return it == storedNames_.constEnd() ? QString() : decoded(*it);
}

const std::vector<CompositionRow> &ProductDetailSource::composition(const QString &productCode) {
  const QString k = key(productCode);
  auto it = compositions_.find(k);
  if (it != compositions_.end()) return *it;
  if (!k.isEmpty() && !allCompositionsLoaded_ && singleReads_ >= singleReadLimit_) {
    loadAllCompositions();
    it = compositions_.find(k);
    if (it != compositions_.end()) return *it;
  }
  std::vector<CompositionRow> rows;
  if (!k.isEmpty() && !allCompositionsLoaded_) {
    ++singleReads_;
    QSqlQuery &q = prepared(compositionQuery_, kCompositionSql);
    q.bindValue(QStringLiteral(":COD_PR"), productCode);
    if (!q.exec())
      throw VekError(QStringLiteral("Errore nella query: %1").arg(q.lastError().text()));
    while (q.next()) {
      const QString substance = q.value(0).toString();
      rows.push_back(
          {substance, substanceName(substance), VarToFloatZ(q.value(2)), VarToFloatZ(q.value(1))});
    }
    q.finish();
  }
  return *compositions_.insert(k, std::move(rows));
}

void ProductDetailSource::loadAllCompositions() {
  allCompositionsLoaded_ = true;
  compositionQuery_.reset();
  QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(SqlQuery::translate(kAllCompositionsSql, db)))
    throw VekError(QStringLiteral("Errore nella query: %1").arg(q.lastError().text()));
  QString current;
  bool filling = false;
  while (q.next()) {
    const QString product = key(q.value(0).toString());
    if (product != current) {
      current = product;
      // Products read one by one keep what they read.
      filling = !compositions_.contains(product);
    }
    if (filling) {
      const QString substance = q.value(1).toString();
      compositions_[product].push_back(
          {substance, substanceName(substance), VarToFloatZ(q.value(3)), VarToFloatZ(q.value(2))});
    }
  }
}

QString ProductDetailSource::compositionText(const QString &productCode) {
  // A list has several rows per product: each text is made once.
  const QString k = key(productCode);
  auto it = compositionTexts_.constFind(k);
  if (it != compositionTexts_.constEnd()) return *it;
  return *compositionTexts_.insert(k, CompositionTextOf(composition(productCode)));
}

QString ProductDetailSource::mixtureText(const QString &productCode,
                                         const QString &firstSubstanceKey,
                                         const QString &firstSubstanceText) {
  return MixtureTextOf(composition(productCode), firstSubstanceKey, firstSubstanceText);
}

QString ProductDetailSource::substanceMoaCode(const QString &substanceCode) {
  const QString k = key(substanceCode);
  if (k.isEmpty()) return QString();
  auto it = moaCodes_.constFind(k);
  if (it != moaCodes_.constEnd()) return *it;
  QSqlQuery &q = prepared(moaQuery_, kMoaSql);
  q.bindValue(QStringLiteral(":COD_PA"), substanceCode.trimmed());
  if (!q.exec()) throw VekError(QStringLiteral("Errore nella query: %1").arg(q.lastError().text()));
  const QString code = q.next() ? q.value(0).toString().trimmed() : QString();
  q.finish();
  moaCodes_.insert(k, code);
  return code;
}

QString ProductDetailSource::moaCodes(const QStringList &substanceSlots) {
  QString codes;
  for (const QString &slot : substanceSlots) {
    if (IsBlank(slot)) continue;
    const QString code = substanceMoaCode(slot);
    if (!code.isEmpty()) AppendWithSep(codes, code, QStringLiteral(","));
  }
  return codes;
}

void ProductDetailSource::loadCropNames() {
  cropNamesLoaded_ = true;
  SqlQuery qVegetali(QStringLiteral("qVegetali"), nullptr, connectionName_);
  qVegetali.setSql({QStringLiteral("select ID_PV, CODICE, NOME_COLTURA from PRODOTTI_VEGETALI"),
                    QStringLiteral("where"), QStringLiteral("Coalesce(NOME_COLTURA, '') <> ''"),
                    QStringLiteral("order by"), QStringLiteral("NOME_COLTURA")});
  qVegetali.open();
  const int id = qVegetali.fieldIndex(QStringLiteral("ID_PV"));
  const int name = qVegetali.fieldIndex(QStringLiteral("NOME_COLTURA"));
  for (int r = 0; r < qVegetali.recordCount(); ++r)
    cropNames_.insert(qVegetali.recordValue(r, id).toLongLong(),
                      qVegetali.recordValue(r, name).toString());
}

QString ProductDetailSource::cropName(const QVariant &plantProductId) {
  if (plantProductId.isNull()) return QString();
  if (!cropNamesLoaded_) loadCropNames();
  return cropNames_.value(plantProductId.toLongLong());
}
