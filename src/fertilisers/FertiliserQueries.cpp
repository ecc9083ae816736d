/*
 * Supplies the SQL text of the fertiliser list and of the two classification trees as lists of
 * lines, and runs nothing itself. The tag in the list template is not SQL and must be replaced by
 * the registration-number column before the statement is executed. Both tree statements return the
 * parent as ID_PADRE, so their results can be read in the same way.
 */
#include "fertilisers/FertiliserQueries.h"

// The left joins keep fertilisers that lack a type, manufacturer or regulation. fc is the
// classification of the type and fcc its parent through ID_PADRE2, so ClassPadre is null when
// there is no parent.
QStringList FertiliserListTemplate() {
  return {
      QStringLiteral("select"),
      QStringLiteral("  fp.NOME_COMM"),
      QStringLiteral("  , fp.ID_FERT_PROD"),
      QStringLiteral("  ") + kFertNumRegTag,
      QStringLiteral("  , fp.ANNO"),
      QStringLiteral("  , fp.BIO"),
      QStringLiteral("  , fp.CATALOGO"),
      QStringLiteral("  , fp.DISTRIBUTORI"),
      QStringLiteral("  , fp.ELIMINATO"),
      QStringLiteral("  , ft.DESCRIZIONE as DecoTipo"),
      QStringLiteral("  , ff.RAG_SOC as DecoFabb"),
      QStringLiteral("  , fn.DESCRIZIONE as DecoNormRif"),
      QStringLiteral("  , fcc.DESCRIZIONE as ClassPadre"),
      QStringLiteral("from"),
      QStringLiteral("  FERT_PROD fp"),
      QStringLiteral("  left join FERT_TIPO ft on"),
      QStringLiteral("    ft.ID_FERT_TIPO = fp.ID_FERT_TIPO"),
      QStringLiteral("    left join FERT_CLASSIFICAZIONE fc on"),
      QStringLiteral("      fc.ID_FERT_CLASSIFICAZIONE = ft.ID_FERT_CLASSIFICAZIONE"),
      QStringLiteral("      left join FERT_CLASSIFICAZIONE fcc on"),
      QStringLiteral("        fc.ID_PADRE2 = fcc.ID_FERT_CLASSIFICAZIONE"),
      QStringLiteral("  left join FERT_FABB ff on"),
      QStringLiteral("    ff.ID_FERT_FABB = fp.ID_FERT_FABB"),
      QStringLiteral("  left join FERT_NORM_RIF fn on"),
      QStringLiteral("    fn.ID_FERT_NORM_RIF = fp.ID_FERT_NORM_RIF"),
  };
}

QString FertiliserNumRegColumn() {
  // The text brings its own leading comma because the tag's line in the template has none.
  return QStringLiteral(
      " , NumReg = case when fp.NUM_REG = '9999' then  'Non presente nel Sian'  else fp.NUM_REG  "
      "end ");
}

QStringList NormativaClassificationStatement() {
  return {QStringLiteral("select ID_FERT_CLASSIFICAZIONE, DESCRIZIONE, ID_PADRE "),
          QStringLiteral("from FERT_CLASSIFICAZIONE where VISIBILE = 1  ")};
}

QStringList OperativaClassificationStatement() {
  return {QStringLiteral("select ID_FERT_CLASSIFICAZIONE, DESCRIZIONE, "),
          QStringLiteral("ID_PADRE2 as ID_PADRE"),
          QStringLiteral("from FERT_CLASSIFICAZIONE where  "), QStringLiteral(" VISIBILE2 = 1 ")};
}
