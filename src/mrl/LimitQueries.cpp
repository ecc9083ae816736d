/*
 * Returns the SQL of the limit page as lists of lines, without running any of it. The list comes
 * in three pieces, so that conditions can go between the where line and the order line;
 * LimitListRunStatement uses those same two lines with columns and joins of its own, so the
 * aliases L and PV must mean the same in both. The sheet statement is complete and takes its key
 * as parameters, while the uses statement has its key written into the text.
 */
#include "mrl/LimitQueries.h"

#include "Common/VEKUtils.h"

// The joins of types, chemical groups and modes of action multiply the rows, and "select distinct"
// folds them again: a substance with two types and three groups gives six equal rows per mode of
// action, which become one. tp and gctp add no column and are there for conditions to name. All
// joins but those of PV and pa are left joins, so a limit without a type, a mode of action or a
// regulation stays in the list.
QStringList LimitListBaseStatement() {
  // NORMATIVA_LMR is joined three times because the current, previous and future limits each have
  // their own regulation. In RevisioneEu the first matching branch wins: with both flags at 1 the
  // result is 2, with both null it is 0.
  return {
      QStringLiteral("select distinct"),
      QStringLiteral("L.CODICE_PA,"),
      QStringLiteral("PV.CODICE as CODICE_PV,"),
      QStringLiteral("L.LMR,"),
      QStringLiteral("IsNull(L.DET_ANA, 0) as DET_ANA,"),
      QStringLiteral("L.PROVV_A,"),
      QStringLiteral("L.PROVV_B,"),
      QStringLiteral("L.IMPIEGO_ITALIA,"),
      QStringLiteral("L.LMR2,"),
      QStringLiteral("L.ID_NORM_LMR,"),
      QStringLiteral("L.ID_PV,"),
      QStringLiteral("IsNull(L.DET_ANA2, Cast(0 as Bit)) as DET_ANA2,"),
      QStringLiteral("N.DESCRIZIONE as RiferimentoNormativo,"),
      QStringLiteral("N.NOMEFILE as FilePDF,"),
      QStringLiteral("N2.NOMEFILE as FilePDFPrec,"),
      QStringLiteral("N3.NOMEFILE as FilePDFFuturo,"),
      QStringLiteral("dbo.IMPIEGO_PA_NEW( L.CODICE_PA, L.ID_PV) as ImpiegoAutorizzato,"),
      QStringLiteral("dbo.GET_TIPI_PA(pa.CODICE) as Tipologia,"),
      QStringLiteral("dbo.GET_GRUPPICHIMICI_PA(pa.CODICE) as GruppoChimico,"),
      QStringLiteral("pa.BIOLOGICO,"),
      QStringLiteral("pa.CODICE_UE,"),
      QStringLiteral("RevisioneEu ="),
      QStringLiteral("CASE"),
      QStringLiteral("WHEN pa.NO_ISCR_ALLEGATO_I = 1 THEN 2"),
      QStringLiteral("WHEN pa.ISCR_ALLEGATO_I = 1 THEN 1"),
      QStringLiteral("ELSE 0"),
      QStringLiteral("END,"),
      QStringLiteral("PV.DECO_ITA as ProdottoVegetale,"),
      QStringLiteral("PV.DECO_ENG,"),
      QStringLiteral("PV.NOME_SCIENTIFICO,"),
      QStringLiteral("PV.ESEMPI,"),
      QStringLiteral("PV.APPLICAZIONI,"),
      QStringLiteral("pa.DECODIFICA as DecoPA,"),
      QStringLiteral("pa.REVOCATO,"),
      QStringLiteral("IsNull(pa.ISCR_ALLEGATO_I, 0) as ISCR_ALLEGATO_I,"),
      QStringLiteral("cast(pa.SC_LMR as varchar(1000)) as NoteLMR,"),
      QStringLiteral("moa.CODICE as CODICE_MOA,"),
      QStringLiteral("gm.DESCRIZIONE as DECO_GRUPPO_MOA,"),
      QStringLiteral("L.LMR_FUTURO,"),
      QStringLiteral("L.LMR_PREC,"),
      QStringLiteral("L.DATA_FUTURO,"),
      QStringLiteral("L.DATA_PREC,"),
      QStringLiteral("L.ID_NORM_LMR_PREC,"),
      QStringLiteral("L.ID_NORM_LMR_FUTURO,"),
      QStringLiteral("L.LOD_PREC,"),
      QStringLiteral("L.LOD_FUTURO,"),
      QStringLiteral("L.ARTICOLO_2"),
      QStringLiteral("from"),
      QStringLiteral("LMR L"),
      QStringLiteral("join PRODOTTI_VEGETALI PV on"),
      QStringLiteral("PV.ID_PV = L.ID_PV"),
      QStringLiteral("join PRINCIPI_ATTIVI pa on"),
      QStringLiteral("pa.CODICE = L.CODICE_PA"),
      QStringLiteral("left join TIPI_PER_PA tp on"),
      QStringLiteral("tp.COD_PA = pa.CODICE"),
      QStringLiteral("left join GRUPPICHIMICI_PER_PA gctp on"),
      QStringLiteral("gctp.COD_PA = pa.CODICE"),
      QStringLiteral("left join NORMATIVA_LMR N on"),
      QStringLiteral("N.ID_NORM_LMR = L.ID_NORM_LMR"),
      QStringLiteral("left join NORMATIVA_LMR N2 on"),
      QStringLiteral("N2.ID_NORM_LMR = L.ID_NORM_LMR_PREC"),
      QStringLiteral("left join NORMATIVA_LMR N3 on"),
      QStringLiteral("N3.ID_NORM_LMR = L.ID_NORM_LMR_FUTURO"),
      QStringLiteral("left join MOA_PER_PRINC_ATT mppa on"),
      QStringLiteral("mppa.COD_PA = pa.CODICE"),
      QStringLiteral("left join MOA moa on"),
      QStringLiteral("mppa.COD_MOA = moa.COD_MOA"),
      QStringLiteral("left join GRUPPI_MOA gm on"),
      QStringLiteral("gm.COD_GRUPPO_MOA = moa.COD_GRUPPO_MOA"),
  };
}

