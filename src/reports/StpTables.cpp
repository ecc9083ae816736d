#include "reports/StpTables.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include "Common/SqlQuery.h"
#include "Common/TextCodec.h"
#include "Common/VEKUtils.h"

void CopyListInto(const MemTable &source, MemTable &target, const QStringList &extraFields,
                  const QStringList &alsoRead) {
  target.setSortOrder({});
  target.close();
  while (target.fieldCount() > 0) target.removeField(target.field(0)->fieldName());
  for (int i = 0; i < source.fieldCount(); ++i) {
    const Field *f = source.field(i);
    const FieldType type = f->type() == FieldType::AutoInc ? FieldType::Integer : f->type();
    target.addField(f->fieldName(), type, f->size());
  }
  for (const QString &name : extraFields) target.addField(name, FieldType::Memo);
  for (const QString &name : alsoRead)
    if (!target.findField(name)) target.addField(name, FieldType::String);
  target.open();
  const int width = target.fieldCount();
  std::vector<MemTable::Row> rows;
  rows.reserve(size_t(source.recordCount()));
  for (int r = 0; r < source.recordCount(); ++r) {
    MemTable::Row row(source.rowValues(source.rowOfRecord(r)));
    row.resize(width);
    rows.push_back(std::move(row));
  }
  target.appendRows(rows);
}

namespace {

// The fields the multi-product form sets on each row; the sheet's other
// fields stay blank in that form.
const QStringList &MultiSheetFields() {
  static const QStringList fields{
      QStringLiteral("COD_PRODOTTO"), QStringLiteral("NOME_COMMERCIALE"),
      QStringLiteral("Tipologia"),    QStringLiteral("NUM_REG"),
      QStringLiteral("DATA_REG"),     QStringLiteral("SimboliPericolo"),
      QStringLiteral("FRASI_R"),      QStringLiteral("Formulazione"),
      QStringLiteral("CONFEZIONE"),   QStringLiteral("NOTE_PRODOTTO"),
      QStringLiteral("NOTE_IMPIEGO")};
  return fields;
}

QDate DateOf(const QVariant &value) {
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::QDate) return value.toDate();
  if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
  const QString text = value.toString().left(10);
  return QDate::fromString(text, Qt::ISODate);
}

}  // namespace

void DefineSheetTables(MemTable &sheets, MemTable &substanceSections) {
  for (const QString &name : MultiSheetFields()) {
    FieldType type = FieldType::String;
    if (name == QLatin1String("DATA_REG")) type = FieldType::Date;
    if (name.startsWith(QLatin1String("NOTE_"))) type = FieldType::Memo;
    sheets.addField(name, type);
  }
  for (const char *name :
       {"COD_AVVERTENZA_CLP", "Pittogrammi", "FrasiH", "SocietaTitolareRegistrazione"})
    sheets.addField(QLatin1String(name), FieldType::String);
  sheets.addCalculatedField(QStringLiteral("NomeCommercialeD"), FieldType::String,
                            [](const MemTable &t, int row) -> QVariant {
                              const QVariant stored =
                                  t.rowValue(row, QStringLiteral("NOME_COMMERCIALE"));
                              return stored.isNull() ? QString() : DecodeText(stored.toString());
                            });
  sheets.addCalculatedField(
      QStringLiteral("DecoClassCLP"), FieldType::String,
      [](const MemTable &t, int row) -> QVariant {
        return DecoClassCLP(t.rowValue(row, QStringLiteral("COD_AVVERTENZA_CLP")));
      });
  substanceSections.addField(QStringLiteral("DecodificaD"), FieldType::String, 50);
  substanceSections.addField(QStringLiteral("TITOLO"), FieldType::String, 50);
  substanceSections.addField(QStringLiteral("MEMO"), FieldType::Memo);
  substanceSections.addField(QStringLiteral("Ordine"), FieldType::Integer);
}

