#include "SubstanceSource.h"

#include <QRegularExpression>

#include "Common/VekError.h"
#include "CsvSource.h"
#include "SqliteDb.h"

namespace {

QStringList codes(const QString &field) {
  QStringList list;
  for (const QString &part : field.split(u',', Qt::SkipEmptyParts))
    if (!part.trimmed().isEmpty()) list << part.trimmed();
  return list;
}

bool flag(const QHash<QString, QString> &r, const QString &name) {
  return r.value(name).trimmed() == QLatin1String("1");
}

// Names of coded rows, in the order of the codes.
QStringList names(SqliteDb &db, const QString &table, const QString &key, const QString &column,
                  const QStringList &keys) {
  SqliteStatement select(db.handle(),
                         QStringLiteral("select %1 from %2 where %3 = ?").arg(column, table, key));
  QStringList result;
  for (const QString &k : keys) {
    select.reset();
    select.bindText(1, k);
    if (!select.next()) throw VekError(QStringLiteral("%1 = '%2' non trovato").arg(table, k));
    result << select.textColumn(0);
  }
  return result;
}

QString italianDate(const QString &iso) {
  const QStringList p = iso.split(u'-');
  return p.size() == 3 ? QStringLiteral("%1/%2/%3").arg(p[2], p[1], p[0]) : iso;
}

struct SheetTexts {
  QString general, chemistry, toxicology, application, action, environment, legal, health, limits;
};

// The sheet sections of a substance, written from its facts.
SheetTexts composeSheet(SqliteDb &db, const QHash<QString, QString> &r, const SubstanceFact &f) {
  const QString name = f.name;
  const QStringList typeNames = names(db, QStringLiteral("TIPOLOGIE"), QStringLiteral("COD_TIPO"),
                                      QStringLiteral("DECODIFICA"), f.types);
  const QStringList groupNames =
      names(db, QStringLiteral("GRUPPICHIMICI"), QStringLiteral("COD_GRUPPOCHIMICO"),
            QStringLiteral("DECODIFICA"), f.groups);
  const QStringList moaCodes =
      names(db, QStringLiteral("MOA"), QStringLiteral("COD_MOA"), QStringLiteral("CODICE"), f.moas);
  const QStringList moaTexts = names(db, QStringLiteral("MOA"), QStringLiteral("COD_MOA"),
                                     QStringLiteral("MECCANISMO_AZIONE"), f.moas);
  SheetTexts t;
  const bool corroborant = flag(r, QStringLiteral("CORROBORANTI"));
  const bool adjuvant = f.types.contains(QLatin1String("0013"));
  QString kind = typeNames.join(QStringLiteral(", ")).toLower();
  t.general =
      QStringLiteral("%1%2 è una sostanza %3")
          .arg(name,
               r.value(QStringLiteral("NOME_ISO")).isEmpty() ||
                       r.value(QStringLiteral("NOME_ISO")) == name
                   ? QString()
                   : QStringLiteral(" (nome ISO: %1)").arg(r.value(QStringLiteral("NOME_ISO"))),
               kind.isEmpty() ? QStringLiteral("di uso agricolo")
                              : QStringLiteral("ad azione %1").arg(kind));
  if (!groupNames.isEmpty())
    t.general +=
        QStringLiteral(" del gruppo chimico %1").arg(groupNames.join(QStringLiteral(", ")));
  t.general += QStringLiteral(".\n") + r.value(QStringLiteral("USI"));
  if (corroborant || adjuvant) {
    // Corroborants and adjuvants carry only the general and legal sections.
    t.legal = corroborant ? QStringLiteral(
                                "Corroborante, potenziatore delle difese delle piante (D.M. "
                                "6793/2018, allegato 1). Non è un prodotto fitosanitario e non "
                                "richiede autorizzazione all'immissione in commercio.")
                          : QStringLiteral(
                                "Coadiuvante di prodotti fitosanitari, registrato come "
                                "prodotto a sé (D.P.R. 55/2012).");
    return t;
  }
  const QString formula = r.value(QStringLiteral("FORMULA"));
  t.chemistry = formula.isEmpty() ? QStringLiteral(
                                        "Sostanza di origine naturale o microbiologica: formula "
                                        "bruta non applicabile.")
                                  : QStringLiteral("Formula bruta: %1.").arg(formula);
  const QString arfd = r.value(QStringLiteral("ARFD"));
  t.toxicology = arfd.isEmpty()
                     ? QStringLiteral("Dose acuta di riferimento (ARfD): non necessaria.")
                     : QStringLiteral("Dose acuta di riferimento (ARfD): %1 mg/kg p.c.")
                           .arg(QString(arfd).replace(u'.', u','));
  t.application = r.value(QStringLiteral("USI"));
  if (f.interval > 0)
    t.application +=
        QStringLiteral("\nIntervallo di sicurezza più frequente in etichetta: %1 giorni.")
            .arg(f.interval);
  t.action = r.value(QStringLiteral("AZIONE"));
  if (!moaCodes.isEmpty()) {
    QStringList lines;
    for (int i = 0; i < moaCodes.size(); ++i)
      lines << QStringLiteral("%1: %2").arg(moaCodes[i], moaTexts[i]);
    t.action += QStringLiteral("\nClassificazione del meccanismo d'azione: ") +
                lines.join(QStringLiteral("; ")) + u'.';
  }
  if (f.types.contains(QLatin1String("0004")))
    t.environment = QStringLiteral(
        "Rispettare le fasce di rispetto dai corpi idrici indicate in "
        "etichetta; evitare la deriva su colture non bersaglio.");
  else if (f.types.contains(QLatin1String("0002")) && !f.organic)
    t.environment = QStringLiteral(
        "Tossico per gli organismi acquatici e per le api: non "
        "trattare durante la fioritura.");
  else if (!f.organic)
    t.environment = QStringLiteral(
        "Evitare la contaminazione delle acque superficiali; "
        "rispettare le distanze di sicurezza indicate in etichetta.");

  const QString state = r.value(QStringLiteral("STATO_UE"));
  QStringList legal;
  if (state == QLatin1String("A")) {
    const QString until = r.value(QStringLiteral("SCAD_ISCR_ALLEGATO_I"));
    legal << (until.isEmpty()
                  ? QStringLiteral("Sostanza approvata ai sensi del Reg. (CE) 1107/2009.")
                  : QStringLiteral("Sostanza approvata ai sensi del Reg. (CE) 1107/2009 "
                                   "fino al %1.")
                        .arg(italianDate(until)));
  } else if (state == QLatin1String("N")) {
    legal << QStringLiteral("Sostanza non approvata nell'Unione europea.");
  }
  if (flag(r, QStringLiteral("SOST_BASE")))
    legal << QStringLiteral("Sostanza di base ai sensi dell'art. 23 del Reg. (CE) 1107/2009.");
  if (flag(r, QStringLiteral("SOST_BASSO_RISCHIO")))
    legal << QStringLiteral(
        "Sostanza a basso rischio ai sensi dell'art. 22 del Reg. (CE) 1107/2009.");
  if (flag(r, QStringLiteral("CANDIDATA_SOST")))
    legal << QStringLiteral(
        "Sostanza candidata alla sostituzione (art. 24 del Reg. (CE) "
        "1107/2009).");
  if (f.organic)
    legal << QStringLiteral("Ammessa in agricoltura biologica (Reg. (UE) 2021/1165, allegato I).");
  if (f.revoked) {
    legal << QStringLiteral(
                 "Autorizzazioni revocate in Italia dal %1; vendita consentita fino al "
                 "%2, impiego fino al %3.")
                 .arg(italianDate(r.value(QStringLiteral("DATA_REVOCA_AUT"))),
                      italianDate(r.value(QStringLiteral("SCADENZA_COMMERCIO"))),
                      italianDate(r.value(QStringLiteral("DATA_ULTIMO_IMP"))));
    if (f.stocks)
      legal << QStringLiteral("Prodotti ancora utilizzabili fino all'esaurimento delle scorte.");
  }
  t.legal = legal.join(u'\n');
  t.health = QStringLiteral(
                 "In caso di intossicazione chiamare il medico per i consueti "
                 "interventi di pronto soccorso. %1")
                 .arg(t.toxicology);
  t.limits = f.needsLimits ? QStringLiteral(
                                 "Limiti massimi di residuo fissati dal Reg. (CE) 396/2005 e "
                                 "successive modifiche.")
                           : QStringLiteral(
                                 "Sostanza inclusa nell'allegato IV del Reg. (CE) 396/2005: "
                                 "non sono necessari limiti massimi di residuo.");
  return t;
}

}  // namespace