// A product whose RICERCA is 0 or null is left out of the list.
QString LimitListWhereLine() {
  return QStringLiteral("where PV.RICERCA = 1");
}

// With "select distinct" SQL Server sorts only by selected columns, so both of these must stay in
// the select list of LimitListBaseStatement.
QString LimitListOrderLine() {
  return QStringLiteral("order by L.CODICE_PA, PV.CODICE");
}

// Types, groups and modes of action are not joined, so they can't repeat the record. RICERCA is
// not tested: a limit that the list leaves out can still be opened by its key.
QStringList LimitSheetStatement() {
  return {
      QStringLiteral("select"),
      QStringLiteral("L.CODICE_PA,"),
      QStringLiteral("L.CODICE_PV,"),
      QStringLiteral("L.ID_PV,"),
      QStringLiteral("L.LMR,"),
      QStringLiteral("IsNull(L.DET_ANA, 0) as DET_ANA,"),
      QStringLiteral("L.NOTE,"),
      QStringLiteral("L.PROVV_A,"),
      QStringLiteral("L.PROVV_B,"),
      QStringLiteral("L.IMPIEGO_ITALIA,"),
      QStringLiteral("L.LMR2,"),
      QStringLiteral("L.ID_NORM_LMR,"),
      QStringLiteral("L.NOTE_IMPIEGO,"),
      QStringLiteral("IsNull(L.DET_ANA2, 0) as DET_ANA2,"),
      QStringLiteral("N.DESCRIZIONE as RiferimentoNormativo,"),
      QStringLiteral("N.NOMEFILE as FilePDF,"),
      QStringLiteral("PV.DECO_ITA as ProdottoVegetale,"),
      QStringLiteral("PV.DECO_ENG,"),
      QStringLiteral("PV.NOME_SCIENTIFICO,"),
      QStringLiteral("PV.ESEMPI,"),
      QStringLiteral("PV.APPLICAZIONI,"),
      QStringLiteral("pa.DECODIFICA as DecoPA,"),
      QStringLiteral("pa.REVOCATO,"),
      QStringLiteral("pa.SC_LMR,"),
      QStringLiteral("L.LMR_FUTURO,"),
      QStringLiteral("L.LMR_PREC,"),
      QStringLiteral("L.DATA_FUTURO,"),
      QStringLiteral("L.DATA_PREC,"),
      QStringLiteral("L.ID_NORM_LMR_PREC,"),
      QStringLiteral("L.ID_NORM_LMR_FUTURO,"),
      QStringLiteral("L.LOD_PREC,"),
      QStringLiteral("L.LOD_FUTURO,"),
      QStringLiteral("L.ARTICOLO_2"),
      QStringLiteral("from LMR L"),
      QStringLiteral("join PRODOTTI_VEGETALI PV on"),
      QStringLiteral("PV.ID_PV = L.ID_PV"),
      QStringLiteral("join PRINCIPI_ATTIVI pa on"),
      QStringLiteral("PA.CODICE = L.CODICE_PA"),
      QStringLiteral("left join NORMATIVA_LMR N on"),
      QStringLiteral("N.ID_NORM_LMR = L.ID_NORM_LMR"),
      QStringLiteral("where"),
      QStringLiteral("L.CODICE_PA = :CODICE_PA and"),
      QStringLiteral("L.ID_PV = :ID_PV"),
  };
}

// A use counts when its product is among those GET_LISTA_PV_PADRE returns for the given one. A
// null IMPIEGO counts as 'True', so only an explicit other value leaves a use out. The code is
// text and goes through QuotedStr; the id is an int and needs no quotes.
QStringList LimitUseStatement(const QString &substanceCode, int plantProductId,
                              bool includeRevoked) {
  // The rows are read in the order of the use table's key, so that "the
  // order received" of the letters and "the last row read" of the dates
  // and flags are the same on every engine and in the list's set-based
  // computation (LimitUses.h). Without "distinct": a repeated row adds no
  // letter and the last row stays the last.
  QStringList lines{QStringLiteral("select i.TIPO_IMP, i.SCADENZA_IMP, i.CARENZA_DIVERSA"),
                    QStringLiteral(", i.DECORRENZA_IMP, i.NO_PFNPE "),
                    QStringLiteral(" from IMPIEGHI_PA i"),
                    QStringLiteral(" where i.TIPO_IMP in ('C', 'D', 'O', 'T')"),
                    QStringLiteral(" and i.CODICE_PA = ") + QuotedStr(substanceCode),
                    QStringLiteral(" and (i.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(") +
                        QString::number(plantProductId) + QStringLiteral(" )))"),
                    QStringLiteral(" and coalesce(i.IMPIEGO, 'True') = 'True' ")};
  // A null REVOCATO counts as not revoked. The condition has to be added before the order line,
  // which ends the statement.
  if (!includeRevoked) lines << QStringLiteral(" and coalesce(i.REVOCATO, 'False') = 'False' ");
  lines << QStringLiteral(" order by i.ID_IMPIEGO_PA");
  return lines;
}
