/*
 * Says what dbGridLmr shows: DefineLimitListColumns sets up the columns, and the small functions
 * before it serve those whose text or colour needs another field of the record. They work from a
 * table and a record index and read the flags through one helper. LimitDocumentOf goes the other
 * way, from a column name back to the record field that holds its document, so both ends must
 * build column names with the same prefix.
 */
#include "mrl/LimitListGrid.h"

#include "Common/DisplayTexts.h"
#include "Common/GridColumnFactory.h"
#include "Common/VEKUtils.h"
#include "data/ArchiveImages.h"

namespace {

// Column names are this prefix and the field name, as in dbGridLmrLmrPrec; the sort and
// LimitDocumentOf rely on that form.
const QString kList = QStringLiteral("dbGridLmr");

// A flag that can't be read counts as false, so names and limits are still drawn, just without the
// mark or the red.
bool flag(const MemTable &t, int record, const char *field) {
  try {
    return VarToBoolZ(t.recordValue(record, QLatin1String(field)));
  } catch (const VekError &) {
    return false;
  }
}

}  // namespace

// The mark goes into the shown text only; the value of DecoPAd stays without it.
QString LimitSubstanceNameText(const MemTable &table, int record) {
  QString name = table.recordValue(record, QStringLiteral("DecoPAd")).toString();
  if (flag(table, record, "REVOCATO")) name += QStringLiteral(" (**)");
  return name;
}

GridStyle LimitSubstanceNameStyle(const MemTable &table, int record) {
  return flag(table, record, "REVOCATO") ? GridStyle::named(GridStyle::TestoRosso) : GridStyle();
}

QString LimitInForceText(const MemTable &table, int record) {
  return LimitValueText(table.recordValue(record, QStringLiteral("LMR")),
                        flag(table, record, "DET_ANA"));
}

QString LimitUntil2008Text(const MemTable &table, int record) {
  return LimitValueText(table.recordValue(record, QStringLiteral("LMR2")),
                        flag(table, record, "DET_ANA2"));
}

void DefineLimitListColumns(GridData &grid) {
  const QString &p = kList;
  GridColumn name =
      ButtonColumn(p, QStringLiteral("DecoPAd"), QStringLiteral("Sostanza Attiva"), 200);
  name.displayText = LimitSubstanceNameText;
  name.style = LimitSubstanceNameStyle;
  name.footerSummary = {SummaryKind::Count, QStringLiteral("Record: #,0")};
  name.groupSummary = {SummaryKind::Count, QStringLiteral("#,0")};
  grid.addColumn(name);
  grid.addColumn(
      TextColumn(p, QStringLiteral("ProdottoVegetale"), QStringLiteral("Prodotto Vegetale"), 200));
  GridColumn limit = TextColumn(p, QStringLiteral("LMR"), QStringLiteral("LMR"), 70);
  limit.displayText = LimitInForceText;
  limit.alignment = Qt::AlignRight | Qt::AlignVCenter;
  grid.addColumn(limit);
  grid.addColumn(ButtonColumn(p, QStringLiteral("RiferimentoNormativo"),
                              QStringLiteral("Norma LMR attuale"), 180));
  grid.addColumn(CheckColumn(p, QStringLiteral("ImpiegoAutorizzato"),
                             QStringLiteral("Impiego in Italia"), 70));
  grid.addColumn(TextColumn(p, QStringLiteral("TipoImpiego"), QStringLiteral("Tipo Impiego"), 70));
  grid.addColumn(ButtonColumn(p, QStringLiteral("LmrFuturo"), QStringLiteral("LMR Futuro"), 140));
  grid.addColumn(ButtonColumn(p, QStringLiteral("LmrPrec"), QStringLiteral("LMR Precedente"), 150));
  grid.addColumn(CheckColumn(p, QStringLiteral("ARTICOLO_2"), QStringLiteral("Art. 2"), 50));
  grid.addColumn(TextColumn(p, QStringLiteral("Tipologia"), QStringLiteral("Tipologia"), 140));
  grid.addColumn(
      TextColumn(p, QStringLiteral("GruppoChimico"), QStringLiteral("Gruppo Chimico"), 160));
  grid.addColumn(TextColumn(p, QStringLiteral("CODICE_MOA"), QStringLiteral("Codice MoA"), 80));
  grid.addColumn(
      ImageColumn(p, QStringLiteral("RevisioneEu"), QStringLiteral("Stato UE"), 60, EuReviewImage));
  grid.addColumn(ImageColumn(p, QStringLiteral("BIOLOGICO"), QStringLiteral("Bio"), 40));

  // Hidden: the fields that only carry data.
  for (const char *field : {"DET_ANA", "DET_ANA2", "REVOCATO", "CarenzaDiversa"})
    grid.addColumn(HiddenColumn(p, QString::fromLatin1(field)));
  GridColumn until2008 =
      TextColumn(p, QStringLiteral("LMR2"), QStringLiteral("LMR fino al 31/08/2008"), 70, false);
  until2008.displayText = LimitUntil2008Text;
  grid.addColumn(until2008);
  // LimitPageData reads a long list in parts in this same name order, so that the first screen
  // fills early; another starting sort here would lose that.
  grid.sortBy(p + QStringLiteral("DecoPAd"), Qt::AscendingOrder);
}

// The column dbGridLmrLmrPrec gives FilePDFPrec, while dbGridLmrDecoPAd, though a button column
// too, gives an empty text.
QString LimitDocumentOf(const MemTable &table, int record, const QString &column) {
  const char *field = nullptr;
  if (column == kList + QStringLiteral("RiferimentoNormativo"))
    field = "FilePDF";
  else if (column == kList + QStringLiteral("LmrFuturo"))
    field = "FilePDFFuturo";
  else if (column == kList + QStringLiteral("LmrPrec"))
    field = "FilePDFPrec";
  // A negative or too large index, as with no current row, is answered here and does not reach
  // recordValue.
  if (!field || record < 0 || record >= table.recordCount()) return QString();
  try {
    return table.recordValue(record, QLatin1String(field)).toString();
  } catch (const VekError &) {
    // The caller can't tell an unreadable field from a record without a document: both come back
    // empty.
    return QString();
  }
}
