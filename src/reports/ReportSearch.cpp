#include "reports/ReportSearch.h"

bool HoldsSearchText(const QString &printed, const QString &text) {
  const QString wanted = text.trimmed();
  return !wanted.isEmpty() && printed.contains(wanted, Qt::CaseInsensitive);
}

int NextPageHolding(const std::vector<QStringList> &pageTexts, const QString &text, int fromPage) {
  const int count = int(pageTexts.size());
  if (count == 0 || text.trimmed().isEmpty()) return -1;
  const int start = fromPage < 0 || fromPage >= count ? -1 : fromPage;
  for (int step = 1; step <= count; ++step) {
    const int page = (start + step) % count;
    for (const QString &printed : pageTexts[size_t(page)])
      if (HoldsSearchText(printed, text)) return page;
  }
  return -1;
}

QString SearchTextNotFound() {
  return QStringLiteral("Testo non trovato.");
}
