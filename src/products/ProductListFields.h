#pragma once
// The fields of the product list qPr and of the dose list qPrDosi: the
// persistent fields with their headers and types (so that the grids know
// them before the first filter), and the calculated fields filled for every
// row as the lists load.
//
// qPr: NomeCommercialeD (decoded name), DecoImp (use-type name), Miscela
// (partner substances, only while the list is grouped by mixture),
// Pittogrammi and FrasiH (the product's codes), CodMoa (MoA codes of
// PA1..PA6), Composizione. qPrDosi: NomeCommercialeD, DecoImp,
// Composizione, CodMoa (PA1..PA3 only) and the lookup Impiego (the crop
// name of ID_PV).
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "Common/MemTable.h"
#include "products/ProductDetails.h"

// The mixture grouping of the filter run that loads the list: Miscela is
// computed only while the list is grouped by mixture ("in miscela"), for
// the first chosen substance ("S.a. 1", key and shown text).
struct MixtureChoice {
  bool grouped = false;
  QString firstSubstanceKey;
  QString firstSubstanceText;
};

// What the calculated fields need besides the row itself.
struct ProductListContext {
  // The mixture choice of the running filter; read once per load of qPr.
  std::function<MixtureChoice()> mixture;
  // The product's pictogram codes and H-phrase codes ("GHS02,GHS07"): the
  // code lists of the shared data module.
  std::function<QString(const QString &productCode)> pictograms;
  std::function<QString(const QString &productCode)> hPhrases;
};

// The calculated fields of qPr and qPrDosi and what they read. Adds the
// persistent and calculated fields to both tables (which must have no
// fields yet and must outlive this object). Each new load of qPr reads the
// mixture choice again; the details read stay for the next lists (and the
// dose list), as long as this object and its connection.
class ProductListCalc : public QObject {
  Q_OBJECT
 public:
  ProductListCalc(MemTable &qPr, MemTable &qPrDosi, const QString &connectionName,
                  ProductListContext context, QObject *parent = nullptr);
  // The tables' rows are computed when first read: rows not computed by
  // then keep these fields empty, as nothing this object reads is left.
  ~ProductListCalc() override;

  ProductDetailSource &details() { return details_; }
  const ProductListContext &context() const { return context_; }
  // The mixture choice the current load of qPr uses.
  const MixtureChoice &mixture();

 private:
  void defineListFields(MemTable &qPr);
  void defineDoseFields(MemTable &qPrDosi);

  QPointer<MemTable> qPr_;
  QPointer<MemTable> qPrDosi_;
  ProductDetailSource details_;
  ProductListContext context_;
  MixtureChoice mixture_;
  bool mixtureRead_ = false;
};

// The substance slots PA1..PA<count> of a physical row.
QStringList SubstanceSlots(const MemTable &table, int row, int count);
