#pragma once
// The report data module: each print copies what a page shows into a
// memory table of its own, completes it with the calculated texts of the
// reports, declares the report (reports/StpReports.h) and keeps it for the
// preview. The pages call the entry points below; the application creates
// the module after the main window and hands it to the pages that print.
//
// Nothing here moves a page's list or sheet: the sources are read by
// record, so the list position and the sheet's product stay as they were,
// also when a print fails.
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

#include "Common/MemTable.h"
#include "Common/SqlQuery.h"
#include "reports/ProductSheetPrint.h"
#include "reports/ReportDocument.h"

class TDM;

class TdmStp : public QObject {
  Q_OBJECT
 public:
  explicit TdmStp(TDM &dm, QObject *parent = nullptr);

  MemTable TmpStpLmr;
  MemTable TmpStpPa;
  MemTable TmpStpPr;
  MemTable TmpStpSchedaPr;
  MemTable kSchedePa;
  MemTable TmpStpRegistro;
  // Own read-only queries: one product's composition and companies, one
  // substance record (parameter CODICE).
  SqlQuery qComposizione;
  SqlQuery qAziende;
  SqlQuery qPa;

  // The report each entry point prepared last; the caller previews it
  // (reports/widgets/ReportPreview.h) when the entry point returns true.
  const report::ReportDocument &lastReport() const { return last_; }

  // --- MRL page
  // actStampaLMR: the MRL list qLmr with the legend of its filter.
  bool actStampaLMR(const MemTable &qLmr, const QStringList &filterLines);

  // --- substance page
  // form: 0 "Standard", 1 "Ridotta", 2 "Scadenze".
  bool StampaElencoPa(int form, const MemTable &list, const QStringList &filterLines);
  // The sections chosen in TfrmSelStpPa, in the order of SezioniSchedaPa().
  using SectionChoices = std::vector<bool>;
  // Adds the chosen, filled sections of the substance in qPa to kSchedePa.
  void AddSezioniSchedaPa(const SectionChoices &choices);
  // The current substance of the list, or every listed substance.
  bool StampaSchedaPaCorrente(const MemTable &list, const SectionChoices &choices);
  bool StampaSchedePaTutte(const MemTable &list, const SectionChoices &choices);
  // Previews kSchedePa ("Nessun dato da stampare." when empty).
  bool actStampaSchedaPa();

  // --- product page
  // componentType: the text of the filter's component-type box.
  bool StampaElencoPr(int form, const MemTable &list, const QStringList &filterLines,
                      const QString &componentType);
  // The sheet shown (its record and detail lists).
  bool actStampaSchedaPr(const ProductSheetTables &sheet);
  // The sheets of every listed product, one per page; only the fields the
  // multi-sheet form copies are printed, the others stay blank.
  bool actStpMultiSchedaPr(ProductSheetWalk &walk);

  // --- treatment assistant
  // The printed register of a farm's season: rows in the fields of
  // report::DefineTreatmentRegisterTable, by date and time.
  bool StampaRegistroTrattamenti(const MemTable &rows, const QString &farm, int season);

 private:
  struct SheetDetails {
    std::vector<MemTable::Row> distributors;  // RAGIONE_SOCIALE, WEB1
    std::vector<MemTable::Row> composition;   // SostanzaAttiva, PERCENTUALE, GRAMMI_LITRO
    std::vector<MemTable::Row> uses;  // Decodifica, CARENZA, CARENZA_P, REVOCATO, SCADENZA_IMP
  };
  bool nothingToPrint(const MemTable &source);
  void keep(report::ReportDocument document);
  QDate archiveDate();
  void fillProductTexts(const QString &componentType);
  void appendSheetRow(const ProductSheetTables &sheet, bool wholeRecord);
  bool previewProductSheets();

  TDM &dm_;
  report::ReportDocument last_;
  QHash<QString, SheetDetails> sheetDetails_;  // by COD_PRODOTTO
};
