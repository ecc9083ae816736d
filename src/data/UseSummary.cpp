/*
 * Builds the SQL, the grid columns and the layout rule for a summary of uses, for a product or for
 * a substance. The UseSummaryOf value picks the table, the parameter, the interval text and the
 * prefix of the component names, and the rest is common to both. The statement's field names are
 * the link between the parts: the column definitions, the row style and the layout rule read the
 * result by those names, so renaming a field means changing them all.
 */
#include "data/UseSummary.h"

#include "Common/DisplayTexts.h"
#include "Common/GridColumnFactory.h"
#include "Common/VEKUtils.h"

namespace {

QString prefixOf(UseSummaryOf of) {
  return of == UseSummaryOf::Product ? QStringLiteral("dbgRiepilogoImpPr")
                                     : QStringLiteral("dbgRiepilogoImpPa");
}

}  // namespace

// The result ends inside its where clause, after "i.IMPIEGO = 1", so that callers can append
// further "and" conditions and then an order. The caller must also supply the parameter:
// COD_PRODOTTO for a product, CODICE for a substance.
QStringList UseSummaryBaseStatement(UseSummaryOf of) {
  const bool product = of == UseSummaryOf::Product;
  QStringList lines{QStringLiteral("select distinct"),
                    QStringLiteral("i.TIPO_IMP,"),
                    QStringLiteral("TipoImp ="),
                    QStringLiteral("CASE i.TIPO_IMP"),
                    QStringLiteral("WHEN 'C' THEN ' Coltura'"),
                    QStringLiteral("WHEN 'D' THEN ' Derrata'"),
                    QStringLiteral("WHEN 'O' THEN ' Semente'"),
                    QStringLiteral("WHEN 'T' THEN ' Terreno assenza coltura'"),
                    QStringLiteral("ELSE 'Altri impieghi'"),
                    QStringLiteral("END,"),
                    QStringLiteral("pv.CODICE,"),
                    QStringLiteral("Decodifica ="),
                    QStringLiteral("CASE i.TIPO_IMP"),
                    QStringLiteral("WHEN 'C' THEN pv.NOME_COLTURA"),
                    QStringLiteral("WHEN 'D' THEN pv.NOME_DERRATA"),
                    QStringLiteral("WHEN 'O' THEN pv.NOME_CONCIA"),
                    QStringLiteral("WHEN 'T' THEN pv.NOME_TERRENO"),
                    QStringLiteral("ELSE pv.NOME_ALTRO"),
                    QStringLiteral("END,"),
                    QStringLiteral("i.CARENZA,"),
                    QStringLiteral("i.CARENZA_P,"),
                    QStringLiteral("i.CARENZA_DIVERSA,")};
  // The last field of either branch has no comma after it, because the lines added next begin with
  // their own.
  if (product)
    lines << QStringLiteral("i.REVOCATO,") << QStringLiteral("i.SCADENZA_IMP");
  else
    lines << QStringLiteral("i.REVOCATO");
  lines << QStringLiteral(", i.DECORRENZA_IMP") << QStringLiteral(", i.SCADENZA_IMP")
        << QStringLiteral(", i.RIFERIMENTO") << QStringLiteral("from")
        << (product ? QStringLiteral("IMPIEGHI_PR i") : QStringLiteral("IMPIEGHI_PA i"))
        << QStringLiteral("join PRODOTTI_VEGETALI pv on") << QStringLiteral("i.ID_PV = pv.ID_PV")
        << QStringLiteral("where")
        << (product ? QStringLiteral("i.COD_PRODOTTO = :COD_PRODOTTO and")
                    : QStringLiteral("i.CODICE_PA = :CODICE and"))
        << QStringLiteral("i.IMPIEGO = 1");
  return lines;
}

QStringList UseSummaryStatement(UseSummaryOf of, int consultationMode) {
  QStringList lines = UseSummaryBaseStatement(of);
  // Coalesce makes a null REVOCATO count as not revoked. In other modes revoked uses stay in the
  // result, and UseSummaryRowStyle sets them apart by colour.
  if (consultationMode == 1 || consultationMode == 2)
    lines << QStringLiteral(" and Coalesce(i.REVOCATO, 0) = 0 ");
  lines << QStringLiteral(" order by TipoImp , Decodifica");
  return lines;
}

