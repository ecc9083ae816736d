#pragma once
// The reports of the data module, declared on the band engine's document
// (reports/ReportDocument.h) from its memory tables: the MRL list, the
// substance and product lists in their three forms, the substance sheets
// and the product sheets. The frame's update text and web address are set
// by the module.
#include <QStringList>
#include <functional>
#include <vector>

#include "Common/MemTable.h"
#include "reports/ReportDocument.h"

namespace report {

// ppReportLMR, landscape: TmpStpLmr in its order.
ReportDocument MrlReport(const MemTable &limits, const QStringList &filterLines);

// rpElencoPa (0), rpElencoPaRid (1), rpElencoPaScad (2): TmpStpPa.
ReportDocument SubstanceListReport(int form, const MemTable &substances,
                                   const QStringList &filterLines);

// rpElencoPr (0), rpElencoPrRid (1), rpElencoPrScad (2): TmpStpPr.
ReportDocument ProductListReport(int form, const MemTable &products,
                                 const QStringList &filterLines);

// ppReportSchedaPa, portrait: one group per section row of kSchedePa.
ReportDocument SubstanceSheetReport(const MemTable &sections);

// The sub-lists of one product sheet (rows in the fields of
// DistributorFields(), CompositionFields() and UseFields()).
struct ProductSheetLists {
  std::vector<MemTable::Row> distributors;
  std::vector<MemTable::Row> composition;
  std::vector<MemTable::Row> uses;
};
// ppReportSchedaPr, portrait: one group per row of TmpStpSchedaPr, each on
// a new page; lists gives each product's sub-lists by COD_PRODOTTO.
ReportDocument ProductSheetReport(const MemTable &sheets,
                                  const std::function<ProductSheetLists(const QString &)> &lists);

// The rows of the printed register of treatments (TmpStpRegistro), one per
// treatment: DATA (date), ORA, PARTICELLA, IDENTIFICATIVO, COLTURA,
// CODICE_EPPO, PRODOTTO, NUM_REG, DOSE (number), UM_DOSE, SUPERFICIE_HA
// (number), AVVERSITA, BBCH, OPERATORE.
void DefineTreatmentRegisterTable(MemTable &rows);

// rpRegistroTrattamenti, landscape: "Registro dei trattamenti" of a farm's
// season, the farm and the season in the frame, the rows in their order.
ReportDocument TreatmentRegisterReport(const MemTable &rows, const QString &farm, int season);

}  // namespace report
