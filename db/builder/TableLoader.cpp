#include "TableLoader.h"

#include <QRegularExpression>
#include <memory>
#include <vector>

#include "Common/VekError.h"
#include "CsvSource.h"
#include "SqliteDb.h"

namespace {

// Names in sources go into statements: only plain identifiers are accepted.
QString identifier(const QString &name, const QString &where) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!plain.match(name).hasMatch())
    throw VekError(QStringLiteral("%1: nome non valido \"%2\"").arg(where, name));
  return name;
}

struct ColumnSource {
  QString column;
  std::unique_ptr<SqliteStatement> lookup;  // set for "COLUMN<TABLE.KEY"
  QString lookupText;
};

}  // namespace

QVariant LookupKey(SqliteDb &db, const QString &table, const QString &key, const QString &column,
                   const QString &value) {
  SqliteStatement statement(
      db.handle(),
      QStringLiteral("select %1 from %2 where %3 = ?")
          .arg(identifier(column, table), identifier(table, table), identifier(key, table)));
  statement.bindText(1, value);
  if (!statement.next())
    throw VekError(QStringLiteral("%1.%2 = '%3' non trovato").arg(table, key, value));
  const QVariant result = statement.isNullColumn(0) ? QVariant() : statement.textColumn(0);
  if (statement.next())
    throw VekError(QStringLiteral("%1.%2 = '%3' non è univoco").arg(table, key, value));
  return result;
}

int LoadCsvIntoTable(SqliteDb &db, const CsvSource &csv, const QString &table) {
  std::vector<ColumnSource> columns;
  QStringList names;
  for (const QString &desc : csv.header) {
    ColumnSource source;
    const int arrow = int(desc.indexOf(u'<'));
    if (arrow < 0) {
      source.column = identifier(desc, csv.path);
    } else {
      source.column = identifier(desc.left(arrow), csv.path);
      const QStringList target = desc.mid(arrow + 1).split(u'.');
      if (target.size() != 2)
        throw VekError(
            QStringLiteral("%1: colonna \"%2\": serve COLONNA<TABELLA.CHIAVE").arg(csv.path, desc));
      source.lookupText = desc;
      source.lookup = std::make_unique<SqliteStatement>(
          db.handle(), QStringLiteral("select %1 from %2 where %3 = ?")
                           .arg(source.column, identifier(target[0], csv.path),
                                identifier(target[1], csv.path)));
    }
    names << source.column;
    columns.push_back(std::move(source));
  }
  QStringList marks;
  for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
  SqliteStatement insert(db.handle(),
                         QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(identifier(table, csv.path), names.join(u','), marks.join(u',')));
  for (size_t r = 0; r < csv.rows.size(); ++r) {
    try {
      for (int c = 0; c < int(columns.size()); ++c) {
        const QString field = csv.rows[r].at(c).trimmed();
        ColumnSource &source = columns[size_t(c)];
        if (field.isEmpty() || !source.lookup) {
          insert.bindText(c + 1, field);
          continue;
        }
        source.lookup->reset();
        source.lookup->bindText(1, field);
        if (!source.lookup->next())
          throw VekError(QStringLiteral("%1 = '%2' non trovato").arg(source.lookupText, field));
        insert.bindText(c + 1, source.lookup->textColumn(0));
        if (source.lookup->next())
          throw VekError(QStringLiteral("%1 = '%2' non è univoco").arg(source.lookupText, field));
        source.lookup->reset();
      }
      insert.execute();
    } catch (const VekError &e) {
      throw VekError(QStringLiteral("%1: %2").arg(csv.where(r), e.message()));
    }
  }
  return int(csv.rows.size());
}
