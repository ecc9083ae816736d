// What the farm and parcel windows and the BBCH box accept.
#include <gtest/gtest.h>

#include "Common/VekError.h"
#include "assistant/RegisterForms.h"

TEST(RegisterForms, TheAreaIsAnItalianNumberAboveZero) {
  EXPECT_DOUBLE_EQ(ParcelAreaOf("2,5"), 2.5);
  EXPECT_DOUBLE_EQ(ParcelAreaOf("1.250,75"), 1250.75);
  for (const char *refused : {"0", "-1", "", "due", "0,0"})
    EXPECT_THROW(ParcelAreaOf(QString::fromLatin1(refused)), VekError) << refused;
}

TEST(RegisterForms, APlannedHarvestDateThatDoesNotExistIsRefused) {
  EXPECT_EQ(PlannedHarvestOf(""), QDate());
  EXPECT_EQ(PlannedHarvestOf("15/09/2026"), QDate(2026, 9, 15));
  EXPECT_EQ(PlannedHarvestOf("29/02/2028"), QDate(2028, 2, 29));
  for (const char *refused : {"31/02/2026", "29/02/2026", "15-09-2026", "32/01/2026", "domani"})
    EXPECT_THROW(PlannedHarvestOf(QString::fromLatin1(refused)), VekError) << refused;
}

TEST(RegisterForms, TheBbchBoxTakesTwoDigits) {
  EXPECT_EQ(BbchCodeOf(""), "");
  EXPECT_EQ(BbchCodeOf("60 - Fioritura"), "60");
  EXPECT_EQ(BbchCodeOf(" 65 "), "65");
  for (const char *refused : {"6", "600", "fioritura", "6a", "-60"})
    EXPECT_THROW(BbchCodeOf(QString::fromLatin1(refused)), VekError) << refused;
}
