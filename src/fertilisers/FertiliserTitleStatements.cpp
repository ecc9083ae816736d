/*
 * Builds the text of the titles table's SQL as lists of lines, without opening any query. Every
 * public statement runs one block over FERT_TIT_PER_PROD, FERT_MESO_PER_PROD and
 * FERT_MICRO_PER_PROD and joins the three results with union or union all. The values statements
 * add a constant RANGO (1, 2, 3) and sort on it last, so a reader that keeps the first row of each
 * (fertiliser, group) pair gets the main title before the meso and the micro element. Keys are
 * written into the text as plain integers, and the filter conditions go in exactly as the caller
 * gives them.
 */
#include "fertilisers/FertiliserTitleStatements.h"

namespace {

// One block of the groups: the table of a kind of element.
QStringList groupsBlock(const QString &table, const QString &firstLineEnd,
                        const QString &fertilisers) {
  // The condition above 0 drops null keys as well as 0, because a comparison with null is never
  // true in SQL. Distinct works within one table only; a group that two tables share is merged by
  // the union in TitleGroupsStatement.
  return {QStringLiteral("select distinct f.ID_FERT_TIT_RAGGR1, fr.DESCRIZIONE") + firstLineEnd,
          QStringLiteral("from ") + table + QStringLiteral(" f "),
          QStringLiteral("join FERT_TIT_RAGGR1 fr on"),
          QStringLiteral("fr.ID_FERT_TIT_RAGGR1 = f.ID_FERT_TIT_RAGGR1 "),
          QStringLiteral("where f.ID_FERT_PROD in ("),
          fertilisers,
          QStringLiteral(")"),
          QStringLiteral("and f.ID_FERT_TIT_RAGGR1 > 0")};
}

// Gives one row per (fertiliser, group) of one table: several elements of the same group collapse
// into their highest VALORE. Max skips nulls and is null only when all the values are, so a pair
// without a value still yields a row. The groups text must bring its own parentheses, as it
// follows "in" directly.
QStringList valuesBlock(const QString &table, int rank, const QString &groups) {
  return {QStringLiteral("select"),
          QStringLiteral("  ID_FERT_PROD, ID_FERT_TIT_RAGGR1, max(VALORE) as VALORE, %1 as RANGO ")
              .arg(rank),
          QStringLiteral("from "),
          table,
          QStringLiteral("where"),
          QStringLiteral("  ID_FERT_TIT_RAGGR1 in ") + groups,
          QStringLiteral("group by ID_FERT_PROD, ID_FERT_TIT_RAGGR1")};
}

// One block of the detail: the values table (alias) of a kind of element
// joined to its elements (element alias).
QStringList detailBlock(const QString &alias, const QString &values, const QString &element,
                        const QString &elements, const QString &elementKey,
                        const QString &visibleEnd, int fertiliserId, int groupId) {
  // Both aliases and the key name are woven into each condition: alias fm, element m and key
  // ID_FERT_MICRO give "m.ID_FERT_MICRO = fm.ID_FERT_MICRO". The final condition on fv drops
  // elements that found no FERT_TIT_VISIBILI row, although that join is a left one. The left join
  // on UM_DOSE does keep rows without a dose unit, with a null DecoUmDose.
  return {QStringLiteral("select"),
          QStringLiteral("  ") + alias + QStringLiteral(".VALORE"),
          QStringLiteral("  , ") + alias + QStringLiteral(".NOTE"),
          QStringLiteral("  , u.DECODIFICA as DecoUmDose"),
          QStringLiteral("  , fv.DESCRIZIONE as DecoVisibili") + visibleEnd,
          QStringLiteral("from"),
          QStringLiteral("  ") + values + u' ' + alias,
          QStringLiteral("  join ") + elements + u' ' + element + QStringLiteral(" on"),
          QStringLiteral("    ") + element + u'.' + elementKey + QStringLiteral(" = ") + alias +
              u'.' + elementKey,
          QStringLiteral("    left join FERT_TIT_VISIBILI fv on"),
          QStringLiteral("      fv.ID_FERT_TIT_VISIBILI = ") + element +
              QStringLiteral(".ID_FERT_TIT_VISIBILI"),
          QStringLiteral("  left join UM_DOSE u on"),
          QStringLiteral("    u.COD_UM_DOSE = ") + alias + QStringLiteral(".COD_UM_DOSE"),
          QStringLiteral("where"),
          QStringLiteral("  ") + alias + QStringLiteral(".ID_FERT_PROD = ") +
              QString::number(fertiliserId),
          QStringLiteral("  and fv.ID_FERT_TIT_RAGGR1 = ") + QString::number(groupId)};
}

}  // namespace

