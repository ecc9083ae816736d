#pragma once
// The per-product details that the product list and the dose list compute
// for every row: the composition text, the mechanism-of-action codes of the
// substance slots, the partner substances of a mixture and the name of a
// plant product.
//
// Each product's composition is read once with one prepared statement
// (bound parameter) and kept until clear(), as is each substance's MoA
// code: the archive does not change while it is open, so a list with
// several rows per product, the dose list that follows it and the next
// filters read each product once. After kSingleReads products every
// composition of the archive is read in one statement, which then costs
// less than the statements per product would.
// The texts are the ones the per-row routines give (CompositionText of the
// display texts, the MoA code of a substance): same rules, fewer statements.
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One component of a product: substance code, decoded name (empty when the
// substance is missing), grams per litre and percentage (0 when null).
struct CompositionRow {
  QString substanceCode;
  QString name;
  double grams = 0;
  double percent = 0;
};

// "name (amount)" parts joined with ", " in order of the names: the amount
// is the grams per litre followed by " g/l" when above 0, else the
// percentage followed by "%" when above 0, else "-%". Components without a
// name are left out. The same text as CompositionText.
QString CompositionTextOf(const std::vector<CompositionRow> &rows);

// The mixture text of a product for the first chosen substance: empty when
// the product has no other component; else the text of the first substance
// followed, for each other component in alphabetical order of the names,
// by " + " and the name.
QString MixtureTextOf(const std::vector<CompositionRow> &rows, const QString &firstSubstanceKey,
                      const QString &firstSubstanceText);

class ProductDetailSource {
 public:
  // Products read one by one before the whole composition table is read:
  // about as many as cost what reading the whole table costs, so that no
  // list pays more than twice the least it could.
  static constexpr int kSingleReads = 800;

  explicit ProductDetailSource(const QString &connectionName, int singleReads = kSingleReads);
  ~ProductDetailSource();
  ProductDetailSource(const ProductDetailSource &) = delete;
  ProductDetailSource &operator=(const ProductDetailSource &) = delete;

  QString connectionName() const { return connectionName_; }
  // Forgets what was read and releases the prepared statements (a new list
  // load, or a connection about to close).
  void clear();

  // The components of a product in the order the archive returns them.
  // VekError with the engine's message when the statement fails.
  const std::vector<CompositionRow> &composition(const QString &productCode);
  QString compositionText(const QString &productCode);
  QString mixtureText(const QString &productCode, const QString &firstSubstanceKey,
                      const QString &firstSubstanceText);

  // CODICE (trimmed) of the substance's first MOA_PER_PRINC_ATT row; empty
  // when it has none.
  QString substanceMoaCode(const QString &substanceCode);
  // The MoA codes of the non-blank slots in order, joined with ","; a slot
  // without a code adds nothing.
  QString moaCodes(const QStringList &substanceSlots);

  // NOME_COLTURA of a plant product with a crop name (empty otherwise).
  QString cropName(const QVariant &plantProductId);

  // The stored name decoded, remembered per stored text.
  QString decoded(const QString &stored);

 private:
  QSqlQuery &prepared(std::unique_ptr<QSqlQuery> &query, const QString &sql);
  void loadCropNames();
  void loadAllCompositions();
  // The decoded name of a substance (empty when the archive has none).
  QString substanceName(const QString &substanceCode);

  QString connectionName_;
  int singleReadLimit_;
  std::unique_ptr<QSqlQuery> compositionQuery_;
  std::unique_ptr<QSqlQuery> moaQuery_;
  QHash<QString, std::vector<CompositionRow>> compositions_;  // upper-case product code
  QHash<QString, QString> compositionTexts_;                  // upper-case product code
  QHash<QString, QString> moaCodes_;                          // upper-case substance code
  QHash<QString, QString> decodedNames_;
  QHash<qlonglong, QString> cropNames_;
  bool cropNamesLoaded_ = false;
  int singleReads_ = 0;
  bool allCompositionsLoaded_ = false;
  QHash<QString, QString> storedNames_;  // upper-case substance code → stored name
  bool substanceNamesLoaded_ = false;
};
