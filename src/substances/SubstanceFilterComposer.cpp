#include "substances/SubstanceFilterComposer.h"

#include "Common/VEKUtils.h"
#include "data/FilterControls.h"
#include "data/IntervalDays.h"
#include "data/SqlConditions.h"
#include "substances/SubstanceQueries.h"

namespace {

using S = SubstanceFilterState;
using R = SubstanceFilterResult;
using Control = FilterControl<S, R>;

bool treeOn(const S &s) {
  return s.cbFiltroProdVegePa;
}

bool revokedExcluded(const S &s) {
  return s.tipoConsulta == 1 || s.tipoConsulta == 2;
}

// A lookup combo: its key in one condition, its text as description and,
// after the label, as report line.
Control lookup(ComboChoice S::*box, const QString &conditionPrefix, int reportOrder,
               const QString &reportLabel) {
  return {.filled = [box](const S &s) { return (s.*box).Filled(); },
          .compose =
              [box, conditionPrefix](const S &s, R &r) {
                AddFiltered(r.filter, conditionPrefix + QuotedStr((s.*box).key), (s.*box).text);
              },
          .reportOrder = reportOrder,
          .report = [box,
                     reportLabel](const S &s) { return QStringList{reportLabel + (s.*box).text}; }};
}

// A check box: a fixed condition, its caption as description and (with a
// report order) as report line.
Control check(bool S::*box, const QString &condition, const QString &caption, int reportOrder = 0) {
  return {.filled = [box](const S &s) { return s.*box; },
          .compose = [condition, caption](const S &,
                                          R &r) { AddFiltered(r.filter, condition, caption); },
          .reportOrder = reportOrder,
          .report = [caption](const S &) { return QStringList{caption}; }};
}

const char *const kExpiryKinds[] = {"Revoca autorizzazioni", "Scadenza commercio",
                                    "Scadenza utilizzo"};

// The label of the kind of expiry, and its dates.
QString expiryLabel(const S &s, PageFilter *filter) {
  static const char *const columns[] = {"pa.DATA_REVOCA_AUT", "pa.SCADENZA_COMMERCIO",
                                        "pa.DATA_ULTIMO_IMP"};
  const int kind = qBound(0, s.cbPaTipoScad, 2);
  PageFilter scratch;
  return QLatin1String(kExpiryKinds[kind]) + QLatin1Char(':') +
         AddDateRangeConditions(filter ? *filter : scratch, QLatin1String(columns[kind]),
                                s.edPaDataScad1, s.edPaDataScad2);
}

std::vector<Control> substanceControls() {
  std::vector<Control> c;
  c.push_back(
      lookup(&S::cbNomePa, QStringLiteral("pa.CODICE = "), 1, QStringLiteral("Sostanza Attiva: ")));
  // The substances of a product handed over by the product page: the lines
  // as one condition; the description lines as one text (each further
  // substance begins with " / ").
  c.push_back({.filled = [](const S &s) { return !IsBlank(s.pendingCondition.join(QString())); },
               .compose =
                   [](const S &s, R &r) {
                     r.filter.addCondition(s.pendingCondition.join(QLatin1Char('\n')));
                     const QString description = s.pendingDescription.join(QString());
                     if (!IsBlank(description)) r.filter.addDescription(description);
                   }});
  c.push_back(lookup(&S::cbTipologiaPa, QStringLiteral("tp.COD_TIPO = "), 2,
                     QStringLiteral("Tipologia: ")));
  c.push_back(lookup(&S::cbGruppiChimiciPa, QStringLiteral("gctp.COD_GRUPPOCHIMICO = "), 3,
                     QStringLiteral("Gruppo Chimico: ")));
  // The use tree: the node's text, and its condition when it is a plant
  // product.
  c.push_back(
      {.filled = treeOn,
       .compose =
           [](const S &s, R &r) {
             if (s.TvPa.present) r.filter.addDescription(s.TvPa.text);
             if (!s.TvPa.present || s.TvPa.id <= 0) return;
             r.useCondition = PlantProductAncestorsCondition(QStringLiteral("PV.ID_PV"), s.TvPa.id);
             r.filter.addCondition(r.useCondition);
           },
       .reportOrder = 4,
       .report =
           [](const S &s) { return QStringList{QStringLiteral("Impiego: ") + s.TvPa.text}; }});
  // With the tree, the type applies to the use row too (no description).
  c.push_back({.filled = [](const S &s) { return treeOn(s) && s.cbTipologiaPa.Filled(); },
               .compose =
                   [](const S &s, R &r) {
                     r.filter.addCondition(QStringLiteral("i.COD_TIPO = ") +
                                           QuotedStr(s.cbTipologiaPa.key));
                   }});
  c.push_back(IntervalDaysControl<S, R>(&S::gg1_Pa, &S::gg2_Pa, 5));
  Control approved = check(&S::cbPaIscrAllegatoI, QStringLiteral("pa.ISCR_ALLEGATO_I = 1"),
                           QStringLiteral("Approvata"), 6);
  approved.report = [](const S &) { return QStringList{QStringLiteral("Iscritta in allegato I")}; };
  c.push_back(approved);
  Control notApproved = check(&S::cbPaNoIscrAllegatoI, QStringLiteral("pa.NO_ISCR_ALLEGATO_I = 1"),
                              QStringLiteral("Non approvata"), 6);
  notApproved.report = [](const S &s) {
    return s.cbPaIscrAllegatoI ? QStringList()
                               : QStringList{QStringLiteral("Non iscritta in allegato I")};
  };
  c.push_back(notApproved);
  // The consultation modes 1 and 2 exclude the revoked substances, and the
  // box for revoked substances counts only in mode 0.
  c.push_back({.filled = revokedExcluded, .compose = [](const S &, R &r) {
                 r.filter.addCondition(QStringLiteral("Coalesce(pa.REVOCATO, 0) = 0"));
               }});
  Control revoked = check(&S::cbPaRevocata, QStringLiteral("pa.REVOCATO = 1"),
                          QStringLiteral("Revocata o non autorizzata in Italia"), 7);
  revoked.filled = [](const S &s) { return !revokedExcluded(s) && s.cbPaRevocata; };
  c.push_back(revoked);
  c.push_back(check(&S::cbPaBio, QStringLiteral("pa.BIOLOGICO = 1"),
                    QStringLiteral("Ammessa in agricoltura Biologica (BIO)"), 8));
  c.push_back(check(&S::cbSostBasePA, QStringLiteral("pa.SOST_BASE = 1"),
                    QStringLiteral("Sostanza di base (SB)"), 9));
  c.push_back(check(&S::cbCRBPA, QStringLiteral("pa.CORROBORANTI = 1"),
                    QStringLiteral("Corroboranti (CRB)")));
  c.push_back(check(&S::cbSostBassoRischioPA, QStringLiteral("pa.SOST_BASSO_RISCHIO = 1"),
                    QStringLiteral("Sostanza a basso rischio (SBR)"), 10));
  c.push_back(check(&S::cbCsPa, QStringLiteral("pa.CANDIDATA_SOST = 1"),
                    QStringLiteral("Candidata alla sostituzione (CS)"), 11));
  // Expiries: the kind of expiry and its dates.
  c.push_back({.filled = [](const S &s) { return s.cbPaScad; },
               .compose =
                   [](const S &s, R &r) {
                     // Ticked without any date the run is refused.
                     RefuseExpiryWithoutDates(
                         QLatin1String(kExpiryKinds[qBound(0, s.cbPaTipoScad, 2)]), s.edPaDataScad1,
                         s.edPaDataScad2);
                     r.filter.addDescription(expiryLabel(s, &r.filter));
                   },
               .reportOrder = 12,
               .report = [](const S &s) { return QStringList{expiryLabel(s, nullptr)}; }});
  return c;
}

const FilterControlTable<S, R> &substanceControlTable() {
  static const FilterControlTable<S, R> table(substanceControls());
  return table;
}

QString treeUseColumns(const QString &nodeText) {
  return TreeNodeUseColumns(nodeText) +
         QStringLiteral(
             ", i.TIPO_IMP, i.CARENZA, i.CARENZA_DIVERSA, i.SCADENZA_IMP, DetAna = CASE WHEN "
             "LMR.LMR is null THEN LmrR.DET_ANA ELSE LMR.DET_ANA END, Lmr = CASE WHEN LMR.LMR is "
             "null THEN LmrR.LMR ELSE LMR.LMR END");
}

const QString kPlainUseColumns = QStringLiteral(
    ",cast('' as varchar(50)) as NOME_COLTURA, cast('' as varchar(50)) as NOME_DERRATA,  "
    "cast('' as varchar(50)) as NOME_CONCIA,  cast('' as varchar(50)) as NOME_ALTRO, cast(0 as "
    "int) as CARENZA, cast(0 as Bit) as CARENZA_DIVERSA, cast(null as datetime) as SCADENZA_IMP, "
    " cast(0 as Bit) as DetAna, cast(0 as float) as LMR, cast('' as char(1)) as TIPO_IMP");

}  // namespace

