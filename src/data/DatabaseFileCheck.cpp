#include "data/DatabaseFileCheck.h"

#include <QFile>
#include <QtEndian>

namespace {

// The SQLite file header: its magic text, page size (offset 16, 1 meaning
// 65536), change counter (24), page count (28) and the change counter the
// page count is valid for (92).
constexpr char kMagic[] = "SQLite format 3";
constexpr qint64 kHeaderSize = 100;

}  // namespace

QString ArchiveFileShortfall(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  const QByteArray header = file.read(kHeaderSize);
  // The engine takes an empty file for a new, empty archive.
  if (header.size() < kHeaderSize)
    return QStringLiteral("il file è troppo corto per un archivio (%1 byte)").arg(header.size());
  if (!header.startsWith(QByteArray(kMagic, sizeof kMagic))) return QString();
  const uchar *h = reinterpret_cast<const uchar *>(header.constData());
  const quint16 rawPageSize = qFromBigEndian<quint16>(h + 16);
  const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
  const quint32 changeCounter = qFromBigEndian<quint32>(h + 24);
  const quint32 pages = qFromBigEndian<quint32>(h + 28);
  const quint32 validFor = qFromBigEndian<quint32>(h + 92);
  if (pageSize < 512 || pages == 0 || changeCounter != validFor) return QString();
  const qint64 expected = pageSize * pages;
  const qint64 actual = file.size();
  if (actual >= expected) return QString();
  return QStringLiteral("il file è troncato (%1 byte invece di %2)").arg(actual).arg(expected);
}
