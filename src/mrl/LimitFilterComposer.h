#pragma once
// The MRL filter as data: the state of the filter controls goes in; the
// statement of the limit list qLmr, its descriptions, the report filter
// lines of the MRL report and the row filter of "Impiego in Italia" come
// out. A filter without a condition is refused ("Selezionare almeno un
// filtro."): the archive holds too many limits to list them all.
#include <QString>
#include <QStringList>

#include "data/PageFilter.h"
#include "mrl/LimitFilterState.h"

// The captions of the switches: shown on the panel, written as the
// descriptions of the status text and as report lines.
namespace LimitCaptions {
inline const QString FiltroProdVege = QStringLiteral("Filtra per Prodotto Vegetale");
inline const QString ImpiegoItalia = QStringLiteral(
    "Solo con impiego autorizzato in Italia (non utilizzare per Prodotti baby leaf)  ");
inline const QString EscludiDetAna =
    QStringLiteral("Escludi i limiti inferiori di determinazione analitica");
inline const QString EsclSARev =
    QStringLiteral("Escludi le sostanze attive revocate o non autorizzate in Italia");
inline const QString IncludiSAUE = QStringLiteral("Includi solo le sostanze attive approvate UE");
inline const QString IncludiLMRFuturi = QStringLiteral("Includi solo gli LMR futuri");
inline const QString BioLMR =
    QStringLiteral("Solo sostanze attive ammesse in agricoltura biologica");
}  // namespace LimitCaptions

struct LimitFilterResult {
  PageFilter filter;
  // "Impiego in Italia" was ticked when the filter was composed: the list
  // keeps only the rows whose ImpiegoAutorizzato is true.
  bool authorisedUseOnly = false;
  // The plant product of the tree's condition (0 without one).
  int plantProductId = 0;
  QStringList statement;

  bool hasFilter() const { return filter.hasConditions(); }
  QString statusText() const { return filter.statusText(); }
};

class LimitFilterComposer {
 public:
  LimitFilterComposer();
  explicit LimitFilterComposer(QStringList listBase);

  LimitFilterResult compose(const LimitFilterState &state) const;

 private:
  QStringList listBase_;
};
