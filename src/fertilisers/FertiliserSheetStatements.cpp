/*
 * Builds the SQL text of the sheet's queries as lists of lines, each limited to one fertiliser by
 * the parameter :ID_FERT_PROD. The meso and micro statements come from one shared builder, while
 * the others are written out in full. The aliases are what binds this text to the grids and the
 * sheet, which look fields up by names such as DecoVisibili, Extra and DecoMatp, so a renamed
 * alias must be changed there too. The "Name = expression" columns and the "+" between strings are
 * SQL Server syntax.
 */
#include "fertilisers/FertiliserSheetStatements.h"

namespace {

// This is an SQL expression, not the finished text. The literal '''' stands for a single
// apostrophe, so the database returns "(*) Informazioni fornite dall'Azienda".
const QString kCompanyExtra = QStringLiteral("'(*) Informazioni fornite dall' + '''' + 'Azienda'");

// The meso and micro elements: the same statement on their two tables.
QStringList elements(const QString &values, const QString &elements, const QString &key,
                     const QString &extraLine) {
  // values is the table of amounts per fertiliser, elements the table describing the elements, and
  // key the column they share. The names are pasted in as SQL text; only the fertiliser id is a
  // parameter. The inner join drops an amount whose element does not exist, while the left joins
  // keep rows without a unit or group and leave those texts null. DecoVisibili prefers the
  // description from FERT_TIT_VISIBILI and falls back to the element's own when that one is null.
  // DecoRaggr2 is reached through fr1, so an element without a first group has no second one
  // either.
  return {QStringLiteral("select"),
          QStringLiteral("  fm.VALORE"),
          QStringLiteral("  , fm.NOTE"),
          QStringLiteral("  , fm.EXTRASIAN"),
          QStringLiteral("  , u.DECODIFICA as DecoUmDose"),
          QStringLiteral("  , coalesce(fv.DESCRIZIONE, m.DESCRIZIONE) as DecoVisibili"),
          QStringLiteral("  , Extra = case when fm.EXTRASIAN = 1 then "),
          extraLine,
          QStringLiteral("    else ''"),
          QStringLiteral("    end"),
          QStringLiteral("  , fr1.DESCRIZIONE as DecoRaggr1"),
          QStringLiteral("  , fr2.DESCRIZIONE as DecoRaggr2 "),
          QStringLiteral("from"),
          QStringLiteral("  ") + values + QStringLiteral(" fm"),
          QStringLiteral("  join ") + elements + QStringLiteral(" m on"),
          QStringLiteral("    m.") + key + QStringLiteral(" = fm.") + key,
          QStringLiteral("    left join FERT_TIT_VISIBILI fv on"),
          QStringLiteral("      fv.ID_FERT_TIT_VISIBILI = m.ID_FERT_TIT_VISIBILI"),
          QStringLiteral("      left join FERT_TIT_RAGGR1 fr1 on"),
          QStringLiteral("        fr1.ID_FERT_TIT_RAGGR1 = fv.ID_FERT_TIT_RAGGR1"),
          QStringLiteral("        left join FERT_TIT_RAGGR2 fr2 on"),
          QStringLiteral("          fr1.ID_FERT_TIT_RAGGR2 = fr2.ID_FERT_TIT_RAGGR2"),
          QStringLiteral("  left join UM_DOSE u on"),
          QStringLiteral("    u.COD_UM_DOSE = fm.COD_UM_DOSE"),
          QStringLiteral("where"),
          QStringLiteral("  fm.ID_FERT_PROD = :ID_FERT_PROD")};
}

}  // namespace

