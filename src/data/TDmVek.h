#pragma once
// Second data module: the parameters of the archive (table PARAMETRI) and
// the treatment-period codes. Created by the entry after TDM, it lives for
// the whole run.
#include <QObject>
#include <QStringList>

#include "Common/SqlQuery.h"

class TDmVek : public QObject {
  Q_OBJECT
 public:
  explicit TDmVek(const QString &connectionName = QStringLiteral("dbMain"),
                  QObject *parent = nullptr);

  // "select * from PARAMETRI where PARAMETRO = :PARAMETRO"
  SqlQuery Param;
  // A free-form query for the parts that need one.
  SqlQuery Query;

  // VALORE of the parameter as stored, or the default when the parameter
  // is missing or its value blank.
  QString GetParametro(const QString &name, const QString &defaultValue = QString());

  // The treatment-period codes as code pair texts ("code, text"), in order:
  // the empty code, then A Anno, C Ciclo, T Taglio, S Stagione, L Ciclo
  // lungo, N Ogni 3 anni, B Ogni 2 anni. The period columns of the grids
  // take their items from here.
  static const QStringList &PeriodCodes();
  // The text of a period code (compared exactly, case included); empty for
  // any other code.
  static QString PeriodText(const QString &code);
};