void ParseConcentration(const QString &text, SubstanceFact &fact) {
  static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9.]+)\\s*(g/l|g/kg|%)\\s*$"));
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) throw VekError(QStringLiteral("Contenuto non valido: \"%1\"").arg(text));
  bool number = false;
  fact.concentration = m.captured(1).toDouble(&number);
  if (!number) throw VekError(QStringLiteral("Contenuto non valido: \"%1\"").arg(text));
  fact.gramsPerLitre = m.captured(2) == QLatin1String("g/l");
  if (m.captured(2) == QLatin1String("g/kg")) fact.concentration /= 10.0;  // as a percentage
  if (!fact.gramsPerLitre && fact.concentration > 100)
    throw VekError(QStringLiteral("Contenuto non valido: \"%1\" supera il 100 %").arg(text));
}

SubstanceFact InsertSubstanceRecord(SqliteDb &db, const QHash<QString, QString> &r) {
  SubstanceFact f;
  f.record = r;
  f.code = r.value(QStringLiteral("CODICE"));
  f.name = r.value(QStringLiteral("DECODIFICA"));
  f.types = codes(r.value(QStringLiteral("TIPI")));
  f.groups = codes(r.value(QStringLiteral("GRUPPI")));
  f.moas = codes(r.value(QStringLiteral("MOA")));
  f.compTypes = codes(r.value(QStringLiteral("TIPI_COMP")));
  f.crops = codes(r.value(QStringLiteral("COLTURE")));
  f.targets = codes(r.value(QStringLiteral("AVVERSITA")));
  ParseConcentration(r.value(QStringLiteral("CONC")), f);
  bool whole = true;
  const QString interval = r.value(QStringLiteral("CARENZA"));
  f.interval = interval.isEmpty() ? 0 : interval.toInt(&whole);
  if (!whole || f.interval < 0)
    throw VekError(
        QStringLiteral("CARENZA non valida: \"%1\" (giorni interi, non negativi)").arg(interval));
  f.revoked = flag(r, QStringLiteral("REVOCATO"));
  f.stocks = flag(r, QStringLiteral("SCORTE"));
  f.organic = flag(r, QStringLiteral("BIOLOGICO"));
  f.needsLimits = r.value(QStringLiteral("LMR")) != QLatin1String("N");
  if (f.code.isEmpty() || f.name.isEmpty() || f.types.isEmpty())
    throw VekError(QStringLiteral("Sostanza senza codice, nome o tipologia"));

  const SheetTexts t = composeSheet(db, r, f);
  const QString state = r.value(QStringLiteral("STATO_UE"));
  SqliteStatement insert(
      db.handle(),
      QStringLiteral(
          "insert into PRINCIPI_ATTIVI (CODICE, DECODIFICA, NOME_ISO, CODICE_UE, SCHEDA, "
          "BIOLOGICO, REVOCATO, SCORTE, NOPROD, CORROBORANTI, SOST_BASE, SOST_BASSO_RISCHIO, "
          "CANDIDATA_SOST, ISCR_ALLEGATO_I, NO_ISCR_ALLEGATO_I, RECEPITO_IN_ITALIA, "
          "SCAD_ISCR_ALLEGATO_I, DATA_REVOCA_AUT, SCADENZA_COMMERCIO, DATA_ULTIMO_IMP, ARFD, "
          "ULTIMA_MODIFICA, SC_GENERALE, PROP_CHIMICO_FISICHE, PROP_TOSSICOLOGICHE, SC_ASP_APP, "
          "MECCANISMO_AZIONE, COMPORTAMENTO_NELL_AMBIENTE, SC_ASP_LEG, INFORMAZIONI_SANITARIE, "
          "SC_LMR) values "
          "(?,?,?,?,1,?,?,?,0,?,?,?,?,?,?,?,?,?,?,?,?,'2026-11-20',?,?,?,?,?,?,?,?,?)"));
  int i = 1;
  insert.bindText(i++, f.code);
  insert.bindText(i++, f.name);
  insert.bindText(i++, r.value(QStringLiteral("NOME_ISO")));
  insert.bindText(i++, r.value(QStringLiteral("CODICE_UE")));
  insert.bindInt(i++, f.organic);
  insert.bindInt(i++, f.revoked);
  insert.bindInt(i++, f.stocks);
  insert.bindInt(i++, flag(r, QStringLiteral("CORROBORANTI")));
  insert.bindInt(i++, flag(r, QStringLiteral("SOST_BASE")));
  insert.bindInt(i++, flag(r, QStringLiteral("SOST_BASSO_RISCHIO")));
  insert.bindInt(i++, flag(r, QStringLiteral("CANDIDATA_SOST")));
  insert.bindInt(i++, state == QLatin1String("A"));
  insert.bindInt(i++, state == QLatin1String("N"));
  insert.bindInt(i++, state == QLatin1String("A"));
  insert.bindText(i++, r.value(QStringLiteral("SCAD_ISCR_ALLEGATO_I")));
  insert.bindText(i++, r.value(QStringLiteral("DATA_REVOCA_AUT")));
  insert.bindText(i++, r.value(QStringLiteral("SCADENZA_COMMERCIO")));
  insert.bindText(i++, r.value(QStringLiteral("DATA_ULTIMO_IMP")));
  if (r.value(QStringLiteral("ARFD")).isEmpty())
    insert.bindNull(i++);
  else
    insert.bindDouble(i++, r.value(QStringLiteral("ARFD")).toDouble());
  for (const QString *text : {&t.general, &t.chemistry, &t.toxicology, &t.application, &t.action,
                              &t.environment, &t.legal, &t.health, &t.limits})
    insert.bindText(i++, *text);
  insert.execute();

  auto link = [&](const QString &table, const QString &codeColumn, const QStringList &values) {
    SqliteStatement statement(
        db.handle(),
        QStringLiteral("insert into %1 (COD_PA, %2) values (?, ?)").arg(table, codeColumn));
    for (const QString &v : values) {
      statement.bindText(1, f.code);
      statement.bindText(2, v);
      statement.execute();
    }
  };
  link(QStringLiteral("TIPI_PER_PA"), QStringLiteral("COD_TIPO"), f.types);
  link(QStringLiteral("GRUPPICHIMICI_PER_PA"), QStringLiteral("COD_GRUPPOCHIMICO"), f.groups);
  link(QStringLiteral("MOA_PER_PRINC_ATT"), QStringLiteral("COD_MOA"), f.moas);
  link(QStringLiteral("TIPI_COMP_PER_PA"), QStringLiteral("COD_TIPO_COMP"), f.compTypes);
  return f;
}

std::vector<SubstanceFact> LoadSubstances(SqliteDb &db, const CsvSource &csv) {
  std::vector<SubstanceFact> facts;
  for (size_t row = 0; row < csv.rows.size(); ++row) {
    QHash<QString, QString> record;
    for (int c = 0; c < csv.header.size(); ++c)
      record.insert(csv.header[c], csv.rows[row][c].trimmed());
    try {
      facts.push_back(InsertSubstanceRecord(db, record));
    } catch (const VekError &e) {
      throw VekError(QStringLiteral("%1: %2").arg(csv.where(row), e.message()));
    }
  }
  return facts;
}
