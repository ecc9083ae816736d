#include "reports/ReportDocument.h"

namespace report {

QString PageNumberText(int page, int pageCount) {
  return QStringLiteral("Pagina %1 di %2").arg(page).arg(pageCount);
}

}  // namespace report
