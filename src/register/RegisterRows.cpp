#include "register/RegisterRows.h"

RegisterConflict RegisterConflictFor(const RegisterRowTexts &texts, const RowStamp &current) {
  if (current.id == 0) return RegisterConflict(texts.removed, current);
  const QDateTime local = current.changedAt.toLocalTime();
  return RegisterConflict(
      texts.changedBy.arg(current.changedBy, local.date().toString(QStringLiteral("dd/MM/yyyy")),
                          local.time().toString(QStringLiteral("HH:mm"))),
      current);
}
