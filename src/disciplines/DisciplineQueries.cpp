#include "disciplines/DisciplineQueries.h"

const std::vector<DisciplineListColumn> &DisciplineListColumns() {
  using F = FieldType;
  static const std::vector<DisciplineListColumn> columns = {
      {"r.COD_REGIONE", "COD_REGIONE", F::String, 10, ""},
      {"r.DECODIFICA as Regione", "Regione", F::String, 100, "Regione"},
      {"r.LINK_PDF", "LINK_PDF", F::String, 255, ""},
      {"cd.DECODIFICA as Coltura", "Coltura", F::String, 100, "Coltura"},
      {"cd.SERRA", "SERRA", F::Boolean, 0, ""},
      {"ti.DECODIFICA as Intervento", "Intervento", F::String, 100, "Intervento"},
      {"a.COD_AVVERSITA", "COD_AVVERSITA", F::String, 10, ""},
      {"a.COD_AVV_COLT", "COD_AVV_COLT", F::String, 10, ""},
      {"a.NOME_ITA as Avversita", "Avversita", F::String, 100, "Avversità/Target"},
      {"a.NOME_SCI as AvversitaSci", "AvversitaSci", F::String, 100, ""},
      {"d.CODICE_PA1", "CODICE_PA1", F::String, 10, ""},
      {"d.CODICE_PA2", "CODICE_PA2", F::String, 10, ""},
      {"d.CODICE_PA3", "CODICE_PA3", F::String, 10, ""},
      {"d.ESCLUDI_IP1", "ESCLUDI_IP1", F::String, 8, ""},
      {"pa1.DECODIFICA as DecoPa1", "DecoPa1", F::String, 50, ""},
      {"pa1.REVOCATO as RevocatoPa1", "RevocatoPa1", F::Boolean, 0, ""},
      {"pa1.SCORTE as ScortePa1", "ScortePa1", F::Boolean, 0, ""},
      {"pa2.DECODIFICA as DecoPa2", "DecoPa2", F::String, 50, ""},
      {"pa2.REVOCATO as RevocatoPa2", "RevocatoPa2", F::Boolean, 0, ""},
      {"pa2.SCORTE as ScortePa2", "ScortePa2", F::Boolean, 0, ""},
      {"pa3.DECODIFICA as DecoPa3", "DecoPa3", F::String, 50, ""},
      {"pa3.REVOCATO as RevocatoPa3", "RevocatoPa3", F::Boolean, 0, ""},
      {"pa3.SCORTE as ScortePa3", "ScortePa3", F::Boolean, 0, ""},
      {"d.NUM_MAX_TRATT", "NUM_MAX_TRATT", F::Integer, 0, ""},
      {"d.MAX", "MAX", F::Boolean, 0, "Deroga"},
      {"d.LIMITAZIONI_USO", "LIMITAZIONI_USO", F::Memo, 0, "Limitazioni d'uso"},
      {"d.NOTE", "NOTE", F::Memo, 0, "Note"},
      {"d.IMPIEGO", "IMPIEGO", F::String, 1, ""},
      {"d.ANNO", "ANNO", F::Integer, 0, "Anno"},
      {"d.MAX_TRATT_PER", "MAX_TRATT_PER", F::String, 1, ""},
      {"d.CODICE_PV_ALTRO", "CODICE_PV_ALTRO", F::String, 7, ""},
      {"d.COD_COLT_DISC", "COD_COLT_DISC", F::String, 10, ""},
      {"cd.ID_PV", "ID_PV", F::Integer, 0, ""},
      {"pv.DECO_ITA", "DECO_ITA", F::String, 100, ""},
  };
  return columns;
}

QStringList DisciplineListBaseStatement() {
  QStringList lines{QStringLiteral("SELECT")};
  const auto &columns = DisciplineListColumns();
  for (size_t i = 0; i < columns.size(); ++i)
    lines << QLatin1String(columns[i].expression) +
                 (i + 1 < columns.size() ? QStringLiteral(",") : QString());
  lines << QStringLiteral("from DISCIPLINARI d")
        << QStringLiteral("left join REGIONI r on d.COD_REGIONE = r.COD_REGIONE")
        << QStringLiteral("left join COLTURE_DISC cd on d.COD_COLT_DISC = cd.COD_COLT_DISC")
        << QStringLiteral("left join PRODOTTI_VEGETALI pv on pv.ID_PV = cd.ID_PV")
        << QStringLiteral("left join AVVERSITA_PER_COLTURA a on d.COD_AVVERSITA = a.COD_AVV_COLT")
        << QStringLiteral("left join TIPI_INT ti on ti.COD_TIPO_INT = a.COD_TIPO_INT")
        << QStringLiteral("left join PRINCIPI_ATTIVI pa1 on d.CODICE_PA1 = pa1.CODICE")
        << QStringLiteral("left join PRINCIPI_ATTIVI pa2 on d.CODICE_PA2 = pa2.CODICE")
        << QStringLiteral("left join PRINCIPI_ATTIVI pa3 on d.CODICE_PA3 = pa3.CODICE");
  return lines;
}

QString DisciplineListOrderLine() {
  return QStringLiteral("order by r.DECODIFICA, cd.DECODIFICA, ti.DECODIFICA, a.NOME_ITA");
}

