#include "Common/FieldSpecs.h"

void AddFields(MemTable &table, std::initializer_list<FieldSpec> specs) {
  for (const FieldSpec &s : specs) {
    Field *f = table.addField(QString::fromLatin1(s.name), s.type, s.size);
    f->setObjectName(table.objectName() + f->fieldName());
    if (*s.label) f->setDisplayLabel(QString::fromUtf8(s.label));
    if (*s.format) f->setDisplayFormat(QString::fromLatin1(s.format));
  }
}

Field *AddCalculatedText(MemTable &table, const QString &name, int size, const QString &label,
                         Field::CalcFunction calc) {
  Field *f = table.addField(name, FieldType::String, size, true);
  f->setObjectName(table.objectName() + name);
  f->setDisplayLabel(label);
  f->setCalcFunction(std::move(calc));
  return f;
}
