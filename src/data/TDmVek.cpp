/*
 * Looks up single archive parameters by name and decodes treatment-period codes from a fixed list.
 * The constructor gives Param its statement and fields once; each GetParametro call then binds a
 * name, opens the query, reads one value and closes it again. The period functions are static,
 * need no database, and share one list that PeriodText searches.
 */
#include "data/TDmVek.h"

#include "Common/VEKUtils.h"
#include "data/QueryParams.h"

TDmVek::TDmVek(const QString &connectionName, QObject *parent)
    : QObject(parent),
      Param(QStringLiteral("Param"), nullptr, connectionName),
      Query(QStringLiteral("Query"), nullptr, connectionName) {
  setObjectName(QStringLiteral("DmVek"));
  Param.setSql({QStringLiteral("select *"), QStringLiteral("from PARAMETRI"),
                QStringLiteral("where PARAMETRO = :PARAMETRO")});
  Param.addField(QStringLiteral("PARAMETRO"), FieldType::String, 10);
  Param.addField(QStringLiteral("TIPO"), FieldType::String, 1);
  Param.addField(QStringLiteral("VALORE"), FieldType::String, 255);
}

QString TDmVek::GetParametro(const QString &name, const QString &defaultValue) {
  Param.close();
  OpenWithParams(Param, {{QStringLiteral("PARAMETRO"), name}});
  const QString value =
      Param.isEmpty() ? QString() : Param.recordValue(0, QStringLiteral("VALORE")).toString();
  Param.close();
  return IsBlank(value) ? defaultValue : value;
}

const QStringList &TDmVek::PeriodCodes() {
  static const QStringList codes = {QStringLiteral(", "),
                                    QStringLiteral("A, Anno"),
                                    QStringLiteral("C, Ciclo"),
                                    QStringLiteral("T, Taglio"),
                                    QStringLiteral("S, Stagione"),
                                    QStringLiteral("L, Ciclo lungo"),
                                    QStringLiteral("N, Ogni 3 anni"),
                                    QStringLiteral("B, Ogni 2 anni")};
  return codes;
}

QString TDmVek::PeriodText(const QString &code) {
  // The first pair, ", ", has an empty code and an empty text, so this early return gives what the
  // loop would give.
  if (code.isEmpty()) return QString();
  for (const QString &pair : PeriodCodes()) {
    const int comma = pair.indexOf(QLatin1Char(','));
    // For "L, Ciclo lungo" the comma is at 1: "L" is compared with the code, and the rest is
    // trimmed to "Ciclo lungo".
    if (pair.left(comma).trimmed() == code) return pair.mid(comma + 1).trimmed();
  }
  return QString();
}
