// The sheet of a fertiliser: its eight queries opened and closed together,
// the calculated texts, and the places of its pictograms.
#include <gtest/gtest.h>

#include "fertilisers/FertiliserArchiveFixture.h"
#include "fertilisers/FertiliserSheet.h"
#include "fertilisers/FertiliserSheetGrids.h"
#include "windows/HazardPictograms.h"

namespace {

// The list holds the addresses of the sheet's own members, so the loops below see each query's
// current state; the list must not outlive the sheet.
QList<SqlQuery *> queries(FertiliserSheet &s) {
  return {&s.qFertDati,   &s.qFertDistr, &s.qFertModAppl, &s.qFertPittogrammi,
          &s.qFertTitoli, &s.qFertMeso,  &s.qFertMicro,   &s.qFertMatp};
}

}  // namespace

TEST(FertiliserSheet, TheQueriesOpenAndCloseTogether) {
  vektest::FertiliserArchive archive;
  FertiliserSheet sheet(archive.connection);
  sheet.setActive(true, "2");
  for (SqlQuery *q : queries(sheet)) EXPECT_TRUE(q->isOpen()) << q->objectName().toStdString();
  EXPECT_EQ(sheet.fertiliserId(), 2);
  // Reads the first record unless told otherwise. A null field becomes an empty text here, so the
  // empty "Extra" expected of the micro elements holds for null and for "" alike.
  const auto value = [](const SqlQuery &q, const char *field, int record = 0) {
    return q.recordValue(record, QLatin1String(field)).toString();
  };
  EXPECT_EQ(value(sheet.qFertDati, "NumReg"), "Non presente nel SIAN");
  EXPECT_EQ(value(sheet.qFertDati, "DecoAvvClp"), "Pericolo");
  EXPECT_EQ(value(sheet.qFertDati, "DecoFormulazione"), "Solido");
  EXPECT_EQ(value(sheet.qFertDati, "DecoTipo"), "Letame");
  EXPECT_EQ(value(sheet.qFertDati, "DecoAll"), "Allegato 1 - Concimi");
  EXPECT_EQ(value(sheet.qFertDati, "CodFabb"), "001/10");
  EXPECT_EQ(value(sheet.qFertDistr, "RAG_SOC"), "Distributore Due");
  EXPECT_EQ(value(sheet.qFertTitoli, "Extra"), "(*)");
  EXPECT_EQ(value(sheet.qFertTitoli, "DecoRaggr1"), "Gruppo 02");
  EXPECT_EQ(value(sheet.qFertTitoli, "DecoRaggr2"), "Principali");
  EXPECT_EQ(value(sheet.qFertMeso, "Extra"), "(*) Informazioni fornite dall'Azienda");
  EXPECT_EQ(value(sheet.qFertMicro, "Extra"), "");
  EXPECT_EQ(value(sheet.qFertMatp, "DecoMatp"), "Letame");
  EXPECT_EQ(value(sheet.qFertMatp, "Extra"), "(*) Informazioni fornite dall'Azienda");
  // The trailing blanks belong to the expected hint. The grid row carries only the mark "(*)", the
  // hint spells it out, and a row without the mark gives an empty hint.
  EXPECT_EQ(CompanyInformationHint(sheet.qFertTitoli, 0),
            "Informazioni fornite dall'Azienda       ");
  EXPECT_EQ(CompanyInformationHint(sheet.qFertMicro, 0), "");
  sheet.setActive(false);
  for (SqlQuery *q : queries(sheet)) EXPECT_FALSE(q->isOpen()) << q->objectName().toStdString();
}

TEST(FertiliserSheet, FivePictogramPlacesAndAnEmptyPlaceForAMissingPicture) {
  vektest::FertiliserArchive archive;
  FertiliserSheet sheet(archive.connection);
  sheet.setActive(true, "1");
  FertiliserSheetView view = sheet.view();
  // ASSERT and not EXPECT: the lines below index the places, and a shorter list would be read past
  // its end.
  ASSERT_EQ(view.pictograms.size(), 5u);  // six pictograms, five places
  // The CLP pictograms are the program's drawings, whatever the archive
  // holds (GHS02 has no picture there).
  EXPECT_EQ(view.pictograms[0], HazardPictogramSvg("GHS01"));
  EXPECT_EQ(view.pictograms[1], HazardPictogramSvg("GHS02"));
  EXPECT_EQ(view.pictograms[4], HazardPictogramSvg("GHS05"));
  EXPECT_FALSE(view.organic);
  // The sheet stays active and only its key changes. The view was taken before that, so it has to
  // be asked for again.
  sheet.showKey("2");
  view = sheet.view();
  ASSERT_EQ(view.pictograms.size(), 3u);
  EXPECT_EQ(view.pictograms[1], HazardPictogramSvg("GHS03"));
  EXPECT_TRUE(view.pictograms[2].isEmpty());  // another code, no picture
  EXPECT_TRUE(view.organic);
}

TEST(FertiliserSheet, SignalWords) {
  const std::pair<const char *, const char *> words[] = {
      {"N", "Nessuna"}, {"A", "Attenzione"}, {"P", "Pericolo"}, {"I", "Irritante"},
      {"", ""},         {"X", ""},           {"a", ""}};
  // The codes are matched by case: "A" gives "Attenzione" and "a" nothing. An unknown code gives
  // an empty text, not an error.
  for (const auto &[code, text] : words) EXPECT_EQ(FertiliserWarningText(code), text) << code;
  // Three rows of 21 pixels plus 100: 3 * 21 + 100 = 163. The page test expects the same height of
  // the real detail window.
  EXPECT_EQ(TitleDetailHeight(3), 163);
}
