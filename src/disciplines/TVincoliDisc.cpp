#include "disciplines/TVincoliDisc.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include "Common/ArchiveDates.h"
#include "Common/NumberText.h"
#include "Common/SqlQuery.h"
#include "Common/TextCodec.h"
#include "Common/VEKUtils.h"
#include "data/TDmVek.h"
#include "windows/HtmlText.h"

namespace {

const QString kByKey = QStringLiteral("order by d.ID");

// The rows of a statement, as values by column name.
std::vector<QSqlRecord> rowsOf(const QStringList &statement, const QString &connection) {
  SqlQuery query(QStringLiteral("qVincoli"), nullptr, connection);
  query.setSql(statement);
  std::vector<QSqlRecord> rows;
  query.forEachRow([&rows](const QSqlQuery &r) { rows.push_back(r.record()); });
  return rows;
}

QString decodedName(const QVariant &stored) {
  return stored.isNull() ? QString() : DecodeText(stored.toString());
}

// The decoded names of the record's non-blank substance codes, joined with
// ",".
QString namesOf(const QSqlRecord &r) {
  QString names;
  for (int i = 1; i <= 3; ++i)
    if (!IsBlank(r.value(QStringLiteral("CODICE_PA%1").arg(i)).toString()))
      AppendWithSep(names, decodedName(r.value(QStringLiteral("DecoPa%1").arg(i))),
                    QStringLiteral(","));
  return names;
}

QStringList substanceJoins() {
  return {QStringLiteral("   left join PRINCIPI_ATTIVI pa1 on pa1.CODICE = d.CODICE_PA1 "),
          QStringLiteral("   left join PRINCIPI_ATTIVI pa2 on pa2.CODICE = d.CODICE_PA2 "),
          QStringLiteral("   left join PRINCIPI_ATTIVI pa3 on pa3.CODICE = d.CODICE_PA3 ")};
}

QString count(const QSqlRecord &r) {
  return QString::number(r.value(QStringLiteral("NUM_MAX_TRATT")).toInt());
}

QString period(const QSqlRecord &r) {
  return TDmVek::PeriodText(r.value(QStringLiteral("MAX_TRATT_PER")).toString());
}

QString note(const QSqlRecord &r) {
  return r.value(QStringLiteral("NOTE")).toString().trimmed();
}

}  // namespace

TVincoliDisc::TVincoliDisc(const QString &connectionName) : connection_(connectionName) {}

void TVincoliDisc::setContext(const MemTable &kDisc) {
  const int record = kDisc.currentRecord();
  if (!kDisc.isOpen() || record < 0) return;
  const auto v = [&](const QString &field) { return kDisc.recordValue(record, field).toString(); };
  Anno = v(QStringLiteral("ANNO"));
  CodRegione = v(QStringLiteral("COD_REGIONE"));
  Regione = v(QStringLiteral("Regione"));
  CodColtDisc = v(QStringLiteral("COD_COLT_DISC"));
  Coltura = v(QStringLiteral("Coltura"));
  for (int i = 0; i < 3; ++i) {
    CodicePa[i] = v(QStringLiteral("CODICE_PA%1").arg(i + 1));
    SostAtt[i] = v(QStringLiteral("SostAtt%1").arg(i + 1));
  }
  CodAvvColt = v(QStringLiteral("COD_AVV_COLT"));
  Avversita = v(QStringLiteral("Avversita"));
}

QStringList TVincoliDisc::rowFilter() const {
  QStringList lines{QStringLiteral(" where d.COD_REGIONE = ") + QuotedStr(CodRegione)};
  if (!IsBlank(CodColtDisc))
    lines << QStringLiteral("and d.COD_COLT_DISC = ") + QuotedStr(CodColtDisc);
  return lines;
}

