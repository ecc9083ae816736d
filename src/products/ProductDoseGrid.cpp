/*
 * Turns the records of the dose list into what the grid dbGridPrDosi shows.
 * DefineProductDoseColumns adds the columns and hooks in two callbacks: DoseIntervalText supplies
 * the text of the CARENZA column and DoseRowStyle the colour of a row. Both read the record they
 * are given by field name and keep no state, so they depend on the fields of the table and not on
 * which columns are visible. DoseTextWindowFor works the other way round, from the name of a
 * column back to the field and title of its text window.
 */
#include "products/ProductDoseGrid.h"

#include "Common/ArchiveDates.h"
#include "Common/DisplayTexts.h"
#include "Common/GridColumnFactory.h"
#include "Common/VEKUtils.h"

namespace {

// Shared by the column definitions and by DoseTextWindowFor, which looks for this prefix followed
// by the field name. A different prefix in one of the two places would leave the text buttons
// without a window.
const QString kPrefix = QStringLiteral("dbGridPrDosi");

}  // namespace

GridStyle DoseRowStyle(const MemTable &table, int record, const QDateTime &now) {
  // The expiry is taken as the start of its day, so the colour changes at midnight: for a dose
  // expiring on 10 March, a `now` of 9 March 23:59 gives orange and 10 March 00:00 already gives
  // red. A value that is no valid date gets the default style.
  const QDate expiry = ArchiveDateOf(table.recordValue(record, QStringLiteral("SCADENZA_DOSI")));
  if (!expiry.isValid()) return GridStyle();
  return expiry.startOfDay() <= now ? GridStyle::named(GridStyle::TestoRosso)
                                    : GridStyle::named(GridStyle::TestoArancione);
}

QString DoseIntervalText(const MemTable &table, int record) {
  const QVariant expiry = table.recordValue(record, QStringLiteral("SCADENZA_DOSI"));
  const QString formerInterval = table.recordValue(record, QStringLiteral("EX_IS")).toString();
  // With an expiry date and EX_IS "7" the text is "7"; if either of the two is missing, the
  // current interval is formatted instead. EX_IS is returned as stored, without trimming.
  if (ArchiveDateOf(expiry).isValid() && !IsBlank(formerInterval)) return formerInterval;
  return CarenzaText(table.recordValue(record, QStringLiteral("CARENZA")),
                     table.recordValue(record, QStringLiteral("CARENZA_P")));
}

