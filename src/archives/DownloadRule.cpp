/*
 * Decides from names and times alone, without file or network access, what the update copies.
 */
#include "archives/DownloadRule.h"

bool IsArchiveFileName(const QString &name) {
  if (name.size() <= 4 || !name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return false;
  // The limit counts UTF-8 bytes, not characters: an accented letter such as "è" takes two.
  if (name.startsWith(QLatin1Char('.')) || name.toUtf8().size() > 255) return false;
  for (QChar c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
      return false;
  return true;
}

bool NeedsDownload(const std::optional<QDateTime> &localModified, const QDateTime &serverModified) {
  if (!localModified || !localModified->isValid() || !serverModified.isValid()) return true;
  // Whole seconds are compared, so 10:00:00.900 and 10:00:00.100 count as equal and nothing is
  // copied.
  return localModified->toSecsSinceEpoch() < serverModified.toSecsSinceEpoch();
}