QStringList TVincoliDisc::substanceCondition() const {
  QStringList lines;
  if (IsBlank(CodicePa[0])) return lines;
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && IsBlank(CodicePa[i])) continue;
    const QString q = QuotedStr(CodicePa[i]);
    lines << (i == 0 ? QStringLiteral("and (((d.CODICE_PA1 = ")
                     : QStringLiteral("or ((d.CODICE_PA1 = ")) +
                 q + QStringLiteral(")")
          << QStringLiteral(" or (d.CODICE_PA2 = ") + q + QStringLiteral(")")
          << QStringLiteral(" or (d.CODICE_PA3 = ") + q + QStringLiteral("))");
  }
  lines << QStringLiteral(")");
  return lines;
}

void TVincoliDisc::row(const QStringList &cells) {
  QStringList html;
  for (const QString &cell : cells) html << HtmlText(cell);
  Lines << QStringLiteral("<tr><td>") + html.join(QStringLiteral("</td><td>")) +
               QStringLiteral("</td></tr>");
  ++RowCount;
}

void TVincoliDisc::build() {
  Lines.clear();
  RowCount = 0;
  QString names = SostAtt[0];
  for (int i = 1; i < 3; ++i)
    if (!IsBlank(SostAtt[i])) names += QStringLiteral(", ") + SostAtt[i];
  Lines << QStringLiteral("<b>Anno: ") + HtmlText(Anno) + QStringLiteral("</b><br>")
        << QStringLiteral("<b>Regione: ") + HtmlText(Regione) + QStringLiteral("</b><br>")
        << QStringLiteral("<b>Coltura: ") + HtmlText(Coltura) + QStringLiteral("</b><br>")
        << QStringLiteral("<b>Sostanze Attive: ") + HtmlText(names) + QStringLiteral("</b><br>")
        << QStringLiteral("<b>Avversità/Target: ") + HtmlText(Avversita) +
               QStringLiteral("</b><br>")
        << QStringLiteral("<b></b><br>") << QStringLiteral("<table border=\"1\">")
        << QStringLiteral(
               "<tr><th>  N° Max tratt.  </th><th>  Rif.  </th><th>  Dettaglio  "
               "</th><th>  Note  </th></tr>");
  combination();
  substanceGroups();
  adversity();
  adversityGroups();
  chemicalGroups();
  types();
  Lines << QStringLiteral("</table>") << QStringLiteral("<b></b><br>");
  doses();
  lastDates();
}

void TVincoliDisc::combination() {
  QStringList s{
      QStringLiteral(" select d.MAX_TRATT_PER, d.NUM_MAX_TRATT, d.CODICE_PA1, d.CODICE_PA2, "),
      QStringLiteral(" d.CODICE_PA3, d.NOTE, pa1.DECODIFICA as DecoPa1,   "),
      QStringLiteral(" pa2.DECODIFICA as DecoPa2, pa3.DECODIFICA as DecoPa3   "),
      QStringLiteral(" from DISC_N_MAX_TRATT_X_SA d ")};
  s << substanceJoins() << rowFilter();
  s << QStringLiteral("and d.CODICE_PA1 = ") + QuotedStr(CodicePa[0]);
  // The exact combination: a partner the row lacks must be lacking in the
  // limit, so a substance used alone shows its own limit, not a mixture's.
  for (int i = 1; i < 3; ++i) {
    const QString column = QStringLiteral("d.CODICE_PA%1").arg(i + 1);
    s << (IsBlank(CodicePa[i]) ? QStringLiteral("and coalesce(rtrim(%1), '') = ''").arg(column)
                               : QStringLiteral("and %1 = ").arg(column) + QuotedStr(CodicePa[i]));
  }
  s << kByKey;
  // Every limit of the combination, one row each; an empty row without one.
  int written = 0;
  for (const QSqlRecord &r : rowsOf(s, connection_)) {
    if (r.value(QStringLiteral("NUM_MAX_TRATT")).toInt() <= 0) continue;
    row({count(r), period(r), namesOf(r), note(r)});
    ++written;
  }
  if (written == 0) row({QString(), QString(), QString(), QString()});
}

