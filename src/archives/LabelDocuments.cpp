#include "archives/LabelDocuments.h"

#include <QFileInfo>
#include <algorithm>

#include "archives/ArchiveFolders.h"
#include "archives/DownloadRule.h"

namespace {

bool isDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Case-insensitive order in which runs of digits compare by their value.
bool naturalLess(const QString &a, const QString &b) {
  int i = 0;
  int j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      int endA = i;
      int endB = j;
      while (endA < a.size() && isDigit(a[endA])) ++endA;
      while (endB < b.size() && isDigit(b[endB])) ++endB;
      QString runA = a.mid(i, endA - i);
      QString runB = b.mid(j, endB - j);
      while (runA.size() > 1 && runA.startsWith(QLatin1Char('0'))) runA.remove(0, 1);
      while (runB.size() > 1 && runB.startsWith(QLatin1Char('0'))) runB.remove(0, 1);
      if (runA.size() != runB.size()) return runA.size() < runB.size();
      if (runA != runB) return runA < runB;
      i = endA;
      j = endB;
      continue;
    }
    const QChar ca = a[i].toCaseFolded();
    const QChar cb = b[j].toCaseFolded();
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
  return a < b;
}

}  // namespace

QString LabelNumber(const QString &registrationNumber) {
  bool ok = false;
  const int number = registrationNumber.trimmed().toInt(&ok);
  // Not a registration number: no label number, so nothing opens.
  if (!ok || number <= 0) return QString();
  return QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

bool IsEditionOf(const QString &fileName, const QString &number) {
  if (!IsLabelNumber(number) || !fileName.startsWith(number)) return false;
  // The number ends where the name ends or at a blank, "(" or ".": "123456"
  // is another label than "12345".
  if (fileName.size() == number.size()) return true;
  const QChar next = fileName.at(number.size());
  return next == QLatin1Char(' ') || next == QLatin1Char('(') || next == QLatin1Char('.');
}

bool IsLabelNumber(const QString &number) {
  return !number.isEmpty() && std::all_of(number.begin(), number.end(), isDigit);
}

QString LabelNotAvailableText() {
  return QStringLiteral("Etichetta non disponibile.");
}

LabelRequest ResolveLabel(const QString &number, const DocumentSource &source) {
  LabelRequest request;
  if (!IsLabelNumber(number)) {
    request.warning = LabelNotAvailableText();
    return request;
  }
  const QString fileName = number + QStringLiteral(".pdf");
  if (source.offline()) {
    const QString path = LocalArchiveFolder(source.pathArchivi, LabelsFolderName()) + fileName;
    if (QFileInfo(path).isFile())
      request.target = path;
    else
      request.warning = LabelNotAvailableText();
  } else if (source.latestLabelOnly()) {
    request.target =
        PublisherDocumentAddress(source.publisherSite, RemoteLatestLabelsFolder(), fileName);
  } else {
    request.chooseEdition = true;
  }
  return request;
}

QStringList LabelEditions(const QStringList &names, const QString &number) {
  QStringList editions;
  if (!IsLabelNumber(number)) return editions;
  for (const QString &name : names)
    if (IsEditionOf(name, number) && IsArchiveFileName(name)) editions << name;
  std::sort(editions.begin(), editions.end(), naturalLess);
  return editions;
}

QString LabelEditionAddress(const QString &fileName, const QString &publisherSite) {
  return PublisherDocumentAddress(publisherSite, RemoteLabelsFolder(), fileName);
}