namespace FertiliserSheetStatements {

QStringList Data() {
  // "p.*" passes on every column of FERT_PROD, so NUM_REG arrives raw beside the computed NumReg.
  // The number '9999' becomes the fixed text, any other passes unchanged, and a null number stays
  // null because it fails the comparison and takes the else branch. Left joins keep the
  // fertiliser's row when a looked-up description is missing; an inner join would leave the whole
  // sheet empty in that case.
  return {QStringLiteral("select"),
          QStringLiteral("  p.*"),
          QStringLiteral("  , ft.DESCRIZIONE as DecoTipo "),
          QStringLiteral("  , fa.DESCRIZIONE as DecoAll"),
          QStringLiteral("  , ff.RAG_SOC as DecoFabb"),
          QStringLiteral("  , ff.NREGISTRO as CodFabb"),
          QStringLiteral("  , fr.DESCRIZIONE as DecoNormRif"),
          QStringLiteral("  , fm.DECODIFICA as DecoFormulazione"),
          QStringLiteral("  , NumReg = case when p.NUM_REG = '9999' then 'Non presente nel SIAN'"),
          QStringLiteral("    else p.NUM_REG"),
          QStringLiteral("    end"),
          QStringLiteral("from"),
          QStringLiteral("  FERT_PROD p"),
          QStringLiteral("    left join FERT_TIPO ft on"),
          QStringLiteral("      ft.ID_FERT_TIPO = p.ID_FERT_TIPO"),
          QStringLiteral("    left join FERT_ALL fa on"),
          QStringLiteral("      fa.ID_FERT_ALL = p.ID_FERT_ALL"),
          QStringLiteral("    left join FERT_FABB ff on"),
          QStringLiteral("      ff.ID_FERT_FABB = p.ID_FERT_FABB"),
          QStringLiteral("    left join FERT_NORM_RIF fr on"),
          QStringLiteral("      fr.ID_FERT_NORM_RIF = p.ID_FERT_NORM_RIF"),
          QStringLiteral("    left join FORMULAZIONE fm on"),
          QStringLiteral("      fm.COD_FORMULAZIONE = p.COD_FORMULAZIONE"),
          QStringLiteral("where"),
          QStringLiteral("  p.ID_FERT_PROD = :ID_FERT_PROD")};
}

QStringList Distributors() {
  // Distributors are read from FERT_FABB, the same table that gives the manufacturer in Data(),
  // but reached through the link table FERT_PROD_PER_DIST. A link without a matching company still
  // gives a row, with a null name.
  return {QStringLiteral("select"),
          QStringLiteral("  ff.RAG_SOC"),
          QStringLiteral("from"),
          QStringLiteral("  FERT_PROD_PER_DIST fd "),
          QStringLiteral("  left join FERT_FABB ff on"),
          QStringLiteral("    ff.ID_FERT_FABB = fd.ID_FERT_FABB"),
          QStringLiteral("where"),
          QStringLiteral("  fd.ID_FERT_PROD = :ID_FERT_PROD"),
          QStringLiteral("order by"),
          QStringLiteral("  ff.RAG_SOC")};
}

QStringList ApplicationMethods() {
  // fm is the link table and fa holds the descriptions. The left join keeps a link whose method is
  // not found, as a row with a null description.
  return {QStringLiteral("select"),
          QStringLiteral("  fa.DESCRIZIONE"),
          QStringLiteral("from"),
          QStringLiteral("  FERT_MOD_APPL_PER_PROD fm "),
          QStringLiteral("  left join FERT_MOD_APPL fa on"),
          QStringLiteral("    fm.ID_FERT_MOD_APPL = fa.ID_FERT_MOD_APPL"),
          QStringLiteral("where"),
          QStringLiteral("  fm.ID_FERT_PROD = :ID_FERT_PROD"),
          QStringLiteral("order by"),
          QStringLiteral("  fa.DESCRIZIONE")};
}

// The inner join leaves out a code that is missing from PITTOGRAMMI, so it takes up no place. A
// code whose IMMAGINE is null does stay and takes one. Because FertiliserSheet::view() stops after
// five rows, the order also decides which pictograms are shown when there are more.
QStringList Pictograms() {
  // The places of the pictures follow the rows: in the order of the codes.
  return {QStringLiteral("select"),
          QStringLiteral("  ppp.COD_PITTOGRAMMA,"),
          QStringLiteral("  p.IMMAGINE"),
          QStringLiteral("from"),
          QStringLiteral("  FERT_PITTOGRAMMI_PER_PRODOTTO ppp"),
          QStringLiteral("  join PITTOGRAMMI p on"),
          QStringLiteral("    ppp.COD_PITTOGRAMMA = p.COD_PITTOGRAMMA"),
          QStringLiteral("where"),
          QStringLiteral("  ppp.ID_FERT_PROD = :ID_FERT_PROD"),
          QStringLiteral("order by"),
          QStringLiteral("  ppp.COD_PITTOGRAMMA")};
}

QStringList Titles() {
  // Differs from the meso and micro statements in two ways. DecoVisibili comes from
  // FERT_TIT_VISIBILI alone, so it is null for a title without an entry there. Extra holds only
  // the mark '(*)', and the full sentence is supplied by CompanyInformationHint, which needs
  // EXTRASIAN in the result. A null EXTRASIAN takes the else branch and gives an empty Extra.
  // There is no "order by", so callers cannot count on the order of the rows.
  return {QStringLiteral("select"),
          QStringLiteral("  ft.VALORE"),
          QStringLiteral("  , ft.NOTE"),
          QStringLiteral("  , ft.EXTRASIAN"),
          QStringLiteral("  , u.DECODIFICA as DecoUmDose"),
          QStringLiteral("  , fv.DESCRIZIONE as DecoVisibili"),
          QStringLiteral("  , Extra = case when ft.EXTRASIAN = 1 then"),
          QStringLiteral("    '(*)'"),
          QStringLiteral("    else ''"),
          QStringLiteral("    end"),
          QStringLiteral("  , fr1.DESCRIZIONE as DecoRaggr1"),
          QStringLiteral("  , fr2.DESCRIZIONE as DecoRaggr2 "),
          QStringLiteral("from"),
          QStringLiteral("  FERT_TIT_PER_PROD ft"),
          QStringLiteral("  join FERT_TIT t on"),
          QStringLiteral("    t.ID_FERT_TIT = ft.ID_FERT_TIT"),
          QStringLiteral("    left join FERT_TIT_VISIBILI fv on"),
          QStringLiteral("      fv.ID_FERT_TIT_VISIBILI = t.ID_FERT_TIT_VISIBILI"),
          QStringLiteral("      left join FERT_TIT_RAGGR1 fr1 on"),
          QStringLiteral("        fr1.ID_FERT_TIT_RAGGR1 = fv.ID_FERT_TIT_RAGGR1"),
          QStringLiteral("        left join FERT_TIT_RAGGR2 fr2 on"),
          QStringLiteral("          fr1.ID_FERT_TIT_RAGGR2 = fr2.ID_FERT_TIT_RAGGR2"),
          QStringLiteral("  left join UM_DOSE u on"),
          QStringLiteral("    u.COD_UM_DOSE = ft.COD_UM_DOSE"),
          QStringLiteral("where"),
          QStringLiteral("  ft.ID_FERT_PROD = :ID_FERT_PROD")};
}

QStringList Meso() {
  // The blanks before kCompanyExtra only indent the SQL line and do not reach the displayed text.
  return elements(QStringLiteral("FERT_MESO_PER_PROD"), QStringLiteral("FERT_MESO"),
                  QStringLiteral("ID_FERT_MESO"), QStringLiteral("   ") + kCompanyExtra);
}

QStringList Micro() {
  // The shared builder turns these names into "join FERT_MICRO m on m.ID_FERT_MICRO =
  // fm.ID_FERT_MICRO", so the key column must have the same name in both tables.
  return elements(QStringLiteral("FERT_MICRO_PER_PROD"), QStringLiteral("FERT_MICRO"),
                  QStringLiteral("ID_FERT_MICRO"), QStringLiteral("    ") + kCompanyExtra);
}

QStringList RawMaterials() {
  // Raw materials have no amount, unit or title group here, so the shared element builder does not
  // fit. The inner join drops a row whose material is missing from FERT_MATP, and Extra is an
  // empty string, not null, when the company flag is not set.
  return {QStringLiteral("select"),
          QStringLiteral("  fm.NOTE"),
          QStringLiteral("  , fm.EXTRASIAN"),
          QStringLiteral("  , m.DESCRIZIONE as DecoMatp"),
          QStringLiteral("  , Extra = case when fm.EXTRASIAN = 1 then"),
          QStringLiteral("    ") + kCompanyExtra,
          QStringLiteral("    else ''"),
          QStringLiteral("    end "),
          QStringLiteral("from"),
          QStringLiteral("  FERT_MATP_PER_PROD fm"),
          QStringLiteral("  join FERT_MATP m on"),
          QStringLiteral("    m.ID_FERT_MATP = fm.ID_FERT_MATP"),
          QStringLiteral("where"),
          QStringLiteral("  fm.ID_FERT_PROD = :ID_FERT_PROD")};
}

}  // namespace FertiliserSheetStatements
