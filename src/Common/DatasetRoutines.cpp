// Dataset routines of VEKUtils.h.
#include "Common/VEKUtils.h"

void EmptyMemTable(MemTable &table) {
  table.close();
  table.emptyTable();
  table.open();
}

void ReopenQuery(MemTable &query) {
  query.close();
  query.open();
}

void PostIfEditing(MemTable &table) {
  if (table.isOpen() && table.isEditing()) table.post();
}

void EnsureEditing(MemTable &table) {
  if (!table.isEditing()) table.edit();
}

void SetFieldValue(Field *field, const QVariant &value) {
  if (value.isNull())
    field->clear();
  else
    field->setValue(value);
}

void SetFieldQuiet(Field *field, const QVariant &value) {
  if (!field) return;
  // Puts the handlers back however the assignment ends.
  struct Detached {
    Field *field;
    Field::ValidateHandler validate;
    Field::ChangeHandler change;
    explicit Detached(Field *f)
        : field(f), validate(std::move(f->onValidate)), change(std::move(f->onChange)) {
      f->onValidate = nullptr;
      f->onChange = nullptr;
    }
    ~Detached() {
      field->onValidate = std::move(validate);
      field->onChange = std::move(change);
    }
  } detached(field);
  EnsureEditing(*field->dataSet());
  SetFieldValue(field, value);
}

bool IsField(const QObject *target) {
  return qobject_cast<const Field *>(target) != nullptr;
}

void DuplicateRecord(MemTable &table, bool includeHidden, bool skipFirst, bool direct) {
  PostIfEditing(table);
  if (table.currentRecord() < 0)
    throw VekError(QStringLiteral("Nessun record da duplicare in %1").arg(table.objectName()));
  MemTable::Row copied;
  for (int i = 0; i < table.fieldCount(); ++i) copied << table.field(i)->value();
  table.insert();
  for (int i = skipFirst ? 1 : 0; i < table.fieldCount(); ++i) {
    Field *f = table.field(i);
    // Calculated fields are computed again when the row is posted.
    if (f->isReadOnly() || f->isCalculated() || !(f->isVisible() || includeHidden)) continue;
    if (direct)
      SetFieldValue(f, copied.at(i));
    else
      SetFieldQuiet(f, copied.at(i));
  }
}

Field *AddStringField(MemTable &table, const QString &name, int size, const QString &label) {
  Field *f = table.addField(name.trimmed(), FieldType::String, size);
  f->setObjectName(table.objectName().trimmed() + name.trimmed());
  f->setDisplayLabel(IsBlank(label) ? name : label);
  return f;
}

Field *AddFloatField(MemTable &table, const QString &name, const QString &label,
                     const QString &displayFormat) {
  Field *f = table.addField(name.trimmed(), FieldType::Float);
  f->setObjectName(table.objectName().trimmed() + name.trimmed());
  f->setDisplayLabel(IsBlank(label) ? name : label);
  if (!IsBlank(displayFormat)) f->setDisplayFormat(displayFormat);
  return f;
}
