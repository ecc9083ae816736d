#include "ConsistencyChecks.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "Common/VekError.h"
#include "CsvSource.h"
#include "SqliteDb.h"

namespace {

// At most this many rows are named per rule; the count says the rest.
constexpr int kNamedRows = 20;

void collect(SqliteDb &db, const QString &sql, const QString &rule, QStringList &broken) {
  SqliteStatement q(db.handle(), sql);
  int count = 0;
  while (q.next()) {
    if (count++ < kNamedRows)
      broken << q.textColumn(0) + QStringLiteral(": ") + rule.arg(q.textColumn(1), q.textColumn(2));
  }
  if (count > kNamedRows) broken << QStringLiteral("… e altre %1 righe").arg(count - kNamedRows);
}

void checkDoseDetails(SqliteDb &db, QStringList &broken) {
  if (!HasCropDetails(db)) return;
  // The line of the tree of each crop a detail belongs to: the crop, every
  // plant product below it and every group above it.
  collect(
      db,
      QStringLiteral(
          "with recursive below(detail, id) as ("
          "  select ID_DETTAGLIO_IMP, ID_PV from temp.%1"
          "  union select b.detail, pv.ID_PV from below b"
          "    join PRODOTTI_VEGETALI pv on pv.ID_PADRE = b.id),"
          " above(detail, id) as ("
          "  select ID_DETTAGLIO_IMP, ID_PV from temp.%1"
          "  union select a.detail, pv.ID_PADRE from above a"
          "    join PRODOTTI_VEGETALI pv on pv.ID_PV = a.id where pv.ID_PADRE is not null),"
          " line(detail, id) as (select detail, id from below union select detail, id from above)"
          " select 'DOSI (ID_DOSE = ' || d.ID_DOSE || ')', di.DESCRIZIONE,"
          "   coalesce(pv.NOME_COLTURA, pv.DECO_ITA, d.ID_PV)"
          " from DOSI d"
          " join DETTAGLIO_IMPIEGHI di on di.ID_DETTAGLIO_IMP = d.ID_DETTAGLIO_IMP"
          " left join PRODOTTI_VEGETALI pv on pv.ID_PV = d.ID_PV"
          " where d.ID_DETTAGLIO_IMP in (select ID_DETTAGLIO_IMP from temp.%1)"
          "   and not exists (select 1 from line l"
          "                   where l.detail = d.ID_DETTAGLIO_IMP and l.id = d.ID_PV)"
          " order by d.ID_DOSE")
          .arg(QLatin1String(kCropDetailsTable)),
      QStringLiteral("il dettaglio d'impiego \"%1\" non appartiene alla coltura \"%2\""), broken);
}

void checkHolders(SqliteDb &db, QStringList &broken) {
  collect(db,
          QStringLiteral("select 'PRODOTTI (COD_PRODOTTO = ' || p.COD_PRODOTTO || ')',"
                         "  p.TITOLARE_REGISTRAZIONE, coalesce(a.RAGIONE_SOCIALE, '')"
                         " from PRODOTTI p"
                         " left join AZIENDE a on a.COD_AZIENDA = p.TITOLARE_REGISTRAZIONE"
                         " where p.TITOLARE_REGISTRAZIONE is not null"
                         "   and (a.COD_AZIENDA is null or a.FLAG_DIST <> 1)"
                         " order by p.COD_PRODOTTO"),
          QStringLiteral("il titolare %1 (%2) non è tra le aziende elencate (AZIENDE.FLAG_DIST)"),
          broken);
}

// The declared N (total), P2O5 and K2O of each fertiliser whose name states
// a grade, against the grade.
void checkFertiliserGrades(SqliteDb &db, QStringList &broken) {
  SqliteStatement q(
      db.handle(),
      QStringLiteral("select fp.ID_FERT_PROD, fp.NOME_COMM,"
                     "  (select VALORE from FERT_TIT_PER_PROD t"
                     "    where t.ID_FERT_PROD = fp.ID_FERT_PROD and t.ID_FERT_TIT = 1),"
                     "  coalesce((select VALORE from FERT_TIT_PER_PROD t"
                     "    where t.ID_FERT_PROD = fp.ID_FERT_PROD and t.ID_FERT_TIT = 6),"
                     "   (select VALORE from FERT_TIT_PER_PROD t"
                     "    where t.ID_FERT_PROD = fp.ID_FERT_PROD and t.ID_FERT_TIT = 7)),"
                     "  (select VALORE from FERT_TIT_PER_PROD t"
                     "    where t.ID_FERT_PROD = fp.ID_FERT_PROD and t.ID_FERT_TIT = 8)"
                     " from FERT_PROD fp order by fp.ID_FERT_PROD"));
  int count = 0;
  while (q.next()) {
    int grade[3];
    if (!StatedGrade(q.textColumn(1), grade[0], grade[1], grade[2])) continue;
    QStringList wrong;
    const char *names[3] = {"N", "P2O5", "K2O"};
    for (int e = 0; e < 3; ++e) {
      const double declared = q.isNullColumn(2 + e) ? 0 : q.textColumn(2 + e).toDouble();
      if (std::abs(declared - grade[e]) > 1e-9)
        wrong << QStringLiteral("%1 %2 invece di %3")
                     .arg(QLatin1String(names[e]), QString::number(declared).replace(u'.', u','),
                          QString::number(grade[e]));
    }
    if (wrong.isEmpty()) continue;
    if (count++ < kNamedRows)
      broken << QStringLiteral("FERT_PROD (ID_FERT_PROD = %1): \"%2\" dichiara %3")
                    .arg(q.textColumn(0), q.textColumn(1), wrong.join(QStringLiteral(", ")));
  }
  if (count > kNamedRows) broken << QStringLiteral("… e altre %1 righe").arg(count - kNamedRows);
}

}  // namespace

