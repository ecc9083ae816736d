#pragma once
// Reading and changing the rows of one register table, the same way for
// farms, parcels and treatments. Changes run inside the caller's
// transaction. An update or removal names the version it read
// ("... WHERE ID = :ID AND VERSIONE = :VERSIONE_LETTA"); when no row
// matches, the row is read again and RegisterConflict says who changed it
// and when, or that it was removed.
#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

#include "register/RegisterConnection.h"
#include "register/RegisterTables.h"
#include "register/RegisterValues.h"

// Who changed a row, and when, as RegisterConflict tells it.
RegisterConflict RegisterConflictFor(const RegisterRowTexts &texts, const RowStamp &current);

template <typename Row>
class RegisterRows {
 public:
  RegisterRows(const RegisterConnection &connection, const RegisterTable<Row> &table)
      : c_(connection), t_(table) {}

  // The rows matching the condition (composed from code, values bound),
  // in the order given.
  QList<Row> select(const QString &condition, const QVariantMap &values,
                    const QString &orderBy = QStringLiteral("ID")) const {
    QStringList names{QStringLiteral("ID"), QStringLiteral("VERSIONE"),
                      QStringLiteral("MODIFICATO_DA"), QStringLiteral("MODIFICATO_IL")};
    for (const auto &column : t_.columns)
      if (column.read) names << column.name;
    QSqlQuery q = c_.run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                             .arg(names.join(QStringLiteral(", ")), t_.name, condition, orderBy),
                         values);
    QList<Row> rows;
    while (q.next()) {
      Row row;
      row.row = stampFrom(q);
      int i = 4;
      for (const auto &column : t_.columns)
        if (column.read) column.read(row, q.value(i++));
      rows << row;
    }
    return rows;
  }

  std::optional<Row> byId(qint64 id) const {
    const QList<Row> rows = select(QStringLiteral("ID = :ID"), {{QStringLiteral(":ID"), id}});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
  }

  Row insert(const Row &row, const QString &who, const QDateTime &at) const {
    QStringList names, placeholders;
    for (const auto &column : t_.columns) {
      names << column.name;
      placeholders << QLatin1Char(':') + column.name;
    }
    names << QStringLiteral("VERSIONE") << QStringLiteral("MODIFICATO_DA")
          << QStringLiteral("MODIFICATO_IL");
    placeholders << QStringLiteral("1") << QStringLiteral(":MODIFICATO_DA")
                 << QStringLiteral(":MODIFICATO_IL");
    QSqlQuery q = c_.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ID")
                             .arg(t_.name, names.join(QStringLiteral(", ")),
                                  placeholders.join(QStringLiteral(", "))),
                         valuesOf(row, who, at));
    if (!q.next()) c_.fail(QStringLiteral("Inserimento senza chiave"), t_.name);
    Row stored = row;
    stored.row = RowStamp{q.value(0).toLongLong(), 1, who, at};
    q.finish();
    return stored;
  }

  Row update(const Row &row, const QString &who, const QDateTime &at) const {
    QStringList assignments;
    for (const auto &column : t_.columns)
      assignments << QStringLiteral("%1 = :%1").arg(column.name);
    assignments << QStringLiteral("VERSIONE = VERSIONE + 1")
                << QStringLiteral("MODIFICATO_DA = :MODIFICATO_DA")
                << QStringLiteral("MODIFICATO_IL = :MODIFICATO_IL");
    QVariantMap values = valuesOf(row, who, at);
    values.insert(QStringLiteral(":ID"), row.row.id);
    values.insert(QStringLiteral(":VERSIONE_LETTA"), row.row.version);
    const int changed = c_.runChange(
        QStringLiteral("UPDATE %1 SET %2 WHERE ID = :ID AND VERSIONE = :VERSIONE_LETTA")
            .arg(t_.name, assignments.join(QStringLiteral(", "))),
        values);
    if (changed != 1) throw conflict(row.row.id);
    Row stored = row;
    stored.row = RowStamp{row.row.id, row.row.version + 1, who, at};
    return stored;
  }

  void remove(const Row &row) const {
    const int removed = c_.runChange(
        QStringLiteral("DELETE FROM %1 WHERE ID = :ID AND VERSIONE = :VERSIONE_LETTA").arg(t_.name),
        {{QStringLiteral(":ID"), row.row.id},
         {QStringLiteral(":VERSIONE_LETTA"), row.row.version}});
    if (removed != 1) throw conflict(row.row.id);
  }

  // The refusal of a change to the row read as id: who changed it, or that
  // it is gone.
  RegisterConflict conflict(qint64 id) const {
    QSqlQuery q = c_.run(QStringLiteral("SELECT ID, VERSIONE, MODIFICATO_DA, MODIFICATO_IL FROM %1 "
                                        "WHERE ID = :ID")
                             .arg(t_.name),
                         {{QStringLiteral(":ID"), id}});
    const RowStamp current = q.next() ? stampFrom(q) : RowStamp{};
    return RegisterConflictFor(t_.texts, current);
  }

 private:
  static RowStamp stampFrom(const QSqlQuery &q) {
    return RowStamp{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(),
                    RegisterStampTimeFrom(q.value(3))};
  }

  QVariantMap valuesOf(const Row &row, const QString &who, const QDateTime &at) const {
    QVariantMap values;
    for (const auto &column : t_.columns)
      values.insert(QLatin1Char(':') + column.name, column.write(row));
    values.insert(QStringLiteral(":MODIFICATO_DA"), who);
    values.insert(QStringLiteral(":MODIFICATO_IL"), RegisterStampTime(at));
    return values;
  }

  const RegisterConnection &c_;
  const RegisterTable<Row> &t_;
};
