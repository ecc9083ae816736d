#pragma once
// The detail queries of a sheet (the sheet of a product, a substance, a
// fertiliser): all bound to the key of the current list row through one
// parameter, opened and closed together, and open only while the sheet
// shows, so that moving through a list costs no detail query.
#include <QList>
#include <QObject>
#include <QString>

class SqlQuery;

class SheetQueries : public QObject {
  Q_OBJECT
 public:
  // parameter: the name of the key parameter (COD_PRODOTTO, CODICE).
  explicit SheetQueries(const QString &parameter, QObject *parent = nullptr);

  // The queries in the order they open (one that others read first).
  void setQueries(const QList<SqlQuery *> &queries) { queries_ = queries; }

  // Opens every query for the key, or closes them all.
  void setActive(bool active, const QString &key = QString());
  bool isActive() const { return active_; }
  QString key() const { return key_; }
  // While active: opens the queries for another key (nothing for the same
  // one).
  void showKey(const QString &key);
  // While active: opens one query again for the current key (after its
  // statement changed).
  void reopen(SqlQuery &query);

 signals:
  // The queries were opened for a key, or closed.
  void changed();

 private:
  QString parameter_;
  QList<SqlQuery *> queries_;
  QString key_;
  bool active_ = false;
};
