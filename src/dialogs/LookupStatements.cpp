/*
 * Composes the SQL text that the lookup dialogs run, together with a few captions and an address.
 * Each function starts from fixed lines and appends conditions for the arguments that are filled
 * in; a blank text, an invalid date or an id that is not positive generally means "no
 * restriction". Values go into the text as literals, so strings pass through QuotedStr or
 * likeLiteral and dates through QuotedXsDate. The fragments carry their own leading keywords, so
 * the order in which they are appended matters.
 */
#include "dialogs/LookupStatements.h"

#include "Common/VEKUtils.h"
#include "data/SqlConditions.h"

namespace {

// "%" + the trimmed text in upper case + "%", as a quoted literal.
QString likeLiteral(const QString &search) {
  return LikeContaining(search.trimmed().toUpper());
}

}  // namespace

QStringList FertTipoStatement(int classificationId, int treeKind) {
  QStringList sql{QStringLiteral("select distinct ID_FERT_TIPO, DESCRIZIONE, BIO from FERT_TIPO"),
                  QStringLiteral(" where coalesce(DESCRIZIONE, '') <> '' ")};
  // With id 12 and treeKind 1 this adds a test against "select ID_FERT_CLASSIFICAZIONE from
  // dbo.GET_LISTA_FERT_FIGLI(12)", which gives the classification and those below it. Any treeKind
  // other than 1 takes the tree built on ID_PADRE2.
  if (classificationId > 0) {
    const QString function = treeKind == 1 ? QStringLiteral("dbo.GET_LISTA_FERT_FIGLI(")
                                           : QStringLiteral("dbo.GET_LISTA_FERT_FIGLI_2(");
    // Of the two closing brackets, the first ends the function call and the second the subquery.
    sql << QStringLiteral("and ID_FERT_CLASSIFICAZIONE in (select ID_FERT_CLASSIFICAZIONE from ") +
               function + QString::number(classificationId) + QStringLiteral("))");
  }
  sql << QStringLiteral(" order by DESCRIZIONE");
  return sql;
}

QString FertTipoCaption(const QString &classificationDescription) {
  return QStringLiteral("Denom. del Tipo - ") + classificationDescription.trimmed();
}

QStringList AvversitaArchiveStatement(const QString &search, int plantProductId,
                                      bool restrictToPlantProduct) {
  QStringList sql{QStringLiteral("select a.COD_AVVERSITA, a.NOME_ITA, t.DECODIFICA as DECO_TIPO "),
                  QStringLiteral(", a.EPPO from AVVERSITA a left join TIPI_AVV t on "),
                  QStringLiteral(" t.COD_TIPO_AVV = a.COD_TIPO_AVV ")};
  // This join has to come before the where line, while the condition that uses its alias ac is
  // appended after it; the two tests of restrictToPlantProduct belong together.
  if (restrictToPlantProduct)
    sql << QStringLiteral(" left join AVV_PER_COLT ac on ")
        << QStringLiteral("   a.COD_AVVERSITA = ac.COD_AVVERSITA ");
  sql << QStringLiteral(" where a.VISIBILE = 'S' ");
  // Both sides are in upper case, so the match ignores case: "oidio" becomes '%OIDIO%' and finds
  // names that contain it anywhere.
  if (!IsBlank(search)) sql << QStringLiteral(" AND UPPER(a.NOME_ITA) LIKE ") + likeLiteral(search);
  // The order by name belongs to this branch; without the restriction the rows come in whatever
  // order the engine gives.
  if (restrictToPlantProduct)
    sql << QStringLiteral(" and ") +
               PlantProductAncestorsCondition(QStringLiteral("ac.ID_PV"), plantProductId)
        << QStringLiteral(" order by a.NOME_ITA");
  return sql;
}

QStringList AvversitaDisciplineStatement(const QString &search, const QString &cropCode,
                                         const QString &treatmentType) {
  QStringList sql{QStringLiteral("select distinct ac.COD_AVV_COLT as COD_AVVERSITA, ac.NOME_ITA, "),
                  QStringLiteral(" cast('' as varchar(100)) as DECO_TIPO, "),
                  QStringLiteral(" cast('' as varchar(20)) as EPPO "),
                  QStringLiteral(" from AVVERSITA_PER_COLTURA ac  "),
                  QStringLiteral(" left join COLTURE_DISC cd on "),
                  QStringLiteral("   ac.ID_PV = cd.ID_PV "),
                  QStringLiteral(" where ac.DISCIPLINARI = 'S' ")};
  if (!IsBlank(search))
    sql << QStringLiteral(" and UPPER(ac.NOME_ITA) LIKE ") + likeLiteral(search);
  // The test on cd.COD_COLT_DISC rejects nulls, so with a crop code the left join keeps only
  // adversities whose plant product has that code. The treatment type counts only together with a
  // crop code and is ignored without one.
  if (!IsBlank(cropCode)) {
    sql << QStringLiteral(" and cd.COD_COLT_DISC = ") + QuotedStr(cropCode);
    if (!IsBlank(treatmentType))
      sql << QStringLiteral(" and ac.COD_TIPO_INT = ") + QuotedStr(treatmentType);
    sql << QStringLiteral(" order by ac.NOME_ITA");
  }
  return sql;
}

