// The limit in force of the MRL sheet, read on its own: the number with its
// unit, nothing for a missing or broken value.
#include <gtest/gtest.h>

#include <QVariant>

#include "mrl/LimitInForceText.h"

TEST(LimitInForceText, TheNumberCarriesItsUnit) {
  const struct {
    QVariant stored;
    QString shown;
  } cases[] = {
      {QVariant(0.8), "0,8 mg/kg"},
      {QVariant(0.01), "0,01 mg/kg"},
      {QVariant(15), "15 mg/kg"},
      {QVariant("2.5"), "2,5 mg/kg"},
      {QVariant(), ""},
      {QVariant("n.d."), ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(LimitInForceText(c.stored), c.shown) << c.stored.toString().toStdString();
}
