#include "products/ProductListShape.h"

#include <QRegularExpression>

#include "Common/VEKUtils.h"
#include "data/IntervalDays.h"
#include "data/SqlConditions.h"
#include "products/ProductQueries.h"

namespace {

const QStringList kCompanyAndFormulation{
    QStringLiteral("left join AZIENDE a on"),
    QStringLiteral("pr.TITOLARE_REGISTRAZIONE = a.COD_AZIENDA"),
    QStringLiteral("left join FORMULAZIONE f on"),
    QStringLiteral("f.COD_FORMULAZIONE = pr.COD_FORMULAZIONE")};

const QStringList kUseOfProduct{QStringLiteral("  pr.COD_PRODOTTO = i.COD_PRODOTTO and"),
                                QStringLiteral("  i.IMPIEGO = 1 and"),
                                QStringLiteral("  Coalesce(i.REVOCATO, 0) <> 1")};

// The select list of the base statement with its use columns.
QStringList selectList(const ProductFilterResult &result) {
  QStringList lines = PageFilter::ReplaceMarkers(result.filter.baseStatement(),
                                                 {{kUseColumnsMarker, result.useColumns}});
  return lines.mid(0, lines.indexOf(QStringLiteral("from")));
}

// A substance's products: the engine starts from the substance's few
// compositions instead of testing every product. "exists (select * from
// COMPOSIZIONE where COMPOSIZIONE.COD_PR = pr.COD_PRODOTTO and X)" and
// "pr.COD_PRODOTTO in (select COMPOSIZIONE.COD_PR from COMPOSIZIONE where X)"
// hold for the same products (COD_PRODOTTO is never null).
QString compositionsFirst(const QString &condition) {
  static const QString head = QStringLiteral(
      "exists (select * from COMPOSIZIONE where COMPOSIZIONE.COD_PR = pr.COD_PRODOTTO and ");
  if (!condition.startsWith(head) || !condition.endsWith(QLatin1Char(')'))) return condition;
  return QStringLiteral("pr.COD_PRODOTTO in (select COMPOSIZIONE.COD_PR from COMPOSIZIONE where ") +
         condition.mid(head.size());
}

// Whether any line names a column of the use (i.) or of its plant product
// (pv.).
bool namesUseColumns(const QStringList &lines) {
  static const QRegularExpression use(QStringLiteral("\\b(i|pv)\\."),
                                      QRegularExpression::CaseInsensitiveOption);
  for (const QString &line : lines)
    if (use.match(line).hasMatch()) return true;
  return false;
}

QStringList fromLines(const ProductFilterState &state, bool adversity, bool plantRestricted,
                      bool usesRequired, bool usesNamed) {
  QStringList lines;
  if (adversity) {
    lines << QStringLiteral("from DOSI d") << QStringLiteral("join PRODOTTI pr on")
          << QStringLiteral("  d.COD_PRODOTTO = pr.COD_PRODOTTO") << kCompanyAndFormulation
          << QStringLiteral("left join AVVERSITA av on")
          << QStringLiteral("  av.COD_AVVERSITA = d.COD_AVVERSITA")
          << QStringLiteral("left join IMPIEGHI_PR i on")
          << QStringLiteral("  pr.COD_PRODOTTO = i.COD_PRODOTTO and")
          << QStringLiteral("  i.IMPIEGO = 1 and")
          << QStringLiteral("  ") +
                 PlantProductAncestorsCondition(QStringLiteral("i.ID_PV"), state.TvPr.id) +
                 QStringLiteral(" and")
          << QStringLiteral("  i.TIPO_IMP = d.TIPO_IMP");
    return lines;
  }
  if (plantRestricted) {
    lines << QStringLiteral("from PRODOTTI_VEGETALI pv") << QStringLiteral("join IMPIEGHI_PR i on")
          << QStringLiteral("  pv.ID_PV = i.ID_PV and") << kUseOfProduct.mid(1)
          << QStringLiteral("join PRODOTTI pr on")
          << QStringLiteral("  pr.COD_PRODOTTO = i.COD_PRODOTTO") << kCompanyAndFormulation;
    return lines;
  }
  lines << QStringLiteral("from") << QStringLiteral("PRODOTTI pr") << kCompanyAndFormulation;
  // Uses that no condition requires and no column or condition names only
  // repeat each product once per use, which "distinct" folds again.
  if (!usesRequired && !usesNamed) return lines;
  lines << (usesRequired ? QStringLiteral("join IMPIEGHI_PR i on")
                         : QStringLiteral("left join IMPIEGHI_PR i on"))
        << kUseOfProduct << QStringLiteral("left join PRODOTTI_VEGETALI pv on")
        << QStringLiteral("   pv.ID_PV = i.ID_PV");
  return lines;
}

}  // namespace

QStringList ProductListRunStatement(const ProductFilterResult &result,
                                    const ProductFilterState &state) {
  if (result.statement.isEmpty()) return {};
  const bool adversity = !IsBlank(state.selectedAdversityCode);
  const bool tree = state.cbFiltroProdVegePr;
  // The node's condition on PV.ID_PV rejects every row without a plant
  // product, and so without a use.
  const bool plantRestricted = !adversity && !result.useCondition.isEmpty();
  // These conditions on the use row (i.CARENZA, i.COD_TIPO, i.ID_PV,
  // i.SCADENZA_IMP) reject the rows without one.
  const bool usesRequired = plantRestricted || IntervalDaysFilled(state.gg1_Pr, state.gg2_Pr) ||
                            (tree && state.cbTipologiaPr.Filled()) ||
                            (state.cbPrScadImp && !IsBlank(state.cbPrScadImpColtura.text));
  QStringList conditions;
  for (const QString &condition : result.filter.conditions())
    conditions << (condition.startsWith(QStringLiteral("tp."))
                       ? ExistsCondition(QStringLiteral("TIPI_PER_PR tp"),
                                         QStringLiteral("tp.COD_PRODOTTO = pr.COD_PRODOTTO"),
                                         condition)
                       : compositionsFirst(condition));
  conditions << result.filter.pageConditions();
  const QStringList select = selectList(result);
  QStringList lines = select;
  lines << fromLines(state, adversity, plantRestricted, usesRequired,
                     namesUseColumns(select) || namesUseColumns(conditions));
  lines << QStringLiteral("where 1 = 1");
  for (const QString &condition : conditions) lines << QStringLiteral(" and ") + condition;
  // The closing lines the composed statement has after its conditions.
  const int closing = result.statement.lastIndexOf(
      QStringLiteral("and coalesce(pv.livello, 0) = (select MAX(coalesce(pv2.livello, 0))"));
  if (closing >= 0) lines << result.statement.mid(closing);
  return lines;
}