QString EppoTaxonAddress(const QString &eppoCode) {
  return QStringLiteral("https://gd.eppo.int/taxon/") + eppoCode.trimmed() + QLatin1Char('/');
}

QStringList FertilizzantiStatement() {
  return {QStringLiteral("select ID_FERT_PROD, NOME_COMM, NUM_REG "),
          QStringLiteral(" from FERT_PROD "), QStringLiteral(" where NON_VIS <> 1 "),
          QStringLiteral(" order by NOME_COMM")};
}

// Not complete by itself: the field list uses the alias i, which is not joined here, so the caller
// must append a join that defines it before any where clause. The inner join on TIPI_PER_PR drops
// doses whose product has no type and repeats a dose for each type; its COD_TIPO is there for the
// caller's join. UM_DOSE is joined three times because a dose has three separate unit codes.
QStringList DosiBaseStatement() {
  static const char *const lines[] = {
      "select distinct",
      "  d.*,",
      "  p.NOME_COMMERCIALE,",
      "  p.BIO,",
      "  a.NOME_SCI,",
      "  a.NOME_ITA,",
      "  s.DECODIFICA as DECO_SITO,",
      "  md.DECODIFICA as DECO_METODO_DIST,",
      "  sa.DECODIFICA as DECO_STADIO_AVV,",
      "  sc.DECODIFICA as DECO_STADIO_COLT,",
      "  ud.DECODIFICA as DECO_UM_DOSE,",
      "  ud2.DECODIFICA as DECO_UM_DOSE_2,",
      "  ud3.DECODIFICA as DECO_UM_QTA_MAX,",
      "  p.SA1,",
      "  p.SA2,",
      "  p.SA3,",
      "  p.PA1,",
      "  p.PA2,",
      "  p.PA3,",
      "  p.P_SA1,",
      "  p.P_SA2, ",
      "  p.P_SA3,",
      "  p.NUM_REG,",
      "  p.DISTRIBUTORI,",
      "  p.BUFFERZONE,",
      "  f.SIGLA as Formulaz,",
      "  di.DESCRIZIONE as DECO_DETTAGLIO_IMP,",
      "  i.CARENZA, i.CARENZA_P",
      "from DOSI d",
      "   left join PRODOTTI p on",
      "     p.COD_PRODOTTO = d.COD_PRODOTTO",
      "     join TIPI_PER_PR tpp on",
      "       tpp.COD_PRODOTTO = p.COD_PRODOTTO",
      "   left join FORMULAZIONE f on",
      "     f.COD_FORMULAZIONE = p.COD_FORMULAZIONE",
      "   left join AVVERSITA a on",
      "     a.COD_AVVERSITA = d.COD_AVVERSITA",
      "   left join SITI s on",
      "     s.COD_SITO = d.COD_SITO",
      "   left join METODI_DIST md on",
      "     md.COD_METODO_DIST = d.COD_METODO_DIST",
      "   left join STADI_AVV sa on",
      "     sa.COD_STADIO_AVV = d.COD_STADIO_AVV",
      "   left join STADI_COLT sc on",
      "     sc.COD_STADIO_COLT = d.COD_STADIO_COLT",
      "   left join DETTAGLIO_IMPIEGHI di on",
      "     di.ID_DETTAGLIO_IMP = d.ID_DETTAGLIO_IMP",
      "   left join UM_DOSE ud on",
      "     d.COD_UM_DOSE = ud.COD_UM_DOSE",
      "   left join UM_DOSE ud3 on",
      "     d.COD_UM_QTA_MAX = ud3.COD_UM_DOSE",
      "   left join UM_DOSE ud2 on",
      "     d.COD_UM_DOSE_2 = ud2.COD_UM_DOSE",
  };
  QStringList sql;
  for (const char *line : lines) sql << QString::fromLatin1(line);
  return sql;
}

