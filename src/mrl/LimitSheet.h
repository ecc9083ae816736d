#pragma once
// The limit record of the two sheets "Scheda Prodotto Vegetale" and "Scheda
// LMR": qLmrDati for the substance (CODICE_PA) and the plant product (ID_PV)
// of the current list row, with the calculated fields of the list (its
// uses read by TImpLMR). Open only while one of the sheets shows.
#include <QObject>
#include <QString>

#include "Common/SqlQuery.h"

class LimitSheet : public QObject {
  Q_OBJECT
 public:
  explicit LimitSheet(const QString &connectionName, QObject *parent = nullptr);

  SqlQuery qLmrDati;

  // Opens the record of the substance on the plant product, or closes it.
  // VekError with the engine's message when it fails (the record is then
  // closed).
  void setActive(bool active, const QString &substanceCode = QString(), int plantProductId = 0);
  bool isActive() const { return active_; }
  // While active: the record of another row (nothing for the same one).
  void showRow(const QString &substanceCode, int plantProductId);

 signals:
  // The record was opened for a row, or closed.
  void changed();

 private:
  QString code_;
  int plantProduct_ = 0;
  bool active_ = false;
};