QStringList TreatmentCountsBaseStatement() {
  return {QStringLiteral("select"),
          QStringLiteral("d.COD_REGIONE,"),
          QStringLiteral("d.ANNO,"),
          QStringLiteral("d.MAX_TRATT_PER,"),
          QStringLiteral("d.NOTE,"),
          QStringLiteral("d.NUM_MAX_TRATT,"),
          QStringLiteral("d.CODICE_PA1,"),
          QStringLiteral("d.CODICE_PA2,"),
          QStringLiteral("d.CODICE_PA3,"),
          QStringLiteral("r.DECODIFICA as Regione,"),
          QStringLiteral("cd.DECODIFICA as Coltura,"),
          QStringLiteral("pa1.DECODIFICA as DecoPA1,"),
          QStringLiteral("pa2.DECODIFICA as DecoPA2,"),
          QStringLiteral("pa3.DECODIFICA as DecoPA3"),
          QStringLiteral("from DISC_N_MAX_TRATT_X_SA d"),
          QStringLiteral("left join REGIONI r on d.COD_REGIONE = r.COD_REGIONE"),
          QStringLiteral("left join COLTURE_DISC cd on d.COD_COLT_DISC = cd.COD_COLT_DISC"),
          QStringLiteral("left join PRINCIPI_ATTIVI pa1 on d.CODICE_PA1 = pa1.CODICE"),
          QStringLiteral("left join PRINCIPI_ATTIVI pa2 on d.CODICE_PA2 = pa2.CODICE"),
          QStringLiteral("left join PRINCIPI_ATTIVI pa3 on d.CODICE_PA3 = pa3.CODICE")};
}

QStringList GroupCountsBaseStatement() {
  return {QStringLiteral("select"),
          QStringLiteral("distinct"),
          QStringLiteral("d.COD_REGIONE,"),
          QStringLiteral("d.COD_COLT_DISC,"),
          QStringLiteral("d.ID_GRUPPO_SA_DISC,"),
          QStringLiteral("d.NUM_MAX_TRATT,"),
          QStringLiteral("d.MAX_TRATT_PER,"),
          QStringLiteral("CAST(d.NOTE as varchar(255)) as NOTE,"),
          QStringLiteral("d.ANNO,"),
          QStringLiteral("r.DECODIFICA as Regione,"),
          QStringLiteral("cd.DECODIFICA as Coltura,"),
          QStringLiteral("g.DESCRIZIONE as DecoGruppoSa,"),
          QStringLiteral("g.NOME as NomeGruppo"),
          QStringLiteral("from DISC_N_MAX_TRATT_X_GRUPPO_SA d"),
          QStringLiteral("left join REGIONI r on d.COD_REGIONE = r.COD_REGIONE"),
          QStringLiteral("left join COLTURE_DISC cd on d.COD_COLT_DISC = cd.COD_COLT_DISC"),
          QStringLiteral(
              "left join GRUPPI_SA_DISCIPLINARI g on g.ID_GRUPPO_SA_DISC = d.ID_GRUPPO_SA_DISC"),
          QStringLiteral("left join GRUPPI_SA_DISC_PER_PRINC_ATT gp on gp.ID_GRUPPO_SA_DISC = "
                         "d.ID_GRUPPO_SA_DISC")};
}

namespace {

// The combinations and their regions; the substances' names come from the
// names read once (ComparisonSubstanceNames), not joined three times per
// row.
QStringList comparisonSelect() {
  return {QStringLiteral("select distinct"),
          QStringLiteral("d.CODICE_PA1,"),
          QStringLiteral("d.CODICE_PA2,"),
          QStringLiteral("d.CODICE_PA3,"),
          QStringLiteral("r.SIGLA"),
          QStringLiteral("from DISCIPLINARI d"),
          QStringLiteral("left join REGIONI r on d.COD_REGIONE = r.COD_REGIONE")};
}

}  // namespace

QStringList ComparisonByAdversityStatement() {
  return comparisonSelect() << QStringLiteral("where")
                            << QStringLiteral("d.COD_COLT_DISC = :COD_COLT_DISC and")
                            << QStringLiteral("d.COD_AVVERSITA = :COD_AVVERSITA");
}

QStringList ComparisonByCropStatement() {
  return comparisonSelect() << QStringLiteral("where")
                            << QStringLiteral("d.COD_COLT_DISC = :COD_COLT_DISC");
}

QStringList ComparisonByArchiveCropStatement() {
  return comparisonSelect()
         << QStringLiteral("left join COLTURE_DISC cd on d.COD_COLT_DISC = cd.COD_COLT_DISC")
         << QStringLiteral("where") << QStringLiteral("cd.ID_PV = :ID_PV");
}

QStringList RegionsWithoutCropStatement() {
  return {QStringLiteral("select distinct"), QStringLiteral("r.SIGLA"),
          QStringLiteral("from REGIONI r"),
          QStringLiteral("where r.COD_REGIONE not in (select COD_REGIONE from DISCIPLINARI"),
          QStringLiteral("where COD_COLT_DISC = :COD_COLT_DISC)")};
}

QStringList RegionsWithoutAdversityStatement() {
  return {QStringLiteral("select distinct"),
          QStringLiteral("r.SIGLA"),
          QStringLiteral("from REGIONI r"),
          QStringLiteral("where r.COD_REGIONE not in (select COD_REGIONE from DISCIPLINARI"),
          QStringLiteral("where COD_COLT_DISC = :COD_COLT_DISC"),
          QStringLiteral("and COD_AVVERSITA = :COD_AVVERSITA)")};
}

QStringList ComparisonSubstanceNamesStatement() {
  return {QStringLiteral("select CODICE, DECODIFICA from PRINCIPI_ATTIVI")};
}

QStringList ComparisonRegionsStatement() {
  return {QStringLiteral("select COD_REGIONE, SIGLA, AGGIORNAMENTO from REGIONI"),
          QStringLiteral("order by DECODIFICA, COD_REGIONE")};
}
