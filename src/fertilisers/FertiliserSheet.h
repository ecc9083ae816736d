#pragma once
// The sheet of the current fertiliser (page "Scheda"): its fields qFertDati,
// its distributors qFertDistr and application methods qFertModAppl, its
// pictograms qFertPittogrammi, its main titles qFertTitoli, meso and micro
// elements qFertMeso, qFertMicro and raw materials qFertMatp. All
// read-only, all for one fertiliser (the parameter ID_FERT_PROD), opened
// and closed together (OpenSchedaFert), open only while the sheet shows.
#include <QByteArray>
#include <QString>
#include <vector>

#include "Common/SqlQuery.h"
#include "data/SheetQueries.h"

// What the sheet shows beside the fields of the current fertiliser.
struct FertiliserSheetView {
  bool organic = false;  // the organic mark: BIO
  // The pictures of imgFertPitt1 ... imgFertPitt5: the pictogram rows in
  // order, at most five; a row without a picture leaves its place empty.
  std::vector<QByteArray> pictograms;
};

class FertiliserSheet : public SheetQueries {
  Q_OBJECT
 public:
  explicit FertiliserSheet(const QString &connectionName, QObject *parent = nullptr);

  SqlQuery qFertDati;
  SqlQuery qFertDistr;
  SqlQuery qFertModAppl;
  SqlQuery qFertPittogrammi;
  SqlQuery qFertTitoli;
  SqlQuery qFertMeso;
  SqlQuery qFertMicro;
  SqlQuery qFertMatp;

  // The fertiliser shown (0 while closed).
  int fertiliserId() const { return key().toInt(); }
  FertiliserSheetView view() const;
};

// DecoAvvClp, the CLP signal word of COD_AVVERTENZA_CLP: "N" Nessuna, "A"
// Attenzione, "P" Pericolo, "I" Irritante, anything else empty.
QString FertiliserWarningText(const QString &code);
