#include "windows/widgets/CodeCombo.h"

#include <QComboBox>

#include "Common/VEKUtils.h"

void FillCodeCombo(QComboBox *combo, const QStringList &pairs) {
  combo->clear();
  for (const QString &pair : pairs) {
    CodePair split = SplitPair(pair);
    if (split.code == QLatin1String("null")) split.code.clear();
    combo->addItem(split.text, split.code);
  }
  if (combo->count() > 0) combo->setCurrentIndex(0);
}

QString ComboCode(const QComboBox *combo) {
  return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}