bool HasCropDetails(SqliteDb &db) {
  return db.scalar(QStringLiteral("select count(*) from sqlite_temp_master where name = '%1'")
                       .arg(QLatin1String(kCropDetailsTable)))
             .toInt() > 0;
}

bool StatedGrade(const QString &name, int &n, int &p, int &k) {
  static const QRegularExpression grade(
      QStringLiteral("(?<![\\d.,-])(\\d{1,2})([-.])(\\d{1,2})\\2(\\d{1,2})(?![\\d.,-]*\\d)"));
  const QRegularExpressionMatch m = grade.match(name);
  if (!m.hasMatch()) return false;
  n = m.captured(1).toInt();
  p = m.captured(3).toInt();
  k = m.captured(4).toInt();
  return true;
}

void LoadCropDetails(SqliteDb &db, const QString &sourcesDir) {
  db.exec(QStringLiteral("create temp table if not exists %1 (ID_DETTAGLIO_IMP INTEGER NOT "
                         "NULL, ID_PV INTEGER NOT NULL)")
              .arg(QLatin1String(kCropDetailsTable)));
  db.exec(QStringLiteral("delete from temp.%1").arg(QLatin1String(kCropDetailsTable)));
  const QString path = QDir(sourcesDir).filePath(QStringLiteral("DETTAGLIO_IMPIEGHI_COLTURE.csv"));
  if (!QFileInfo::exists(path)) return;
  const CsvSource source = CsvSource::read(path);
  SqliteStatement insert(
      db.handle(),
      QStringLiteral("insert into temp.%1 values (?, ?)").arg(QLatin1String(kCropDetailsTable)));
  for (size_t row = 0; row < source.rows.size(); ++row) {
    bool detailOk = false, cropOk = false;
    const int detail = source.value(row, QStringLiteral("ID_DETTAGLIO_IMP")).toInt(&detailOk);
    const int crop = source.value(row, QStringLiteral("ID_PV")).toInt(&cropOk);
    if (!detailOk || !cropOk)
      throw VekError(
          QStringLiteral("%1: dettaglio e coltura devono essere numeri").arg(source.where(row)));
    insert.bindInt(1, detail);
    insert.bindInt(2, crop);
    insert.execute();
  }
}

void CheckArchiveConsistency(SqliteDb &db) {
  QStringList broken;
  checkDoseDetails(db, broken);
  checkHolders(db, broken);
  checkFertiliserGrades(db, broken);
  if (!broken.isEmpty())
    throw VekError(QStringLiteral("Dati dell'archivio in contraddizione:\n") + broken.join(u'\n'));
}
