/*
 * Adds the columns of the limit list that are worked out in memory: the decoded substance name,
 * the uses of a row and the texts of its future and previous limits. AddLimitListUseFields wraps
 * the use index in a function that remembers the last pair of substance and plant product, and
 * returns it as a LimitUseSource. Given to AddLimitCalculatedFields, that source fills the use
 * columns from the same memory.
 */
#include "mrl/LimitListFields.h"

#include <QHash>
#include <memory>

#include "Common/ArchiveDates.h"
#include "Common/FieldSpecs.h"
#include "Common/NumberText.h"
#include "Common/TextCodec.h"
#include "Common/VEKUtils.h"

namespace {

LimitUse usesOfRow(const MemTable &t, int row, const LimitUseSource &uses) {
  const QVariant code = t.rowValue(row, QStringLiteral("CODICE_PA"));
  const QVariant plantProduct = t.rowValue(row, QStringLiteral("ID_PV"));
  // A row that lacks either key gets the default use, and the source is not asked.
  if (code.isNull() || plantProduct.isNull()) return LimitUse();
  return uses(code.toString(), plantProduct.toInt());
}

}  // namespace

QString LimitChangeText(const QVariant &limit, const QVariant &atDetermination,
                        const QVariant &date, const QString &joiner) {
  bool number = false;
  const double value = limit.toDouble(&number);
  // Zero and negative limits count as no limit here, so the cell stays empty, mark and date
  // included.
  if (limit.isNull() || !number || value <= 0) return QString();
  QString text = GeneralNumberText(value);
  // A limit of 0.8 with the mark and no valid date reads "0,8*"; with a valid date the joiner and
  // the day follow.
  if (VarToBoolZ(atDetermination)) text += QLatin1Char('*');
  const QDate day = ArchiveDateOf(date);
  if (day.isValid()) text += joiner + DateText(day);
  return text;
}

void AddLimitCalculatedFields(MemTable &table, LimitUseSource uses) {
  // Stored name to decoded name, shared with the closure. Many rows carry the same substance, so a
  // name is decoded once; the hash grows with the number of different names, not with the rows.
  auto names = std::make_shared<QHash<QString, QString>>();
  AddCalculatedText(table, QStringLiteral("DecoPAd"), 50, QStringLiteral("Sostanza Attiva"),
                    [names](const MemTable &t, int row) -> QVariant {
                      const QVariant stored = t.rowValue(row, QStringLiteral("DecoPA"));
                      if (stored.isNull()) return QVariant();
                      const QString text = stored.toString();
                      auto known = names->constFind(text);
                      if (known == names->constEnd()) known = names->insert(text, DecodeText(text));
                      return known.value();
                    });
  // An empty source is allowed. The two columns are then declared as plain fields, so whatever
  // looks them up by name still finds them.
  if (uses) {
    AddCalculatedText(table, QStringLiteral("TipoImpiego"), 10, QStringLiteral("Tipo Impiego"),
                      [uses](const MemTable &t, int row) -> QVariant {
                        return usesOfRow(t, row, uses).tipiImpiego;
                      });
    table.addCalculatedField(QStringLiteral("CarenzaDiversa"), FieldType::Boolean,
                             [uses](const MemTable &t, int row) -> QVariant {
                               return usesOfRow(t, row, uses).conCarenzaDiversa;
                             });
  } else {
    AddFields(table, {{"TipoImpiego", FieldType::String, 10, "Tipo Impiego"},
                      {"CarenzaDiversa", FieldType::Boolean, 0, ""}});
  }
  AddCalculatedText(table, QStringLiteral("LmrFuturo"), 100, QStringLiteral("LMR Futuro"),
                    [](const MemTable &t, int row) -> QVariant {
                      return LimitChangeText(t.rowValue(row, QStringLiteral("LMR_FUTURO")),
                                             t.rowValue(row, QStringLiteral("LOD_FUTURO")),
                                             t.rowValue(row, QStringLiteral("DATA_FUTURO")),
                                             QStringLiteral(" dal "));
                    });
  AddCalculatedText(table, QStringLiteral("LmrPrec"), 100, QStringLiteral("LMR Precedente"),
                    [](const MemTable &t, int row) -> QVariant {
                      return LimitChangeText(t.rowValue(row, QStringLiteral("LMR_PREC")),
                                             t.rowValue(row, QStringLiteral("LOD_PREC")),
                                             t.rowValue(row, QStringLiteral("DATA_PREC")),
                                             QStringLiteral(" fino al "));
                    });
}

LimitUseSource AddLimitListUseFields(MemTable &qLmr, const LimitUseIndex &uses) {
  // The three fields of a row ask in turn: the uses are looked up once.
  struct LastRow {
    bool known = false;
    QString code;
    int plantProduct = 0;
    LimitRowUses uses;
  };
  auto last = std::make_shared<LastRow>();
  // The memory answers by key, not by row. If it survived a new load, a first row with the same
  // pair would get the old uses even when the index now holds others.
  const auto forget = [last] { last->known = false; };
  QObject::connect(&qLmr, &MemTable::stateChanged, &qLmr, forget);
  QObject::connect(&qLmr, &MemTable::dataReset, &qLmr, forget);
  // The index is held by reference and must outlive both the table's fields and the returned
  // source. The closure returns a reference to the shared memory, which the next call with another
  // pair overwrites, so callers take what they need from it at once.
  auto rowUses = [&uses, last](const QString &code, int plantProduct) -> const LimitRowUses & {
    // Compares code and plant product because the returned source is called without a row number.
    if (!last->known || last->code != code || last->plantProduct != plantProduct) {
      last->uses = uses.of(code, plantProduct);
      last->code = code;
      last->plantProduct = plantProduct;
      last->known = true;
    }
    return last->uses;
  };
  qLmr.addCalculatedField(QStringLiteral("ImpiegoAutorizzato"), FieldType::Boolean,
                          [rowUses](const MemTable &t, int row) -> QVariant {
                            return rowUses(t.rowValue(row, QStringLiteral("CODICE_PA")).toString(),
                                           t.rowValue(row, QStringLiteral("ID_PV")).toInt())
                                .authorised;
                          })
      ->setDisplayLabel(QStringLiteral("Impiego in Italia"));
  // Shares the memory of ImpiegoAutorizzato: when that field has already asked for the same pair,
  // the index is not searched again.
  return
      [rowUses](const QString &substance, int product) { return rowUses(substance, product).use; };
}
