#include "ValueChecks.h"

#include <QStringList>
#include <cmath>

#include "Common/VekError.h"
#include "SqliteDb.h"

namespace {

constexpr double kNoLimit = HUGE_VAL;
// Sums of percentages written with one decimal may pass 100 by a rounding
// error of the engine, never by this much.
constexpr double kRounding = 1e-6;

// Columns of one table and the range their values must lie in.
struct RangeRule {
  const char *table;
  const char *key;  // key columns, comma separated
  QStringList columns;
  double minimum;
  double maximum;
};

// Two columns of a row where the first is the lower end of a range.
struct OrderRule {
  const char *table;
  const char *key;
  const char *lower;
  const char *upper;
};

const QStringList kPercentOfSubstances = {"P_SA1", "P_SA2", "P_SA3", "P_SA4", "P_SA5", "P_SA6"};

const RangeRule kRanges[] = {
    {"COMPOSIZIONE", "COD_PR,COD_PA", {"PERCENTUALE"}, 0, 100},
    {"COMPOSIZIONE", "COD_PR,COD_PA", {"GRAMMI_LITRO"}, 0, kNoLimit},
    {"PRODOTTI", "COD_PRODOTTO", kPercentOfSubstances, 0, 100},
    {"PRINCIPI_ATTIVI", "CODICE", {"ARFD"}, 0, kNoLimit},
    {"IMPIEGHI_PR", "ID_IMPIEGO_PR", {"CARENZA", "CARENZA_P"}, 0, kNoLimit},
    {"IMPIEGHI_PA", "ID_IMPIEGO_PA", {"CARENZA", "CARENZA_P"}, 0, kNoLimit},
    {"DOSI",
     "ID_DOSE",
     {"DOSE_MIN", "DOSE_MAX", "DOSE_MIN_2", "DOSE_MAX_2", "ACQUA_HA_MIN", "ACQUA_HA_MAX", "QTA_MAX",
      "NUM_MAX_INT", "NUM_MAX_INT2", "NUM_MAX_INT_AVV", "INTERV_TRATT", "INTERV_TRATT_MAX"},
     0,
     kNoLimit},
    {"LMR", "CODICE_PA,ID_PV", {"LMR", "LMR2", "LMR_FUTURO", "LMR_PREC"}, 0, kNoLimit},
    {"DISCIPLINARI", "ID_DISCIPLINARE", {"NUM_MAX_TRATT"}, 0, kNoLimit},
    {"DISC_N_MAX_TRATT_X_SA", "ID", {"NUM_MAX_TRATT"}, 0, kNoLimit},
    {"DISC_N_MAX_TRATT_X_GRUPPO_SA", "ID", {"NUM_MAX_TRATT"}, 0, kNoLimit},
    {"DISC_N_MAX_TRATT_X_AVV", "ID", {"NUM_MAX_TRATT"}, 0, kNoLimit},
    {"DISC_N_MAX_TRATT_X_GRUPPO_AVV", "ID", {"NUM_MAX_TRATT"}, 0, kNoLimit},
    {"DISC_N_MAX_TRATT_X_GRUPPOCHIMICO", "ID", {"NUM_MAX_TRATT"}, 0, kNoLimit},
    {"DISC_N_MAX_TRATT_X_TIPOLOGIA", "ID", {"NUM_MAX_TRATT"}, 0, kNoLimit},
    {"DISC_DOSE_MAX", "ID", {"DOSE", "DOSE_GL"}, 0, kNoLimit},
    {"DISC_DOSE_MAX", "ID", {"PERC_SA"}, 0, 100},
    {"FERT_TIT_PER_PROD", "ID_FERT_PROD,ID_FERT_TIT", {"VALORE"}, 0, kNoLimit},
    {"FERT_MESO_PER_PROD", "ID_FERT_PROD,ID_FERT_MESO", {"VALORE"}, 0, kNoLimit},
    {"FERT_MICRO_PER_PROD", "ID_FERT_PROD,ID_FERT_MICRO", {"VALORE"}, 0, kNoLimit},
};

const OrderRule kOrders[] = {
    {"DOSI", "ID_DOSE", "DOSE_MIN", "DOSE_MAX"},
    {"DOSI", "ID_DOSE", "DOSE_MIN_2", "DOSE_MAX_2"},
    {"DOSI", "ID_DOSE", "ACQUA_HA_MIN", "ACQUA_HA_MAX"},
    {"DOSI", "ID_DOSE", "INTERV_TRATT", "INTERV_TRATT_MAX"},
};

QString number(double value) {
  return QString::number(value, 'g', 15).replace(u'.', u',');
}

// "COD_PR = 10023, COD_PA = SA0068" from the key columns at the start of a
// row of the statement.
QString keyText(SqliteStatement &row, const QStringList &keys) {
  QStringList parts;
  for (int i = 0; i < keys.size(); ++i)
    parts << keys[i] + QStringLiteral(" = ") + row.textColumn(i);
  return parts.join(QStringLiteral(", "));
}

QString rangeText(const RangeRule &rule) {
  if (rule.maximum == kNoLimit) return QStringLiteral("non può essere negativo");
  return QStringLiteral("ammesso da %1 a %2").arg(number(rule.minimum), number(rule.maximum));
}

void checkRange(SqliteDb &db, const RangeRule &rule, QStringList &problems) {
  const QStringList keys = QString::fromLatin1(rule.key).split(u',');
  for (const QString &column : rule.columns) {
    QString condition = QStringLiteral("%1 < %2").arg(column).arg(rule.minimum, 0, 'g', 17);
    if (rule.maximum != kNoLimit)
      condition += QStringLiteral(" or %1 > %2").arg(column).arg(rule.maximum, 0, 'g', 17);
    SqliteStatement select(
        db.handle(), QStringLiteral("select %1, %2, typeof(%2) in ('integer', 'real') from %3 "
                                    "where %2 is not null and (typeof(%2) not in ('integer', "
                                    "'real') or %4) order by %1")
                         .arg(keys.join(u','), column, QLatin1String(rule.table), condition));
    const int value = int(keys.size());
    while (select.next()) {
      const QString where = QStringLiteral("%1 (%2): %3 = ")
                                .arg(QLatin1String(rule.table), keyText(select, keys), column);
      if (select.intColumn(value + 1) == 0)
        problems << where + QStringLiteral("\"%1\" non è un numero").arg(select.textColumn(value));
      else
        problems << where + number(select.textColumn(value).toDouble()) + QStringLiteral(", ") +
                        rangeText(rule);
    }
  }
}

void checkOrder(SqliteDb &db, const OrderRule &rule, QStringList &problems) {
  const QStringList keys = QString::fromLatin1(rule.key).split(u',');
  SqliteStatement select(
      db.handle(), QStringLiteral("select %1, %2, %3 from %4 where %2 > %3 order by %1")
                       .arg(keys.join(u','), QLatin1String(rule.lower), QLatin1String(rule.upper),
                            QLatin1String(rule.table)));
  const int lower = int(keys.size());
  while (select.next())
    problems << QStringLiteral("%1 (%2): %3 = %4 supera %5 = %6")
                    .arg(QLatin1String(rule.table), keyText(select, keys),
                         QLatin1String(rule.lower), number(select.textColumn(lower).toDouble()),
                         QLatin1String(rule.upper),
                         number(select.textColumn(lower + 1).toDouble()));
}

// A product's substances cannot make up more than the whole product.
void checkCompositionTotals(SqliteDb &db, QStringList &problems) {
  SqliteStatement select(db.handle(),
                         QStringLiteral("select COD_PR, sum(PERCENTUALE) from COMPOSIZIONE group "
                                        "by COD_PR having sum(PERCENTUALE) > %1 order by COD_PR")
                             .arg(100 + kRounding, 0, 'g', 17));
  while (select.next())
    problems << QStringLiteral(
                    "COMPOSIZIONE (COD_PR = %1): PERCENTUALE in tutto = %2, ammesso "
                    "fino a 100")
                    .arg(select.textColumn(0), number(select.textColumn(1).toDouble()));
}

}  // namespace

void CheckValueRanges(SqliteDb &db, const QStringList &tables) {
  const auto checked = [&tables](const char *table) {
    return tables.isEmpty() || tables.contains(QLatin1String(table));
  };
  QStringList problems;
  for (const RangeRule &rule : kRanges)
    if (checked(rule.table)) checkRange(db, rule, problems);
  for (const OrderRule &rule : kOrders)
    if (checked(rule.table)) checkOrder(db, rule, problems);
  if (checked("COMPOSIZIONE")) checkCompositionTotals(db, problems);
  if (!problems.isEmpty())
    throw VekError(QStringLiteral("Valori non ammessi nell'archivio:\n") + problems.join(u'\n'));
}