void TVincoliDisc::substanceGroups() {
  QStringList s{
      QStringLiteral(" select distinct d.MAX_TRATT_PER, d.NUM_MAX_TRATT, d.ID_GRUPPO_SA_DISC, "),
      QStringLiteral(" CAST(NOTE as varchar(255)) as NOTE "),
      QStringLiteral(" from DISC_N_MAX_TRATT_X_GRUPPO_SA d ")};
  s << rowFilter() << QStringLiteral(" order by d.ID_GRUPPO_SA_DISC ");
  for (const QSqlRecord &limit : rowsOf(s, connection_)) {
    const QString group = QString::number(limit.value(QStringLiteral("ID_GRUPPO_SA_DISC")).toInt());
    QStringList m{QStringLiteral("select ID_GRUPPO_SA_DISC, CODICE_PA, CODICE_PA2, CODICE_PA3 "),
                  QStringLiteral(" from  GRUPPI_SA_DISC_PER_PRINC_ATT "),
                  QStringLiteral(" where ID_GRUPPO_SA_DISC = ") + group};
    if (!IsBlank(CodicePa[0]) && IsBlank(CodicePa[1])) {
      m << QStringLiteral("and CODICE_PA = ") + QuotedStr(CodicePa[0]);
    } else if (!IsBlank(CodicePa[1]) && IsBlank(CodicePa[2])) {
      m << QStringLiteral("and ((CODICE_PA = ") + QuotedStr(CodicePa[0]) + QStringLiteral(")")
        << QStringLiteral("and (CODICE_PA2 = ") + QuotedStr(CodicePa[1]) + QStringLiteral("))");
    } else if (!IsBlank(CodicePa[2])) {
      m << QStringLiteral("and ((CODICE_PA = ") + QuotedStr(CodicePa[0]) + QStringLiteral(")")
        << QStringLiteral("and (CODICE_PA2 = ") + QuotedStr(CodicePa[1]) + QStringLiteral(")")
        << QStringLiteral("and (CODICE_PA3 = ") + QuotedStr(CodicePa[2]) + QStringLiteral("))");
    }
    const auto members = rowsOf(m, connection_);
    if (members.empty() || members.front().value(0).toInt() <= 0) continue;
    SqlQuery description(QStringLiteral("qGruppoSa"), nullptr, connection_);
    description.setSql({QStringLiteral("select DESCRIZIONE from GRUPPI_SA_DISCIPLINARI"),
                        QStringLiteral("where ID_GRUPPO_SA_DISC = ") + group});
    description.open();
    row({count(limit), period(limit),
         description.isEmpty() ? QString() : description.recordValue(0, 0).toString(),
         limit.value(QStringLiteral("NOTE")).toString()});
  }
}

void TVincoliDisc::adversity() {
  QStringList s{QStringLiteral(" select d.MAX_TRATT_PER, d.NUM_MAX_TRATT, d.COD_AVVERSITA"),
                QStringLiteral(" , d.NOTE, ac.NOME_ITA  "),
                QStringLiteral(" from DISC_N_MAX_TRATT_X_AVV d "),
                QStringLiteral("   left join AVVERSITA_PER_COLTURA ac on  "),
                QStringLiteral("     ac.COD_AVV_COLT = d.COD_AVVERSITA  ")};
  s << rowFilter();
  if (!IsBlank(CodAvvColt)) s << QStringLiteral("and d.COD_AVVERSITA = ") + QuotedStr(CodAvvColt);
  s << kByKey;
  const auto rows = rowsOf(s, connection_);
  if (rows.empty() || rows.front().value(QStringLiteral("NUM_MAX_TRATT")).toInt() <= 0) return;
  const QSqlRecord &r = rows.front();
  row({count(r), period(r), r.value(QStringLiteral("NOME_ITA")).toString(), note(r)});
}

