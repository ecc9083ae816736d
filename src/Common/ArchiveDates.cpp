#include "Common/ArchiveDates.h"

#include "Common/NumberText.h"

QDate ArchiveDateOf(const QVariant &value) {
  if (value.isNull()) return QDate();
  switch (value.metaType().id()) {
    case QMetaType::QDate:
      return value.toDate();
    case QMetaType::QDateTime:
      return value.toDateTime().date();
    default: {
      const QString text = value.toString().trimmed();
      if (text.isEmpty()) return QDate();
      QDate d = QDate::fromString(text.left(10), Qt::ISODate);
      if (!d.isValid()) d = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
      return d;
    }
  }
}

QString ArchiveDateText(const QVariant &value) {
  const QDate d = ArchiveDateOf(value);
  return d.isValid() ? DateText(d) : QString();
}
