// Entry checks of the product filter: interval days and the earliest dates.
#include <gtest/gtest.h>

#include "products/ProductFilterValidators.h"

TEST(ProductFilterValidators, IntervalDays) {
  const QString refused = QStringLiteral("Inserire un valore numerico positivo.");
  for (const char *accepted : {"", "  ", "0", "21", " 7 ", "99999"})
    EXPECT_EQ(ValidateIntervalDays(QString::fromLatin1(accepted)), QString()) << accepted;
  // Whole days only: no decimals, signs, exponents or overflow.
  for (const char *wrong : {"abc", "-3", "7 giorni", "1,5", "1.5", "1e309", "inf", "100000"})
    EXPECT_EQ(ValidateIntervalDays(QString::fromLatin1(wrong)), refused) << wrong;
  // A dot that reads two ways names both readings.
  EXPECT_EQ(ValidateIntervalDays(QStringLiteral("1.125")),
            QStringLiteral("Il valore \"1.125\" inserito in \"Intervallo di sicurezza\" si può "
                           "leggere come 1,125 oppure come 1125. Scrivere \"1,125\" con la virgola "
                           "decimale oppure \"1125\" senza separatore."));
}

TEST(ProductFilterValidators, EarliestExpiryDates) {
  EXPECT_EQ(ValidateProductExpiryFrom(QDate(2009, 8, 31)),
            QStringLiteral("Data minima 01/09/2009"));
  EXPECT_EQ(ValidateProductExpiryFrom(QDate(2009, 9, 1)), QString());
  EXPECT_EQ(ValidateProductExpiryFrom(QDate()), QString());
  EXPECT_EQ(ValidateCropExpiryFrom(QDate(2017, 12, 31)), QStringLiteral("Data minima 01/01/2018"));
  EXPECT_EQ(ValidateCropExpiryFrom(QDate(2018, 1, 1)), QString());
}
