#pragma once
// The openers of company catalogues and product labels that the product,
// fertiliser and treatment-assistant pages call.
//
// They follow the options of the options page (online or offline, every
// label edition or the latest only, the archive folder) through the
// document access the main window installs (archives/DocumentAccess.h),
// and show their own warnings and errors:
//
//   OpenEtichetta(LabelNumber(numReg));          // "Etichetta" (products, assistant)
//   OpenProductCatalogue(codProdotto);           // "Catalogo e SDS" (products)
//   OpenFertiliserCatalogue(idFertProd, conn);   // "Catalogo" (fertilisers)
#include <QString>

#include "archives/CatalogueDocuments.h"
#include "archives/DocumentSource.h"
#include "archives/LabelDocuments.h"

class QWidget;

// The label of a registration number (five digits, see LabelNumber):
// offline the file of the local folder "etichette" ("Etichetta non
// disponibile." when missing); online the latest edition directly, or, with
// the history, the edition chosen among those on the publisher's server
// (TfrmGetEtichetta). A file or address the desktop cannot open gives
// "Errore nell'apertura del file.".
void OpenEtichetta(const QString &number, QWidget *parent = nullptr);

// The catalogue chooser (TfrmGetAziProd) for a product (COD_PRODOTTO) or a
// fertiliser (ID_FERT_PROD): "Nessun catalogo presente." without
// catalogues, the one catalogue at once, else the chooser. The fertiliser
// chooser reads on the connection it is given (that of the page asking);
// the product chooser on the connection of the installed access.
void OpenProductCatalogue(const QString &productCode, QWidget *parent = nullptr);
void OpenFertiliserCatalogue(qint64 fertiliserKey, const QString &connectionName,
                             QWidget *parent = nullptr);

// Opens the catalogue of one chooser row with the shell (see
// CatalogueTarget); the warning when there is none.
void OpenCatalogueRow(const CatalogueRow &row, const DocumentSource &source);

// The document source of the installed access (the installation's
// publisher site and online reading when none is installed).
DocumentSource CurrentDocumentSource();