QStringList DosiStatement(const QString &productCode, int plantProductId,
                          const QString &adversityCode, const QDate &referenceDate) {
  QStringList sql = DosiBaseStatement();
  // Supplies the alias i that the base statement expects. The use must agree with the dose on
  // product and use type, and with the product on its type; a null IMPIEGO counts as 'True'.
  sql << QStringLiteral(
             " left join IMPIEGHI_PR i on     i.COD_PRODOTTO = d.COD_PRODOTTO and      ") +
             PlantProductAncestorsCondition(QStringLiteral("i.ID_PV"), plantProductId) +
             QStringLiteral(
                 " and    coalesce(i.IMPIEGO, 'True') = 'True' and    i.TIPO_IMP = "
                 "d.TIPO_IMP and    i.COD_TIPO = tpp.COD_TIPO");
  sql << QStringLiteral(" where d.COD_PRODOTTO = ") + QuotedStr(productCode);
  // A blank code leaves the doses of all adversities in. Otherwise a dose matches on the code
  // itself or on a detail code listed under it in AVVERSITA_PER_AVVERSITA, one level down and no
  // further.
  if (!IsBlank(adversityCode)) {
    const QString code = QuotedStr(adversityCode);
    sql << QStringLiteral(" and (d.COD_AVVERSITA = ") + code +
               QStringLiteral(
                   " or d.COD_AVVERSITA in (select aa.COD_AVV_DETT from AVVERSITA avv    left "
                   "join AVVERSITA_PER_AVVERSITA aa on avv.COD_AVVERSITA = aa.COD_AVV_PADRE    "
                   "where avv.COD_AVVERSITA = ") +
               code + QStringLiteral("))");
  }
  // The plant product condition is applied to the use and to the dose separately, so the two rows
  // may name different plant products as long as each one satisfies it.
  sql << QStringLiteral(" and ") +
             PlantProductAncestorsCondition(QStringLiteral("d.ID_PV"), plantProductId);
  // Makes the left join on IMPIEGHI_PR a requirement: a dose without any matching use is dropped.
  sql << QStringLiteral(" and i.COD_PRODOTTO is not null");
  // A null expiry never excludes a dose. The comparison is strict, so a dose whose expiry equals
  // the reference date is left out; with an invalid date, expired doses stay in.
  if (referenceDate.isValid())
    sql << QStringLiteral(" and ((d.SCADENZA_DOSI is null) or (d.SCADENZA_DOSI > ") +
               QuotedXsDate(referenceDate) + QStringLiteral("))");
  return sql;
}

// Coalesce lets one comparison drop both null and empty crop names.
QString VegetaliStatement() {
  return QStringLiteral(
      "select ID_PV, CODICE, NOME_COLTURA from PRODOTTI_VEGETALI\nwhere\n"
      "Coalesce(NOME_COLTURA, '') <> ''\norder by\nNOME_COLTURA");
}

SelMultiSetup SelMultiStatement(int kind, const QString &statement) {
  SelMultiSetup setup;
  setup.caption = QStringLiteral("Selezione multipla ");
  // A given statement wins over kind, which is then not looked at, so even an unknown kind does
  // not throw. The caption stays general in that case.
  if (!IsBlank(statement)) {
    setup.statement = statement;
    return setup;
  }
  // Each built-in statement returns its code as CODICE and its text as DECODIFICA, whatever the
  // source columns are called, so one dialog can show them all.
  switch (kind) {
    case 1:
      setup.caption += QStringLiteral("Pittogrammi");
      setup.statement = QStringLiteral(
          "select COD_PITTOGRAMMA as CODICE, DESCRIZIONE as DECODIFICA from PITTOGRAMMI ");
      return setup;
    case 2:
      setup.caption += QStringLiteral("Frasi H");
      setup.statement =
          QStringLiteral("select COD_FRASE_H as CODICE, DESCRIZIONE as DECODIFICA from FRASI_H ");
      return setup;
    case 4:
      setup.caption += QStringLiteral("Meccanismi d'azione");
      setup.mechanismsOfAction = true;
      // DECO3 spells out the resistance risk only for groups of class FRAC. There a null or empty
      // risk reads the same as 'M', "Medio (supposto)"; an unlisted risk letter, another class or
      // a missing group gives an empty text.
      setup.statement = QStringLiteral(
          "select m.COD_MOA, m.CODICE as CODICE, m.MECCANISMO_AZIONE as DECODIFICA, "
          "g.DESCRIZIONE as DECO2, g.COD_CLASS_MOA as DECO4, case  "
          "when m.RISCHIO_RESISTENZA = 'A' and g.COD_CLASS_MOA = 'FRAC' then 'Alto'  "
          "when m.RISCHIO_RESISTENZA = 'B' and g.COD_CLASS_MOA = 'FRAC' then 'Basso'  "
          "when m.RISCHIO_RESISTENZA = 'C' and g.COD_CLASS_MOA = 'FRAC' then 'Basso-Medio'  "
          "when m.RISCHIO_RESISTENZA = 'D' and g.COD_CLASS_MOA = 'FRAC' then 'Medio'  "
          "when m.RISCHIO_RESISTENZA = 'E' and g.COD_CLASS_MOA = 'FRAC' then 'Medio-Alto'  "
          "when m.RISCHIO_RESISTENZA = 'S' and g.COD_CLASS_MOA = 'FRAC' then 'Sconosciuto'  "
          "when m.RISCHIO_RESISTENZA = 'M' and g.COD_CLASS_MOA = 'FRAC' then 'Medio (supposto)'  "
          "when coalesce(m.RISCHIO_RESISTENZA, '') = '' and g.COD_CLASS_MOA = 'FRAC' then "
          "'Medio (supposto)'  else ''  end as DECO3  from MOA m   left join GRUPPI_MOA g on     "
          "m.COD_GRUPPO_MOA = g.COD_GRUPPO_MOA order by m.COD_MOA");
      return setup;
    // Only 1, 2 and 4 are known kinds; 3 ends here like any other number.
    default:
      throw VekError(QStringLiteral("Tipo di selezione multipla sconosciuto: %1").arg(kind));
  }
}
