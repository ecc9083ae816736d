#pragma once
// The sheet of the current substance (page "Scheda"): the substance record
// qPaDati with the monograph texts, and the summary of its authorised uses
// qRiepilogoImpPa. Both read-only, for one substance code (the parameter
// CODICE), open together only while the sheet shows.
#include <QString>

#include "Common/SqlQuery.h"
#include "data/SheetQueries.h"
#include "data/UseSummary.h"

// What the sheet shows beside the texts of the current substance.
struct SubstanceSheetView {
  bool organic = false;      // ImgPaBio
  bool yellowLight = false;  // ImgPaSfGiallo: revoked, stocks usable (SCORTE)
  bool redLight = false;     // ImgPaSfRosso: revoked without stocks
  UseSummaryLayout uses;     // the reference column and the summary's width
};

class SubstanceSheet : public SheetQueries {
  Q_OBJECT
 public:
  explicit SubstanceSheet(const QString &connectionName, QObject *parent = nullptr);

  SqlQuery qPaDati;
  SqlQuery qRiepilogoImpPa;

  // The summary of uses with the consultation-mode condition, re-run (and
  // kept for the next substances).
  void refresh(int consultationMode);

  SubstanceSheetView view() const;
};
