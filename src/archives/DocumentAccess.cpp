/*
 * Keeps one access object for the whole program, empty until installed; installing moves the old
 * one out to the caller.
 */
#include "archives/DocumentAccess.h"

namespace {

DocumentAccess &installed() {
  static DocumentAccess access;
  return access;
}

}  // namespace

DocumentAccess SetDocumentAccess(DocumentAccess access) {
  DocumentAccess previous = std::move(installed());
  installed() = std::move(access);
  return previous;
}

const DocumentAccess &CurrentDocumentAccess() {
  return installed();
}
