/*
 * Keeps a table of codes with two opposite ticks and converts between it and quoted code lists.
 * Load fills the table from a statement, Tick marks the codes of an existing list, and ReadLists
 * turns the marks back into two lists. Load has to come before Tick, because Tick only finds rows
 * already there and a new Load drops the earlier marks.
 */
#include "dialogs/SelCodici.h"

#include <QRegularExpression>

#include "Common/VEKUtils.h"

namespace {

// When one tick becomes true the other one on the row is cleared, quietly
// so that its own handler does not run again.
void makeExclusive(Field *field, Field *other) {
  // Clearing a tick does nothing to the other one, so a row may have neither. The handler keeps a
  // bare pointer, so both fields must belong to the same living table.
  field->onChange = [other](Field &f) {
    if (f.asBoolean()) SetFieldQuiet(other, false);
  };
}

}  // namespace

// Reads "'GHS02', 'GHS07'" as GHS02 and GHS07. Every single quote goes, also one inside a code,
// and duplicates are kept.
QStringList CodesOfList(const QString &list) {
  QString text = list;
  text.remove(QLatin1Char('\''));
  QStringList codes;
  // A Windows line end is cut twice, at \r and at \n; the empty piece between them is dropped
  // below.
  for (const QString &piece : text.split(QRegularExpression(QStringLiteral("[,\\r\\n]")))) {
    const QString code = piece.trimmed();
    if (!code.isEmpty()) codes << code;
  }
  return codes;
}

SelCodici::SelCodici(const QString &connectionName)
    : qSel(QStringLiteral("qSel"), nullptr, connectionName) {
  // The order of the fields matters: Load appends its rows by position, in this same sequence.
  AddStringField(tmpSel, QStringLiteral("CODICE"), 10, QStringLiteral("Codice"));
  AddStringField(tmpSel, QStringLiteral("DECODIFICA"), 100, QStringLiteral("Decodifica"));
  Field *include = tmpSel.addField(QStringLiteral("INCLUDI"), FieldType::Boolean);
  include->setDisplayLabel(QStringLiteral("Includi"));
  Field *exclude = tmpSel.addField(QStringLiteral("ESCLUDI"), FieldType::Boolean);
  exclude->setDisplayLabel(QStringLiteral("Escludi"));
  AddStringField(tmpSel, QStringLiteral("DECO2"), 100, QString());
  AddStringField(tmpSel, QStringLiteral("DECO3"), 100, QString());
  AddStringField(tmpSel, QStringLiteral("DECO4"), 50, QString())->setVisible(false);
  makeExclusive(include, exclude);
  makeExclusive(exclude, include);
}

void SelCodici::Load(const QString &statement, bool withDeco) {
  // The old filter and sort order go before the filling, so the new rows are not hidden or moved
  // by settings of the previous list.
  tmpSel.close();
  tmpSel.clearFilter();
  tmpSel.setSortOrder({});
  tmpSel.open();
  qSel.close();
  qSel.setSqlText(statement);
  qSel.open();
  // DECO4 is optional even when the extra columns are asked for, so its presence is checked once
  // for the whole result.
  const bool hasDeco4 = qSel.findField(QStringLiteral("DECO4")) != nullptr;
  for (int r = 0; r < qSel.recordCount(); ++r) {
    // Without withDeco the statement is not asked for these columns and need not have them.
    auto text = [&](const char *name) {
      return withDeco ? qSel.recordValue(r, QString::fromLatin1(name)) : QVariant();
    };
    // Trimming here matters to Tick, which compares whole codes exactly.
    tmpSel.appendRow({qSel.recordValue(r, QStringLiteral("CODICE")).toString().trimmed(),
                      qSel.recordValue(r, QStringLiteral("DECODIFICA")), false, false,
                      text("DECO2"), text("DECO3"), hasDeco4 ? text("DECO4") : QVariant()});
  }
  qSel.close();
  // In code order, whatever order the statement gives; the codes never
  // change afterwards, so ticking a row does not move it.
  tmpSel.setSortOrder({QStringLiteral("CODICE")});
  tmpSel.setSortOrder({});
  tmpSel.first();
}

void SelCodici::Tick(const QString &list, const QString &fieldName) {
  // The marking goes through the field's normal value change, not the quiet one, so the opposite
  // tick gives way: a code ticked in INCLUDI and then in ESCLUDI ends up excluded.
  Field *field = tmpSel.fieldByName(fieldName);
  const int code = tmpSel.fieldIndex(QStringLiteral("CODICE"));
  for (const QString &c : CodesOfList(list)) {
    for (int record = 0; record < tmpSel.recordCount(); ++record) {
      if (tmpSel.recordValue(record, code).toString() != c) continue;
      tmpSel.moveTo(record);
      tmpSel.edit();
      field->setValue(true);
      tmpSel.post();
      // Only the first row with the code is marked; codes are taken as unique in the table. The
      // last row marked stays the current one.
      break;
    }
  }
}

void SelCodici::ReadLists(QString &include, QString &exclude) {
  // A tick still being edited has to be posted first, or it could be missed in the lists.
  PostIfEditing(tmpSel);
  include.clear();
  exclude.clear();
  const int code = tmpSel.fieldIndex(QStringLiteral("CODICE"));
  const int inc = tmpSel.fieldIndex(QStringLiteral("INCLUDI"));
  const int exc = tmpSel.fieldIndex(QStringLiteral("ESCLUDI"));
  for (int row = 0; row < tmpSel.rowCount(); ++row) {
    // With GHS02 and GHS07 ticked in INCLUDI, include becomes 'GHS02','GHS07' and exclude stays
    // empty.
    const QString quoted =
        QLatin1Char('\'') + tmpSel.rowValue(row, code).toString().trimmed() + QLatin1Char('\'');
    if (VarToBoolZ(tmpSel.rowValue(row, inc))) AppendWithSep(include, quoted, QStringLiteral(","));
    if (VarToBoolZ(tmpSel.rowValue(row, exc))) AppendWithSep(exclude, quoted, QStringLiteral(","));
  }
}