void TVincoliDisc::adversityGroups() {
  QStringList s{QStringLiteral(" select d.MAX_TRATT_PER, d.NUM_MAX_TRATT, d.ID_GRUPPO_AVV_DISC"),
                QStringLiteral(" , d.NOTE, ac.NOME_ITA, gad.DESCRIZIONE, d.ID   "),
                QStringLiteral(" from DISC_N_MAX_TRATT_X_GRUPPO_AVV d "),
                QStringLiteral("   left join GRUPPI_AVV_DISC_PER_AVV_COLT ga on  "),
                QStringLiteral("     ga.ID_GRUPPO_AVV_DISC = d.ID_GRUPPO_AVV_DISC  "),
                QStringLiteral("   join GRUPPI_AVVERSITA_DISCIPLINARI gad on  "),
                QStringLiteral("     gad.ID_GRUPPO_AVV_DISC = d.ID_GRUPPO_AVV_DISC  "),
                QStringLiteral("   left join AVVERSITA_PER_COLTURA ac on  "),
                QStringLiteral("     ac.COD_AVV_COLT = ga.CODICE_AVV_COLT  ")};
  s << rowFilter();
  if (!IsBlank(CodAvvColt)) s << QStringLiteral("and ac.COD_AVV_COLT = ") + QuotedStr(CodAvvColt);
  s << QStringLiteral("order by d.ID, ga.CODICE_AVV_COLT");
  // One row per group limit with its own count, period, group and note; a
  // limit met through several of its adversities is written once.
  QSet<qlonglong> written;
  for (const QSqlRecord &r : rowsOf(s, connection_)) {
    if (r.value(QStringLiteral("NUM_MAX_TRATT")).toInt() <= 0 ||
        IsBlank(r.value(QStringLiteral("NOME_ITA")).toString()))
      continue;
    if (written.contains(r.value(QStringLiteral("ID")).toLongLong())) continue;
    written.insert(r.value(QStringLiteral("ID")).toLongLong());
    row({count(r), period(r), r.value(QStringLiteral("DESCRIZIONE")).toString(), note(r)});
  }
}

void TVincoliDisc::chemicalGroups() {
  QStringList s{
      QStringLiteral(" select distinct d.MAX_TRATT_PER, d.NUM_MAX_TRATT, d.COD_GRUPPOCHIMICO"),
      QStringLiteral(" , CAST(d.NOTE as varchar(255)) as NOTE, gc.DECODIFICA  "),
      QStringLiteral(" from DISC_N_MAX_TRATT_X_GRUPPOCHIMICO d "),
      QStringLiteral("   join GRUPPICHIMICI gc on  "),
      QStringLiteral("     gc.COD_GRUPPOCHIMICO = d.COD_GRUPPOCHIMICO  "),
      QStringLiteral("     left join GRUPPICHIMICI_PER_PA gpp on "),
      QStringLiteral("       gpp.COD_GRUPPOCHIMICO = gc.COD_GRUPPOCHIMICO ")};
  s << rowFilter();
  if (!IsBlank(CodicePa[0])) {
    s << QStringLiteral("and ((gpp.COD_PA = ") + QuotedStr(CodicePa[0]) + QStringLiteral(")");
    for (int i = 1; i < 3; ++i)
      if (!IsBlank(CodicePa[i]))
        s << QStringLiteral(" or (gpp.COD_PA = ") + QuotedStr(CodicePa[i]) + QStringLiteral(")");
    s << QStringLiteral(")");
  }
  s << QStringLiteral("order by d.COD_GRUPPOCHIMICO, d.NUM_MAX_TRATT");
  const auto rows = rowsOf(s, connection_);
  if (rows.empty() || rows.front().value(QStringLiteral("NUM_MAX_TRATT")).toInt() <= 0) return;
  const QSqlRecord &r = rows.front();
  row({count(r), period(r), r.value(QStringLiteral("DECODIFICA")).toString().trimmed(), note(r)});
}