void DefineProductDoseColumns(GridData &grid) {
  GridColumn name = TextColumn(kPrefix, QStringLiteral("NomeCommercialeD"),
                               QStringLiteral("Prodotto"), 200, false);
  // Group level 0 makes the product name the heading of the rows below it, which is why the column
  // itself is created hidden.
  name.groupIndex = 0;
  grid.addColumn(name);
  grid.addColumn(ImageColumn(kPrefix, QStringLiteral("BIO"), QStringLiteral("Bio"), 40));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("Composizione"), QStringLiteral("Composizione"), 220));
  grid.addColumn(
      ButtonColumn(kPrefix, QStringLiteral("CodMoa"), QStringLiteral("Codice MoA"), 100));
  grid.addColumn(TextColumn(kPrefix, QStringLiteral("Formulaz"), QStringLiteral("Form."), 50));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("Impiego"), QStringLiteral("Impiego in etichetta"), 140));
  grid.addColumn(TextColumn(kPrefix, QStringLiteral("DECO_DETTAGLIO_IMP"),
                            QStringLiteral("Dettaglio Impiego"), 120));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("DecoImp"), QStringLiteral("Tipo Impiego"), 90));
  grid.addColumn(TextColumn(kPrefix, QStringLiteral("NOME_SCI"),
                            QStringLiteral("Nome Avversità in etichetta "), 180));
  GridColumn interval =
      TextColumn(kPrefix, QStringLiteral("CARENZA"), QStringLiteral("I.S."), 70, false);
  // The cell text comes from the whole record, not from CARENZA alone, because EX_IS can replace
  // the interval and CARENZA_P takes part in its wording.
  interval.displayText = DoseIntervalText;
  grid.addColumn(interval);
  grid.addColumn(CheckColumn(kPrefix, QStringLiteral("MS"), QStringLiteral("MS/AC"), 50));
  grid.addColumn(TextColumn(kPrefix, QStringLiteral("DOSE_MIN"), QStringLiteral("Dose inf"), 70));
  grid.addColumn(TextColumn(kPrefix, QStringLiteral("DOSE_MAX"), QStringLiteral("Dose sup"), 70));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("DECO_UM_DOSE"), QStringLiteral("Unità Dose"), 80));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("DOSE_MIN_2"), QStringLiteral("Dose 2 inf"), 70));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("DOSE_MAX_2"), QStringLiteral("Dose 2 sup"), 70));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("DECO_UM_DOSE_2"), QStringLiteral("Unità Dose 2"), 80));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("ACQUA_HA_MIN"), QStringLiteral("Acqua l/ha inf"), 80));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("ACQUA_HA_MAX"), QStringLiteral("Acqua l/ha sup"), 80));
  grid.addColumn(TextColumn(kPrefix, QStringLiteral("QTA_MAX"), QStringLiteral("Q.tà max"), 70));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("DECO_UM_QTA_MAX"), QStringLiteral("Unità Q.tà max"), 80));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("NUM_MAX_INT"), QStringLiteral("N. max coltura"), 70));
  GridColumn reference = TextColumn(kPrefix, QStringLiteral("RIF_MAX_TRATT"),
                                    QStringLiteral("Rif. N. max coltura"), 90);
  // The combo is filled before the column is handed to the grid. Both reference columns take their
  // entries from ReferencePeriodCodes, so a code reads the same in either.
  FillCodeCombo(reference, ReferencePeriodCodes());
  grid.addColumn(reference);
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("NUM_MAX_INT2"), QStringLiteral("N. max 2"), 70));
  GridColumn reference2 =
      TextColumn(kPrefix, QStringLiteral("RIF_MAX_TRATT2"), QStringLiteral("Rif. n. max 2"), 90);
  FillCodeCombo(reference2, ReferencePeriodCodes());
  grid.addColumn(reference2);
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("NUM_MAX_INT_AVV"), QStringLiteral("N. max altro"), 70));
  grid.addColumn(TextColumn(kPrefix, QStringLiteral("INTERV_TRATT"),
                            QStringLiteral("Intervallo gg. inf"), 80));
  grid.addColumn(TextColumn(kPrefix, QStringLiteral("INTERV_TRATT_MAX"),
                            QStringLiteral("Intervallo gg. sup"), 80));
  grid.addColumn(TextColumn(kPrefix, QStringLiteral("DECO_SITO"), QStringLiteral("Sito"), 100));
  grid.addColumn(TextColumn(kPrefix, QStringLiteral("DECO_METODO_DIST"),
                            QStringLiteral("Metodo tratt."), 100));
  grid.addColumn(TextColumn(kPrefix, QStringLiteral("DECO_STADIO_AVV"),
                            QStringLiteral("Stadio avversità"), 100));
  grid.addColumn(TextColumn(kPrefix, QStringLiteral("DECO_STADIO_COLT"),
                            QStringLiteral("Stadio coltura"), 100));
  grid.addColumn(ButtonColumn(kPrefix, QStringLiteral("EPOCA_INTERVENTO"),
                              QStringLiteral("Epoca intervento"), 160));
  grid.addColumn(ButtonColumn(kPrefix, QStringLiteral("NOTE"), QStringLiteral("Note"), 160));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("DECORRENZA"), QStringLiteral("Decorrenza Dosi"), 90));
  grid.addColumn(
      TextColumn(kPrefix, QStringLiteral("SCADENZA_DOSI"), QStringLiteral("Scadenza Dosi"), 90));
  // DoseIntervalText reads CARENZA_P and EX_IS from the record, so hiding their columns does not
  // affect the interval shown.
  for (const char *field : {"CARENZA_P", "EX_IS", "ID_DOSE", "DISTRIBUTORI"})
    grid.addColumn(HiddenColumn(kPrefix, QString::fromLatin1(field)));

  // The clock is read here, at each call, and not when the columns are defined: a grid left open
  // past midnight turns a dose red at its next drawing without a reload. DoseRowStyle itself gets
  // the time as an argument and so gives the same answer for the same input.
  grid.setRowStyle([](const MemTable &t, int record) {
    return DoseRowStyle(t, record, QDateTime::currentDateTime());
  });
}

std::optional<DoseTextWindow> DoseTextWindowFor(const QString &columnName) {
  // Column names are compared without regard to case. CodMoa is a button column too but has no
  // text window, so it ends in nullopt like the plain text columns; the caller has to test the
  // result before using it.
  if (columnName.compare(kPrefix + QStringLiteral("EPOCA_INTERVENTO"), Qt::CaseInsensitive) == 0)
    return DoseTextWindow{QStringLiteral("EPOCA_INTERVENTO"), QStringLiteral("Epoca Intervento")};
  if (columnName.compare(kPrefix + QStringLiteral("NOTE"), Qt::CaseInsensitive) == 0)
    return DoseTextWindow{QStringLiteral("NOTE"), QStringLiteral("Note")};
  return std::nullopt;
}