// FertiliserTitles::loadValues reads these columns by position (0 fertiliser, 1 group, 2 name, 3
// value), so their order may change only together with that method. DESCRIZIONE is in the group by
// because it is selected without an aggregate.
QStringList AllTitleValuesStatement() {
  const auto block = [](const QString &table, int rank) {
    return QStringList{
        QStringLiteral("select"),
        QStringLiteral("  f.ID_FERT_PROD as ID_FERT_PROD, f.ID_FERT_TIT_RAGGR1 as "
                       "ID_FERT_TIT_RAGGR1, fr.DESCRIZIONE, max(f.VALORE) as VALORE, %1 as RANGO")
            .arg(rank),
        QStringLiteral("from"),
        QStringLiteral("  ") + table + QStringLiteral(" f"),
        QStringLiteral("  join FERT_TIT_RAGGR1 fr on"),
        QStringLiteral("    fr.ID_FERT_TIT_RAGGR1 = f.ID_FERT_TIT_RAGGR1"),
        QStringLiteral("where"),
        QStringLiteral("  f.ID_FERT_TIT_RAGGR1 > 0"),
        QStringLiteral("group by f.ID_FERT_PROD, f.ID_FERT_TIT_RAGGR1, fr.DESCRIZIONE")};
  };
  QStringList lines = block(QStringLiteral("FERT_TIT_PER_PROD"), 1);
  lines << QStringLiteral("union all");
  lines << block(QStringLiteral("FERT_MESO_PER_PROD"), 2);
  lines << QStringLiteral("union all");
  lines << block(QStringLiteral("FERT_MICRO_PER_PROD"), 3);
  // Applies to the whole union, not to the last block, which is why it names output columns.
  // Without RANGO at the end, the main title would no longer be sure to come first in its pair.
  lines << QStringLiteral("order by ID_FERT_PROD, ID_FERT_TIT_RAGGR1, RANGO");
  return lines;
}

QStringList TitleGroupsStatement(const QStringList &conditions) {
  // The "1 = 1" lets each condition be added with " and ", whether there are none or many:
  // conditions a and b give "where 1 = 1 and a and b". A condition containing "or" needs its own
  // parentheses, since "and" binds tighter. The subquery is repeated in all three blocks.
  QString fertilisers = QStringLiteral(
      "select fp.ID_FERT_PROD from FERT_PROD fp left join FERT_TIPO ft on  ft.ID_FERT_TIPO = "
      "fp.ID_FERT_TIPO  where 1 = 1");
  for (const QString &condition : conditions) fertilisers += QStringLiteral(" and ") + condition;
  QStringList lines = groupsBlock(QStringLiteral("FERT_TIT_PER_PROD"), QString(), fertilisers);
  // Plain union, unlike the union all of the values statements: a group found in two tables must
  // come out once.
  lines << QString() << QStringLiteral("union ") << QString();
  lines << groupsBlock(QStringLiteral("FERT_MESO_PER_PROD"), QString(), fertilisers);
  lines << QString() << QStringLiteral("union ") << QString();
  lines << groupsBlock(QStringLiteral("FERT_MICRO_PER_PROD"), QStringLiteral(" "), fertilisers);
  lines << QString() << QStringLiteral("order by f.ID_FERT_TIT_RAGGR1");
  return lines;
}

QStringList TitleValuesStatement(const QList<int> &groups) {
  QStringList keys;
  for (int group : groups) keys << QString::number(group);
  // Groups 3 and 7 give "(3,7)". Without groups the list still holds one entry, as standard SQL
  // does not accept empty parentheses after "in".
  const QString list = keys.isEmpty() ? QStringLiteral("('')")
                                      : QStringLiteral("(") + keys.join(u',') + QStringLiteral(")");
  QStringList lines = valuesBlock(QStringLiteral("  FERT_TIT_PER_PROD "), 1, list);
  lines << QStringLiteral("UNION all ");
  lines << valuesBlock(QStringLiteral("  FERT_MESO_PER_PROD"), 2, list);
  lines << QStringLiteral("UNION all ");
  lines << valuesBlock(QStringLiteral("  FERT_MiCRO_PER_PROD "), 3, list);
  lines << QStringLiteral("order by ID_FERT_PROD, ID_FERT_TIT_RAGGR1, RANGO");
  return lines;
}

QStringList TitleDetailStatement(int fertiliserId, int groupId) {
  // The micro and meso blocks share the aliases fm and m; each select of a union has its own
  // scope, so they do not clash. No order by follows, so the order of the rows is left to the
  // engine.
  const QString fm = QStringLiteral("fm");
  const QString m = QStringLiteral("m");
  QStringList lines =
      detailBlock(QStringLiteral("ft"), QStringLiteral("FERT_TIT_PER_PROD"), QStringLiteral("t"),
                  QStringLiteral("FERT_TIT"), QStringLiteral("ID_FERT_TIT"),
                  QStringLiteral("       "), fertiliserId, groupId);
  lines << QStringLiteral("  ") << QStringLiteral("union all") << QString();
  lines << detailBlock(fm, QStringLiteral("FERT_MICRO_PER_PROD"), m, QStringLiteral("FERT_MICRO"),
                       QStringLiteral("ID_FERT_MICRO"), QString(), fertiliserId, groupId);
  lines << QStringLiteral("  ") << QStringLiteral("union all") << QString();
  lines << detailBlock(fm, QStringLiteral("FERT_MESO_PER_PROD"), m, QStringLiteral("FERT_MESO"),
                       QStringLiteral("ID_FERT_MESO"), QString(), fertiliserId, groupId);
  return lines;
}
