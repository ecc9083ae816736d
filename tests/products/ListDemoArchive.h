#pragma once
// The demo archive beside the programs (rodavu.db, restored by the setup
// tool), opened by the shared data module as the client opens it: embedded
// engine, database functions, dialect adapter, codec of the demo
// installation, pictogram and H-phrase lists loaded. One per test program.
#include <gtest/gtest.h>

#include <memory>

#include "Common/VEKUtils.h"
#include "data/TDM.h"
#include "products/ProductDataPages.h"
#include "products/ProductFilterState.h"
#include "products/ProductPageData.h"
#include "support/DemoDataModule.h"

namespace listtest {

// Demo products with a known state (their codes in the archive).
inline const QString kOrganicReg00123 = QStringLiteral("10001");
inline const QString kRevokedWithStocks = QStringLiteral("10002");
inline const QString kRevoked = QStringLiteral("10003");
inline const QString kTwoSubstancesOneMoa = QStringLiteral("10007");
inline const QString kThreeSubstances = QStringLiteral("10008");
inline const QString kGramsAndPercent = QStringLiteral("10009");
inline const QString kZeroGramsNoAmount = QStringLiteral("10010");
inline const QString kSevenPictograms = QStringLiteral("10011");
inline const QString kPictogramsGhs02Ghs07 = QStringLiteral("10012");
inline const QString kEveryIntervalMarker = QStringLiteral("10013");
inline const QString kDifferentIntervalWithReference = QStringLiteral("10015");
inline const QString kExpiredAndExpiringDoses = QStringLiteral("10016");
inline const QString kClassificationInProgress = QStringLiteral("10018");
inline const QString kParallelImport = QStringLiteral("10020");
// Plant products and adversities.
inline constexpr int kMelo = 107;
inline constexpr int kPero = 108;
// Revoked with stocks usable, with label doses against Carpocapsa on Pero.
inline const QString kRevokedWithStocksOnPero = QStringLiteral("10188");
inline const QString kCarpocapsa = QStringLiteral("AV0040");

// The demo data module with the product lists' context.
class DemoArchive {
 public:
  static DemoArchive *instance() {
    static DemoArchive archive;
    return vektest::DemoDataModule::instance() ? &archive : nullptr;
  }

  TDM &dm() { return vektest::DemoDataModule::instance()->dm(); }
  QString connectionName() const { return vektest::DemoDataModule::instance()->connectionName(); }

  // The pictogram and H-phrase code lists of the data module.
  ProductListContext context(std::function<MixtureChoice()> mixture = {}) {
    TDM *module = &dm();
    return {std::move(mixture), [module](const QString &c) { return module->ProductPictograms(c); },
            [module](const QString &c) { return module->ProductHPhrases(c); }};
  }
};

// A product page over the demo archive: the page data of the filter and
// the data pages with their calculated fields.
struct DemoPage {
  explicit DemoPage(DemoArchive &archive)
      : data(archive.connectionName()), pages(data, archive.context([this] {
          return MixtureChoice{data.groupByMixture(), mixtureKey, mixtureText};
        })) {}

  // Runs the product filter on the state (dose list with cbRicercaDosi).
  void apply(ProductFilterState state) {
    bool saveQuery = false;
    data.applyFilter(std::move(state), saveQuery);
  }

  ProductPageData data;
  QString mixtureKey;
  QString mixtureText;
  ProductDataPages pages;
};

// The records of a list for a product, in record order.
inline std::vector<int> RecordsOf(const MemTable &list, const QString &productCode) {
  std::vector<int> records;
  for (int r = 0; r < list.recordCount(); ++r)
    if (list.recordValue(r, QStringLiteral("COD_PRODOTTO")).toString() == productCode)
      records.push_back(r);
  return records;
}

}  // namespace listtest

#define LISTTEST_REQUIRE_ARCHIVE(archive)                             \
  listtest::DemoArchive *archive = listtest::DemoArchive::instance(); \
  if (!archive) GTEST_SKIP() << "no demo archive in " << vektest::binDir().toStdString()
