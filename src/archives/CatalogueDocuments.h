#pragma once
// Company catalogues (with the safety data sheets): the statements of the
// catalogue chooser and where the catalogue of one of its rows opens.
#include <QStringList>

#include "archives/DocumentSource.h"

// The statement of the chooser's query qAziende for a product: the
// companies of AZIENDE_PER_PRODOTTO with their catalogue address, ordered
// by company name. Fields COD_AZIENDA, COD_PRODOTTO, URL_CATALOGO,
// RAGIONE_SOCIALE.
QStringList ProductCatalogueStatement(const QString &productCode);
// The same four fields for a fertiliser (key ID_FERT_PROD): its
// distributors of FERT_PROD_PER_DIST, ordered by name.
QStringList FertiliserCatalogueStatement(qint64 fertiliserKey);

// One row of qAziende.
struct CatalogueRow {
  QString companyCode;  // COD_AZIENDA
  QString productCode;  // COD_PRODOTTO
  QString address;      // URL_CATALOGO
  QString companyName;  // RAGIONE_SOCIALE
};

// Where the row's catalogue opens: its own web address when it has one;
// else the file named by CatalogueFileName of product and company, offline
// in the folder "cataloghi" of the archive folder (".pdf", else ".mht";
// "Catalogo non disponibile." when neither exists), online in
// "/vek-archivi/cataloghi/" of the publisher's site. A row whose codes give
// no file name, or whose own address is not a web address, has no
// catalogue either.
DocumentTarget CatalogueTarget(const CatalogueRow &row, const DocumentSource &source);

// "Nessun catalogo presente."
QString NoCatalogueText();
// "Catalogo non disponibile."
QString CatalogueNotAvailableText();