SubstanceFilterComposer::SubstanceFilterComposer()
    : SubstanceFilterComposer(SubstanceListBaseStatement()) {}

SubstanceFilterComposer::SubstanceFilterComposer(QStringList listBase)
    : listBase_(std::move(listBase)) {}

SubstanceFilterResult SubstanceFilterComposer::compose(const SubstanceFilterState &state) const {
  SubstanceFilterResult result;
  result.filter.setBaseStatement(listBase_);
  // Only substances that have a sheet are listed.
  result.filter.setWhereLine(QStringLiteral("where SCHEDA = 1"));
  const bool tree = treeOn(state);
  result.useColumns = tree ? treeUseColumns(state.TvPa.text) : kPlainUseColumns;
  result.plantProductId = tree ? state.TvPa.id : -1;
  result.columns.use = tree;
  result.columns.cropInterval = tree && state.TvPa.level == 4;
  substanceControlTable().Compose(state, result);
  result.filter.setReportLines(substanceControlTable().ReportLines(state));
  QStringList closing;
  if (tree && !result.useCondition.isEmpty())
    closing = DeepestUseLevelLines(QStringLiteral("IMPIEGHI_PA"),
                                   QStringLiteral("pa.CODICE = i2.CODICE_PA"), result.useCondition);
  result.statement = result.filter.statement(
      {{kSubstanceUseColumnsMarker, result.useColumns},
       {kSubstancePlantProductMarker, QString::number(result.plantProductId), true}},
      {}, closing);
  return result;
}
