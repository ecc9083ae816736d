#pragma once
// What the catalogue and label openers need of the running program: the
// options that say where documents are read, the publisher's FTP server
// (for the editions of a label) and the database connection (for the
// catalogue chooser).
//
// The main window installs it once its options page exists; the pages call
// the openers (archives/widgets/DocumentOpeners.h) with their own
// arguments only. Tests install their own with ScopedDocumentAccess.
#include <functional>

#include "archives/DocumentSource.h"
#include "archives/FtpClient.h"

struct DocumentAccess {
  // The options as they are when a document is asked for.
  std::function<DocumentSource()> source;
  // The FTP server's parameters, read at each connection, with the read
  // time-out to use.
  std::function<FtpSettings(int readTimeoutMs)> ftpSettings;
  // The connection the chooser's query runs on.
  QString connectionName;
};

// Installs the access and returns the previous one.
DocumentAccess SetDocumentAccess(DocumentAccess access);
// The access installed last (empty members when none was installed: the
// openers then work online with the installation's publisher site and no
// FTP server).
const DocumentAccess &CurrentDocumentAccess();

class ScopedDocumentAccess {
 public:
  explicit ScopedDocumentAccess(DocumentAccess access)
      : previous_(SetDocumentAccess(std::move(access))) {}
  ~ScopedDocumentAccess() { SetDocumentAccess(std::move(previous_)); }
  ScopedDocumentAccess(const ScopedDocumentAccess &) = delete;
  ScopedDocumentAccess &operator=(const ScopedDocumentAccess &) = delete;

 private:
  DocumentAccess previous_;
};
