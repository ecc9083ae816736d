#pragma once
// Where catalogues and labels are opened from, as the options page says:
// online from the publisher's web site, or offline from the local archive
// folder that the archive update fills.
#include <QString>

struct DocumentSource {
  int archiviConsulta = 0;  // rgArchiviConsulta: 0 online, 1 offline from pathArchivi
  int tipoEtic = 0;         // rgTipoEtic: 0 every edition (history), 1 the latest only
  QString pathArchivi;      // edPathArchivi: the local archive folder
  QString publisherSite;    // the publisher's web address (installation)

  bool offline() const { return archiviConsulta == 1; }
  bool latestLabelOnly() const { return tipoEtic == 1; }
};

// What opening a document comes to: a file or web address for the shell,
// or the warning to show when there is none.
struct DocumentTarget {
  QString target;
  QString warning;
};

// The address of a document on the publisher's web site: the site without
// trailing '/', the remote folder and the file name percent-encoded
// ("https://editore.it" + "/vek-archivi/etichette/" + "12345 (2).pdf" →
// ".../etichette/12345%20(2).pdf").
QString PublisherDocumentAddress(const QString &publisherSite, const QString &remoteFolder,
                                 const QString &fileName);

// A web address from the archive (a company's site, a catalogue address)
// as the shell may open it: http and https addresses as they are, "www."
// names with "https://" before them; empty for anything else (local files,
// other schemes, text that would read as a program option).
QString WebAddressToOpen(const QString &text);
