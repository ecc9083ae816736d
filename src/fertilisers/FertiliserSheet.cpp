/*
 * Holds the eight queries behind the sheet of one fertiliser and extracts from them what the sheet
 * draws beside its fields. The constructor gives each query its statement and hands them all to
 * the base class, together with the parameter name they share. view() reads rows that are already
 * loaded and opens nothing, so before a fertiliser is loaded it returns the defaults.
 */
#include "fertilisers/FertiliserSheet.h"

#include "Common/DisplayTexts.h"
#include "Common/FieldSpecs.h"
#include "Common/VEKUtils.h"
#include "fertilisers/FertiliserSheetStatements.h"
#include "windows/HazardPictograms.h"

namespace S = FertiliserSheetStatements;

QString FertiliserWarningText(const QString &code) {
  // A blank code is no warning: the text of a revoked product's.
  return HazardWarningText(code, true);
}

FertiliserSheet::FertiliserSheet(const QString &connectionName, QObject *parent)
    : SheetQueries(QStringLiteral("ID_FERT_PROD"), parent),
      qFertDati(QStringLiteral("qFertDati"), this, connectionName),
      qFertDistr(QStringLiteral("qFertDistr"), this, connectionName),
      qFertModAppl(QStringLiteral("qFertModAppl"), this, connectionName),
      qFertPittogrammi(QStringLiteral("qFertPittogrammi"), this, connectionName),
      qFertTitoli(QStringLiteral("qFertTitoli"), this, connectionName),
      qFertMeso(QStringLiteral("qFertMeso"), this, connectionName),
      qFertMicro(QStringLiteral("qFertMicro"), this, connectionName),
      qFertMatp(QStringLiteral("qFertMatp"), this, connectionName) {
  // Each statement filters on :ID_FERT_PROD, the name passed to SheetQueries above. A new
  // statement has to use the same parameter.
  const std::pair<SqlQuery *, QStringList> statements[] = {{&qFertDati, S::Data()},
                                                           {&qFertDistr, S::Distributors()},
                                                           {&qFertModAppl, S::ApplicationMethods()},
                                                           {&qFertPittogrammi, S::Pictograms()},
                                                           {&qFertTitoli, S::Titles()},
                                                           {&qFertMeso, S::Meso()},
                                                           {&qFertMicro, S::Micro()},
                                                           {&qFertMatp, S::RawMaterials()}};
  QList<SqlQuery *> queries;
  for (const auto &[query, sql] : statements) {
    query->setReadOnly(true);
    query->setSql(sql);
    queries << query;
  }
  // DecoAvvClp is not selected by the statement but worked out for each row from
  // COD_AVVERTENZA_CLP, which arrives through "p.*". Replacing "p.*" with a column list would have
  // to keep that code.
  AddCalculatedText(qFertDati, QStringLiteral("DecoAvvClp"), 20, QStringLiteral("Avvertenza"),
                    [](const MemTable &t, int row) -> QVariant {
                      return FertiliserWarningText(
                          t.rowValue(row, QStringLiteral("COD_AVVERTENZA_CLP")).toString());
                    });
  setQueries(queries);
}

FertiliserSheetView FertiliserSheet::view() const {
  FertiliserSheetView view;
  // A closed or empty query leaves the organic mark at false. Otherwise the first row decides.
  if (qFertDati.isOpen() && !qFertDati.isEmpty())
    view.organic = VarToBoolZ(qFertDati.recordValue(0, QStringLiteral("BIO")));
  // A closed query gives no pictures. With seven rows, records 0 to 4 are used and the last two
  // dropped; with three rows the vector has three entries. An entry is added for each row, even if
  // its picture is empty, so later pictures keep their places.
  for (int record = 0;
       qFertPittogrammi.isOpen() && record < qFertPittogrammi.recordCount() && record < 5; ++record)
    view.pictograms.push_back(PictogramPicture(
        qFertPittogrammi.recordValue(record, QStringLiteral("COD_PITTOGRAMMA")).toString(),
        qFertPittogrammi.recordValue(record, QStringLiteral("IMMAGINE")).toByteArray()));
  return view;
}