MemTable::Row SheetRowOf(const MemTable &sheet, int record, const MemTable &target,
                         bool wholeRecord) {
  MemTable::Row row(target.fieldCount());
  for (int i = 0; i < target.fieldCount(); ++i) {
    const Field *f = target.field(i);
    if (f->isCalculated()) continue;
    const QString name = f->fieldName();
    if (!wholeRecord && !MultiSheetFields().contains(name)) continue;
    const int source = sheet.fieldIndex(name);
    if (source < 0) continue;
    QVariant value = sheet.recordValue(record, source);
    if (f->type() == FieldType::Date) {
      // The zero date of the archive (30/12/1899) means no date.
      const QDate date = DateOf(value);
      value = date.isValid() && date > QDate(1899, 12, 30) ? QVariant(date) : QVariant();
    }
    row[i] = value;
  }
  return row;
}

QStringList DistributorFields() {
  return {QStringLiteral("RAGIONE_SOCIALE"), QStringLiteral("WEB1")};
}

QStringList CompositionFields() {
  return {QStringLiteral("SostanzaAttiva"), QStringLiteral("PERCENTUALE"),
          QStringLiteral("GRAMMI_LITRO")};
}

QStringList UseFields() {
  return {QStringLiteral("Decodifica"), QStringLiteral("CARENZA"), QStringLiteral("CARENZA_P"),
          QStringLiteral("REVOCATO"), QStringLiteral("SCADENZA_IMP")};
}

std::vector<MemTable::Row> RowsOf(const MemTable *table, const QStringList &fields) {
  std::vector<MemTable::Row> rows;
  if (!table || !table->isOpen()) return rows;
  std::vector<int> indexes;
  for (const QString &name : fields) indexes.push_back(table->fieldIndex(name));
  for (int r = 0; r < table->recordCount(); ++r) {
    MemTable::Row row;
    for (int index : indexes) row << (index < 0 ? QVariant() : table->recordValue(r, index));
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

QString InList(const QStringList &codes) {
  QStringList quoted;
  for (const QString &code : codes) quoted << QuotedStr(code);
  return quoted.join(QLatin1Char(','));
}

}  // namespace

ProductListTexts ReadProductListTexts(const QString &connectionName, const QStringList &codes,
                                      const QString &componentType) {
  ProductListTexts texts;
  constexpr int kChunk = 500;
  for (int start = 0; start < codes.size(); start += kChunk) {
    const QString in = InList(codes.mid(start, kChunk));
    SqlQuery composition(QStringLiteral("qComposizioneElenco"), nullptr, connectionName);
    composition.setSql({QStringLiteral("select c.COD_PR, c.PERCENTUALE, c.GRAMMI_LITRO,"),
                        QStringLiteral("  p.DECODIFICA"), QStringLiteral("from COMPOSIZIONE c"),
                        QStringLiteral("  left join PRINCIPI_ATTIVI p on p.CODICE = c.COD_PA"),
                        QStringLiteral("where c.COD_PR in (") + in + QLatin1Char(')'),
                        QStringLiteral("order by c.COD_PR, c.COD_PA")});
    composition.forEachRow([&](const QSqlQuery &row) {
      const QVariant stored = row.value(3);
      texts[row.value(0).toString()].components.append(
          stored.isNull() ? QString() : DecodeText(stored.toString()), componentType, row.value(1),
          row.value(2));
    });
    SqlQuery companies(QStringLiteral("qAziendeElenco"), nullptr, connectionName);
    companies.setSql({QStringLiteral("select ap.COD_PRODOTTO, a.RAGIONE_SOCIALE"),
                      QStringLiteral("from AZIENDE_PER_PRODOTTO ap"),
                      QStringLiteral("  left join AZIENDE a on a.COD_AZIENDA = ap.COD_AZIENDA"),
                      QStringLiteral("where ap.COD_PRODOTTO in (") + in + QLatin1Char(')'),
                      QStringLiteral("order by ap.COD_PRODOTTO, a.RAGIONE_SOCIALE")});
    companies.forEachRow([&](const QSqlQuery &row) {
      QString &list = texts[row.value(0).toString()].companies;
      if (!list.isEmpty()) list += QStringLiteral("\r\n");
      list += row.value(1).toString();
    });
  }
  return texts;
}
