#pragma once
// Combo boxes over fixed code lists ("code, text" pairs): the items show the
// texts and keep the codes as their data.
#include <QStringList>

class QComboBox;

// Replaces the items by the pairs (text shown, code as item data; the code
// "null" becomes empty) and selects the first one.
void FillCodeCombo(QComboBox *combo, const QStringList &pairs);
// The code of the current item (empty when none).
QString ComboCode(const QComboBox *combo);
