#pragma once
// The detail sheet of the current product (page "Scheda"): the product
// record qPrDati, its distributors qAziende, its composition qComposizione,
// its pictograms qPittogrammi and H phrases qFrasiH and the summary of its
// uses qRiepilogoImpPR. All read-only, all for one product code (the
// parameter COD_PRODOTTO), open together only while the sheet shows.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "Common/SqlQuery.h"
#include "data/PageHandOff.h"
#include "data/SheetQueries.h"

// The design-time statements of the sheet, line by line.
namespace ProductSheetStatements {
QStringList Product();       // qPrDati
QStringList Distributors();  // qAziende
QStringList Composition();   // qComposizione
QStringList Pictograms();    // qPittogrammi
QStringList HPhrases();      // qFrasiH
}  // namespace ProductSheetStatements

// The distributors as the sheet shows them (AziDistr): each company's name,
// or, when it has a web address, an HTML link to it opening in a new
// window; joined with ", ". Names and addresses are HTML-escaped.
// rows: RAGIONE_SOCIALE and WEB1 of each distributor.
QString DistributorLinksHtml(const MemTable &distributors);

// Where a product's data come from when the public register of authorised
// products added or updated it: "Registro pubblico del 25/11/2026" (the
// date of the register file) and its state there ("Stato nel registro:
// Revocato (15/03/2026)"). Both empty for a product the register never
// touched (DATA_REGISTRO_PUBBLICO null).
struct ProductRegisterOrigin {
  QString source;
  QString state;
};
ProductRegisterOrigin RegisterOriginOf(const QVariant &registerDate, const QVariant &stateText,
                                       const QVariant &stateDate);

// What the sheet shows beside the fields of the current product.
struct ProductSheetView {
  ProductRegisterOrigin registerOrigin;  // lbPrRegistro, lbPrStatoRegistro
  QString parallelImportMark;            // lbPrPP: " /IP" for a parallel import
  bool organic = false;                  // ImgPrBio
  bool yellowLight = false;              // ImgPrSfGiallo: revoked, stocks usable (SCORTE)
  bool redLight = false;                 // ImgPrSfRosso: revoked without stocks
  bool noteButton = false;               // btnNoteProd: NOTE_IMPIEGO not blank
  // The pictures of imgPitt1..imgPitt5 in order (at most five); an empty
  // picture leaves its slot hidden.
  std::vector<QByteArray> pictograms;
  // The column RIFERIMENTO of the summary of uses shows when a use has one;
  // the summary panel is then wider.
  bool referenceColumn = false;
  int summaryPanelWidth = 280;
};

class ProductSheet : public SheetQueries {
  Q_OBJECT
 public:
  using CodeList = std::function<QString(const QString &productCode)>;

  // pictograms, hPhrases: the product's code lists of the shared data module.
  explicit ProductSheet(const QString &connectionName, CodeList pictograms = {},
                        CodeList hPhrases = {}, QObject *parent = nullptr);

  SqlQuery qPrDati;
  SqlQuery qAziende;
  SqlQuery qComposizione;
  SqlQuery qPittogrammi;
  SqlQuery qFrasiH;
  SqlQuery qRiepilogoImpPR;

  // The six queries open for a product (setActive, showKey of
  // SheetQueries); the product shown.
  QString productCode() const { return key(); }
  // The summary of uses with the consultation-mode condition, re-run (and
  // kept for the next products), and the pictograms read again.
  void refresh(int consultationMode);

  ProductSheetView view() const;

  // The substances of a product for the substance page ("Sostanze
  // attive"): read from the composition the sheet shows when it shows that
  // product, otherwise from the same statement run for the product alone,
  // so that the hand-off always carries the product asked for and the
  // sheet keeps what it shows.
  SubstancesOfProduct substancesOf(const QString &productCode) const;

  // Calculated Tipologia of the sheet: the names of the product's types
  // joined with ", " in the order the archive gives them.
  QString productTypes(const QString &productCode) const;

 private:
  void defineFields();
  // The calculated SostanzaAttiva of a composition query.
  static void defineCompositionFields(SqlQuery &composition);

  QString connectionName_;
  CodeList pictograms_;
  CodeList hPhrases_;
};
