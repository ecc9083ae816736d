// Made-up residue limits for the full-size archive (benchmarks only; the demo
// archive keeps the real limits of its sources): a limit for every authorised
// use of a substance on a crop, and limits at the limit of determination for
// part of the other pairs, until the wanted number of rows is reached. They
// cite the regulations of the sources at random.
#include <QDate>

#include "ArchiveGenerator.h"
#include "SqliteDb.h"

namespace {

// Values are drawn by index with equal odds, so low limits are common: six of the fourteen entries
// lie below 1.
const double kLadder[] = {0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 1, 1.5, 2, 3, 5, 7, 10, 15};
const int kLadderSize = int(sizeof(kLadder) / sizeof(kLadder[0]));

}  // namespace

void ArchiveGenerator::generateLimits() {
  // Keys of the form code|ID_PV, read once before anything is inserted. The loop below doesn't add
  // its own rows, which works as long as no substance or crop comes up twice.
  QSet<QString> existing;
  {
    SqliteStatement q(db_.handle(), QStringLiteral("select CODICE_PA, ID_PV from LMR"));
    while (q.next())
      existing.insert(QStringLiteral("%1|%2").arg(q.textColumn(0)).arg(q.intColumn(1)));
  }
  QList<int> regulations;
  {
    // The ordering matters twice: a drawn index means the same regulation on every run, and last()
    // is the highest ID, which future limits cite.
    SqliteStatement q(db_.handle(),
                      QStringLiteral("select ID_NORM_LMR from NORMATIVA_LMR order by 1"));
    while (q.next()) regulations.append(int(q.intColumn(0)));
  }
  // Each generated row cites a regulation, so the draws and last() below need a non-empty list.
  if (regulations.isEmpty()) return;
  const int lastRegulation = int(regulations.size()) - 1;
  // A crop missing here is looked up as -1 later, giving a key such as SA0001|-1, which matches
  // nothing unless a limit is stored under that ID.
  QHash<int, int> limitParent;
  {
    SqliteStatement q(db_.handle(),
                      QStringLiteral("select ID_PV, ID_PADRE_LMR from "
                                     "PRODOTTI_VEGETALI where ID_PADRE_LMR is not null"));
    while (q.next()) limitParent.insert(int(q.intColumn(0)), int(q.intColumn(1)));
  }
  QList<int> leaves;
  for (const auto &[id, p] : pv_)
    if (p.hasLimits && p.level == 4) leaves.append(id);
  QSet<QString> authorised;
  for (const SubstanceUse &u : substanceUses_)
    if (!u.allRevoked) authorised.insert(QStringLiteral("%1|%2").arg(u.substance).arg(u.pv));

  int candidates = 0;
  for (const SubstanceFact &s : substances_)
    if (s.needsLimits) candidates += int(leaves.size());
  // Rows already present count towards the target. With 4000 rows asked for, 1000 present and
  // 12000 candidate pairs, share is 3000 / 12000 = 0.25; it is capped at 1, and is 0 when there
  // are no candidates to divide by.
  const int wanted = qMax(0, sizes_.limitRows - int(existing.size()));
  const double share = candidates > 0 ? qMin(1.0, double(wanted) / candidates) : 0;

  SqliteStatement insert(
      db_.handle(),
      QStringLiteral("insert into LMR (CODICE_PA, ID_PV, CODICE_PV, LMR, DET_ANA, LMR2, DET_ANA2, "
                     "PROVV_A, PROVV_B, IMPIEGO_ITALIA, ARTICOLO_2, ID_NORM_LMR, LMR_FUTURO, "
                     "LOD_FUTURO, DATA_FUTURO, ID_NORM_LMR_FUTURO, LMR_PREC, LOD_PREC, DATA_PREC, "
                     "ID_NORM_LMR_PREC, NOTE) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
  uint64_t item = 0;
  for (const SubstanceFact &s : substances_) {
    if (!s.needsLimits) continue;
    for (int pv : leaves) {
      // Counted before the skips below, so a pair keeps its number, and with it its random stream,
      // whichever limits already exist.
      ++item;
      const QString key = QStringLiteral("%1|%2").arg(s.code).arg(pv);
      // A limit written on the group that stands for this crop applies.
      if (existing.contains(key) ||
          existing.contains(QStringLiteral("%1|%2").arg(s.code).arg(limitParent.value(pv, -1))))
        continue;
      // With a stream per pair, an extra draw for one pair leaves the values of the others alone.
      Random r = Random::stream(seed_, item, 2);
      const bool used = authorised.contains(key);
      if (!used && !r.chance(share)) continue;
      double value;
      bool lod;
      if (used) {
        value = kLadder[r.range(0, kLadderSize - 1)];
        lod = false;
      } else {
        const double v = r.real();
        value = v < 0.8 ? 0.01 : v < 0.9 ? 0.02 : 0.05;
        lod = true;
      }
      // Parameters are bound by position, in the column order of the insert, so both arms of each
      // branch below must bind equally many: two for the second limit, four each for the future
      // and the previous one. Otherwise the later columns shift.
      int i = 1;
      insert.bindText(i++, s.code);
      insert.bindInt(i++, pv);
      insert.bindText(i++, pv_.at(pv).code);
      insert.bindDouble(i++, value);
      insert.bindInt(i++, lod);
      if (r.chance(0.05)) {
        insert.bindDouble(i++, kLadder[r.range(0, kLadderSize - 1)]);
        insert.bindInt(i++, 0);
      } else {
        insert.bindNull(i++);
        insert.bindInt(i++, 0);
      }
      insert.bindInt(i++, r.chance(0.01));
      insert.bindInt(i++, r.chance(0.01));
      insert.bindInt(i++, used);
      insert.bindInt(i++, r.chance(0.02));
      insert.bindInt(i++, regulations.at(r.range(0, lastRegulation)));
      if (r.chance(0.06)) {
        const bool futureLod = r.chance(0.4);
        insert.bindDouble(i++, futureLod ? 0.01 : kLadder[r.range(0, kLadderSize - 1)]);
        insert.bindInt(i++, futureLod);
        insert.bindText(i++, QDate(2027, r.range(1, 12), 1).toString(QStringLiteral("yyyy-MM-dd")));
        insert.bindInt(i++, regulations.last());
      } else {
        insert.bindNull(i++);
        insert.bindInt(i++, 0);
        insert.bindNull(i++);
        insert.bindNull(i++);
      }
      if (r.chance(0.10)) {
        const bool previousLod = r.chance(0.3);
        insert.bindDouble(i++, previousLod ? 0.01 : kLadder[r.range(0, kLadderSize - 1)]);
        insert.bindInt(i++, previousLod);
        // Going back a day from the first of a month gives a valid month end: 2024-03-01 becomes
        // 2024-02-29. Results run from 2018-12-31 to 2025-11-30.
        insert.bindText(i++, QDate(r.range(2019, 2025), r.range(1, 12), 1)
                                 .addDays(-1)
                                 .toString(QStringLiteral("yyyy-MM-dd")));
        insert.bindInt(i++, regulations.at(r.range(0, lastRegulation)));
      } else {
        insert.bindNull(i++);
        insert.bindInt(i++, 0);
        insert.bindNull(i++);
        insert.bindNull(i++);
      }
      insert.bindText(i++, r.chance(0.03) ? QStringLiteral("Limite provvisorio in attesa di dati "
                                                           "di conferma.")
                                          : QString());
      insert.execute();
    }
  }
}