void TVincoliDisc::types() {
  QStringList quoted;
  for (const QSqlRecord &r :
       rowsOf({QStringLiteral(" select distinct COD_TIPO from TIPI_PER_PA "),
               QStringLiteral(" where COD_PA in (") + QuotedStr(CodicePa[0]) + QStringLiteral(",") +
                   QuotedStr(CodicePa[1]) + QStringLiteral(",") + QuotedStr(CodicePa[2]) +
                   QStringLiteral(")"),
               QStringLiteral("order by COD_TIPO")},
              connection_))
    quoted << QuotedStr(r.value(0).toString());
  const QString typeList = quoted.join(QLatin1Char(','));
  QStringList s{QStringLiteral(" select d.MAX_TRATT_PER, d.NUM_MAX_TRATT, d.COD_TIPO"),
                QStringLiteral(" , d.NOTE, t.DECODIFICA  "),
                QStringLiteral(" from DISC_N_MAX_TRATT_X_TIPOLOGIA d "),
                QStringLiteral("   join TIPOLOGIE t on  "),
                QStringLiteral("     t.COD_TIPO = d.COD_TIPO  ")};
  s << rowFilter();
  if (!IsBlank(typeList))
    s << QStringLiteral("and d.COD_TIPO in (") + typeList + QStringLiteral(")");
  s << kByKey;
  for (const QSqlRecord &r : rowsOf(s, connection_))
    if (r.value(QStringLiteral("NUM_MAX_TRATT")).toInt() > 0)
      row({count(r), period(r), r.value(QStringLiteral("DECODIFICA")).toString().trimmed(),
           note(r)});
}

void TVincoliDisc::doses() {
  QStringList s{QStringLiteral(" select d.DOSE, d.CODICE_PA1, d.CODICE_PA2, d.CODICE_PA3,  "),
                QStringLiteral(" u.DECODIFICA, d.NOTE, pa1.DECODIFICA as DecoPa1,  "),
                QStringLiteral(" pa2.DECODIFICA as DecoPa2, pa3.DECODIFICA as DecoPa3,  "),
                QStringLiteral(" d.PERC_SA, d.DOSE_GL "),
                QStringLiteral(" from DISC_DOSE_MAX d "),
                QStringLiteral("   left join UM_DOSE u on  "),
                QStringLiteral("     u.COD_UM_DOSE = d.COD_UM_DOSE  ")};
  s << substanceJoins() << rowFilter() << substanceCondition() << kByKey;
  const auto rows = rowsOf(s, connection_);
  if (rows.empty()) return;
  Lines << QStringLiteral("<table border=\"1\">")
        << QStringLiteral(
               "<tr><th>Dose Max</th><th>Rif.</th><th>Dettaglio</th><th>% S.A.</th>"
               "<th>g/l</th><th>Note</th></tr>");
  const auto positive = [](const QVariant &v) {
    return !v.isNull() && v.toDouble() > 0 ? GeneralNumberText(v.toDouble()) : QString();
  };
  for (const QSqlRecord &r : rows) {
    const double dose = r.value(QStringLiteral("DOSE")).toDouble();
    if (dose <= 0) continue;
    row({GeneralNumberText(dose), r.value(QStringLiteral("DECODIFICA")).toString(), namesOf(r),
         positive(r.value(QStringLiteral("PERC_SA"))), positive(r.value(QStringLiteral("DOSE_GL"))),
         note(r)});
  }
  Lines << QStringLiteral("</table>") << QStringLiteral("<b></b><br>");
}

void TVincoliDisc::lastDates() {
  QStringList s{
      QStringLiteral(" select d.SCADENZA, d.NOTE, d.CODICE_PA1, d.CODICE_PA2, d.CODICE_PA3 "),
      QStringLiteral(" , pa1.DECODIFICA as DecoPa1,  "),
      QStringLiteral(" pa2.DECODIFICA as DecoPa2, pa3.DECODIFICA as DecoPa3  "),
      QStringLiteral(" from DISC_SCADENZA_SA d ")};
  s << substanceJoins() << rowFilter() << substanceCondition() << kByKey;
  const auto rows = rowsOf(s, connection_);
  if (rows.empty()) return;
  Lines << QStringLiteral("<table border=\"1\">")
        << QStringLiteral("<tr><th>Scadenza Max</th><th>Dettaglio</th><th>Note</th></tr>");
  for (const QSqlRecord &r : rows) {
    const QDate date = ArchiveDateOf(r.value(QStringLiteral("SCADENZA")));
    if (!date.isValid()) continue;
    row({DateText(date), namesOf(r), note(r)});
  }
  Lines << QStringLiteral("</table>");
}