GridStyle UseSummaryRowStyle(const MemTable &table, int record) {
  // A VekError from either flag ends in the default style, so an unreadable value does not stop
  // the grid from being drawn. An error on CARENZA_DIVERSA also skips the test of REVOCATO.
  try {
    if (VarToBoolZ(table.recordValue(record, QStringLiteral("CARENZA_DIVERSA"))))
      return GridStyle::named(GridStyle::TestoArancione);
    if (VarToBoolZ(table.recordValue(record, QStringLiteral("REVOCATO"))))
      return GridStyle::named(GridStyle::TestoRosso);
  } catch (const VekError &) {
  }
  return GridStyle();
}

QString UseSummaryGroupText(const QString &text) {
  QString result = text;
  // " : Altri impieghi" has the separator at 0, and removing 3 characters leaves "Altri impieghi".
  // Only the first separator goes, so one inside the value itself is kept; a text without it comes
  // back unchanged.
  const int at = result.indexOf(QStringLiteral(" : "));
  if (at >= 0) result.remove(at, 3);
  return result;
}

void DefineUseSummaryColumns(GridData &grid, UseSummaryOf of) {
  const QString p = prefixOf(of);
  const bool product = of == UseSummaryOf::Product;
  GridColumn type = TextColumn(p, QStringLiteral("TipoImp"), QString(), 80, false);
  type.caption = QString();  // the group rows show the use type alone
  // Group level 0 makes this the outermost grouping; the statement's order by TipoImp keeps the
  // uses of one type together.
  type.groupIndex = 0;
  grid.addColumn(type);
  grid.addColumn(TextColumn(p, QStringLiteral("Decodifica"), QStringLiteral("Impiego"), 150));
  GridColumn interval =
      TextColumn(p, QStringLiteral("CARENZA"),
                 product ? QStringLiteral("I.S.") : QStringLiteral("I.S. min."), 60);
  // A product's interval needs both CARENZA and CARENZA_P, a substance's only CARENZA. The lambdas
  // capture nothing and read the record they are given, so they stay valid after this function
  // returns.
  if (product)
    interval.displayText = [](const MemTable &t, int record) {
      return CarenzaText(t.recordValue(record, QStringLiteral("CARENZA")),
                         t.recordValue(record, QStringLiteral("CARENZA_P")));
    };
  else
    interval.displayText = [](const MemTable &t, int record) {
      return DaysOrDash(t.recordValue(record, QStringLiteral("CARENZA")));
    };
  grid.addColumn(interval);
  grid.addColumn(TextColumn(p, QStringLiteral("RIFERIMENTO"), QStringLiteral("Descrizione"), 100));
  grid.addColumn(DateColumn(p, QStringLiteral("DECORRENZA_IMP"), QStringLiteral("Decorrenza")));
  grid.addColumn(DateColumn(p, QStringLiteral("SCADENZA_IMP"), QStringLiteral("Scadenza")));
  // The row style and the interval text take these values from the table by field name, not
  // through the columns.
  for (const char *field : {"CODICE", "REVOCATO", "CARENZA_DIVERSA", "CARENZA_P"})
    grid.addColumn(HiddenColumn(p, QString::fromLatin1(field)));
  grid.setRowStyle(UseSummaryRowStyle);
  grid.setGroupRowStyle(GridStyle::named(GridStyle::Grass));
  grid.setGroupText(
      [](const GridGroup &, const QString &text) { return UseSummaryGroupText(text); });
}

QString UseSummaryGridName(UseSummaryOf of) {
  return prefixOf(of);
}

// The name is the grid's name followed directly by the field name, for example
// dbgRiepilogoImpPrRIFERIMENTO.
QString UseSummaryReferenceColumn(UseSummaryOf of) {
  return prefixOf(of) + QStringLiteral("RIFERIMENTO");
}

UseSummaryLayout UseSummaryLayoutOf(const MemTable &uses) {
  UseSummaryLayout layout;
  if (uses.isOpen()) {
    const int reference = uses.fieldIndex(QStringLiteral("RIFERIMENTO"));
    // A negative index, meaning that the field is missing, keeps the loop from starting. One use
    // with a non-blank reference is enough, so the search stops there.
    for (int r = 0; reference >= 0 && r < uses.recordCount(); ++r)
      if (!IsBlank(uses.recordValue(r, reference).toString())) {
        layout.referenceColumn = true;
        break;
      }
  }
  // A closed table, an empty one, or one with only blank references gets 280.
  layout.panelWidth = layout.referenceColumn ? 330 : 280;
  return layout;
}
