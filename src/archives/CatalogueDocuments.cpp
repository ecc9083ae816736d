/*
 * Supplies the queries that list who offers a catalogue and turns a chosen row into something to
 * open. Both statements yield the same four field names, so one row type serves products and
 * fertilisers alike. CatalogueTarget tries the row's own web address first, then a name built from
 * its codes, and fills either the target or the warning, not both.
 */
#include "archives/CatalogueDocuments.h"

#include <QFileInfo>

#include "Common/DisplayTexts.h"
#include "Common/VEKUtils.h"
#include "archives/ArchiveFolders.h"

QStringList ProductCatalogueStatement(const QString &productCode) {
  return {QStringLiteral("select"),
          QStringLiteral("  ap.COD_AZIENDA"),
          QStringLiteral("  , ap.COD_PRODOTTO"),
          QStringLiteral("  , ap.URL_CATALOGO"),
          QStringLiteral("  , a.RAGIONE_SOCIALE"),
          QStringLiteral("from"),
          QStringLiteral("  AZIENDE_PER_PRODOTTO ap"),
          QStringLiteral("  join AZIENDE a on"),
          QStringLiteral("    ap.COD_AZIENDA = a.COD_AZIENDA"),
          QStringLiteral("where ap.COD_PRODOTTO = ") + QuotedStr(productCode),
          QStringLiteral("order by a.RAGIONE_SOCIALE ")};
}

// The numeric keys are cast to text and renamed so that they fit the same fields as the product
// query.
QStringList FertiliserCatalogueStatement(qint64 fertiliserKey) {
  return {QStringLiteral("select"),
          QStringLiteral("  cast(fp.ID_FERT_FABB as char(8)) as COD_AZIENDA"),
          QStringLiteral("  , cast(fp.ID_FERT_PROD as char(8)) as COD_PRODOTTO"),
          QStringLiteral("  , fp.URL_CATALOGO"),
          QStringLiteral("  , ff.RAG_SOC as RAGIONE_SOCIALE"),
          QStringLiteral("from"),
          QStringLiteral("  FERT_PROD_PER_DIST fp"),
          QStringLiteral("  join FERT_FABB ff on"),
          QStringLiteral("    ff.ID_FERT_FABB = fp.ID_FERT_FABB"),
          QStringLiteral("where fp.ID_FERT_PROD = ") + QString::number(fertiliserKey),
          QStringLiteral("order by ff.RAG_SOC ")};
}

QString NoCatalogueText() {
  return QStringLiteral("Nessun catalogo presente.");
}

QString CatalogueNotAvailableText() {
  return QStringLiteral("Catalogo non disponibile.");
}

// An address that is present but cannot be opened gives the warning at once; the file name is
// tried only when the address is blank.
DocumentTarget CatalogueTarget(const CatalogueRow &row, const DocumentSource &source) {
  if (!IsBlank(row.address)) {
    const QString address = WebAddressToOpen(row.address);
    if (address.isEmpty()) return {QString(), CatalogueNotAvailableText()};
    return {address, QString()};
  }
  const QString name = CatalogueFileName(row.productCode, row.companyCode);
  if (name.isEmpty()) return {QString(), CatalogueNotAvailableText()};
  // Online, the address is built without asking whether the document exists, so a missing one
  // shows up only when it is opened.
  if (!source.offline())
    return {PublisherDocumentAddress(source.publisherSite, RemoteCataloguesFolder(),
                                     name + QStringLiteral(".pdf")),
            QString()};
  const QString folder = LocalArchiveFolder(source.pathArchivi, CataloguesFolderName());
  // The order matters: with both "X.pdf" and "X.mht" in the folder, the PDF is opened. A directory
  // of that name does not count.
  for (const QString &extension : {QStringLiteral(".pdf"), QStringLiteral(".mht")})
    if (QFileInfo(folder + name + extension).isFile())
      return {folder + name + extension, QString()};
  return {QString(), CatalogueNotAvailableText()};
}
