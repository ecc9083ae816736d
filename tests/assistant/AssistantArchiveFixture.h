#pragma once
// The demo archive for the assistant's tests: product codes and crop keys
// found by their names, as the user picks them.
#include <QString>

#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "support/DemoDataModule.h"

namespace asstest {

// The code of the product the name list shows under that name (empty when
// none).
inline QString ProductCode(vektest::DemoDataModule &archive, const QString &name) {
  MemTable &names = archive.dm().kProdotti;
  for (int r = 0; r < names.recordCount(); ++r)
    if (names.recordValue(r, QStringLiteral("NomeCommercialeD")).toString() == name)
      return names.recordValue(r, QStringLiteral("COD_PRODOTTO")).toString();
  return QString();
}

// The key of a plant product by its code of the EU classification.
inline int PlantProductId(vektest::DemoDataModule &archive, const QString &code) {
  SqlQuery q(QStringLiteral("qPv"), nullptr, archive.connectionName());
  q.setSqlText(QStringLiteral("select ID_PV from PRODOTTI_VEGETALI where CODICE = ") +
               QuotedStr(code));
  q.open();
  return q.isEmpty() ? 0 : q.recordValue(0, 0).toInt();
}

// The crops of the assistant's cases.
constexpr int kVite = 115;  // Vite da vino, 0151020
constexpr int kMelo = 107;  // 0130010
constexpr int kPero = 108;  // 0130020

}  // namespace asstest

#define ASSTEST_REQUIRE_ARCHIVE(archive) VEKTEST_REQUIRE_DEMO(archive)
