#pragma once
// Product labels: which file or address opens for a registration number.
//
// Label files are named after the five-digit registration number: the
// latest edition is the number followed by ".pdf" (local folder
// "etichette", remote folder "/vek-archivi/etichette1/"); the editions of
// the history start with the number and carry the edition in parentheses
// (remote folder "/vek-archivi/etichette/").
#include <QStringList>

#include "archives/DocumentSource.h"

// The number a label is asked for: NUM_REG trimmed, read as an integer and
// written with at least five digits ("123" → "00123"). A blank number, or
// one that is not a positive whole number ("abc", "12A/B", "0"), names no
// label: the result is empty, which opens nothing ("Etichetta non
// disponibile.").
QString LabelNumber(const QString &registrationNumber);

// True for a number made of digits only: only such a number becomes part
// of a file name or an address.
bool IsLabelNumber(const QString &number);

// How a label opens.
struct LabelRequest {
  // Offline: the local file; online, latest edition: its address. Empty
  // when an edition must be chosen first or nothing opens.
  QString target;
  // Online with the history: the editions on the server are listed and one
  // is chosen (LabelEditions, LabelEditionAddress).
  bool chooseEdition = false;
  // "Etichetta non disponibile." when the local file is missing (or the
  // number is not one).
  QString warning;
};
LabelRequest ResolveLabel(const QString &number, const DocumentSource &source);

// True when the file name is an edition of the number's label: the name
// starts with the number, followed by the end of the name, a blank, "("
// or "." ("12345.pdf", "12345 (2).pdf", "12345(3).pdf"; not
// "123456.pdf").
bool IsEditionOf(const QString &fileName, const QString &number);

// The editions of a label among file names: the archive file names (see
// IsArchiveFileName) that are editions of the number, sorted ascending without
// regard to case and with runs of digits compared as numbers, so that
// "12345(10).pdf" follows "12345(9).pdf" and the latest edition comes
// last.
QStringList LabelEditions(const QStringList &names, const QString &number);

// The web address of an edition chosen from the history.
QString LabelEditionAddress(const QString &fileName, const QString &publisherSite);

// "Etichetta non disponibile."
QString LabelNotAvailableText();
