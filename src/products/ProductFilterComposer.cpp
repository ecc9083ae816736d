/*
 * Translates the state of the product filter page into the SQL of the product list, and into that
 * of the dose list that follows it. Each filter control is an entry in one table that knows
 * whether it is filled, what it adds to the result and which report line it gives; compose() runs
 * the table over a state and then assembles the statement. The select-list columns, the joins and
 * the conditions share the table aliases d, av, i and pv, and which of them exist depends on
 * whether an adversity is chosen, so these parts must change together. For the doses,
 * CollectProductCodes gathers the codes of the loaded list and doseStatement() restricts the dose
 * query to them.
 */
#include "products/ProductFilterComposer.h"

#include <QSet>

#include "Common/VEKUtils.h"
#include "data/FilterControls.h"
#include "data/IntervalDays.h"
#include "data/SqlConditions.h"
#include "products/ProductQueries.h"

namespace {

using S = ProductFilterState;
using R = ProductFilterResult;
using Control = FilterControl<S, R>;

// Besides descriptions and report lines, this format also goes into SQL through quotedToday(), so
// it is not a mere display choice.
const QString kDateText = QStringLiteral("dd/MM/yyyy");

// An invalid date becomes an empty text, so callers can join both ends of a range without testing
// them.
QString dateText(const QDate &date) {
  return date.isValid() ? date.toString(kDateText) : QString();
}

// cropUseExpiry() looks only at the text of the combo, so a crop can count as chosen while its key
// is empty or not numeric. Such a key is refused here with the crop's text in the message, before
// it can reach the SQL as id 0.
int plantProductId(const ComboChoice &crop) {
  bool ok = false;
  const int id = crop.key.trimmed().toInt(&ok);
  if (!ok) throw VekError(QStringLiteral("Coltura non valida: %1").arg(crop.text));
  return id;
}

// Registration number left-padded with zeros to five digits.
QString registrationNumber(const QString &text) {
  bool ok = false;
  const qulonglong n = text.trimmed().toULongLong(&ok);
  if (!ok) throw VekError(QStringLiteral("Numero di registrazione non valido: %1").arg(text));
  // "123" and " 00123 " both become "00123", the form the condition compares with; a number that
  // already has more than five digits is kept whole.
  return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// Today in the short date format, quoted (dose expiries are compared with it).
QString quotedToday(const S &state) {
  // The state can carry its own day, which then governs every expiry comparison; the system date
  // is used only when it carries none.
  const QDate today = state.today.isValid() ? state.today : QDate::currentDate();
  return QuotedStr(today.toString(kDateText));
}

bool adversityChosen(const S &s) {
  return !IsBlank(s.selectedAdversityCode);
}

// Matches doses recorded for the adversity itself and for those listed under it in
// AVVERSITA_PER_AVVERSITA. The outer parentheses keep the "or" together when the text is joined to
// other conditions with "and". An adversity with nothing below it makes the subquery return a
// null, which matches no dose and does no harm in a positive "in".
QString adversityCondition(const QString &code) {
  const QString q = QuotedStr(code);
  return QStringLiteral("(d.COD_AVVERSITA = ") + q +
         QStringLiteral(
             " or d.COD_AVVERSITA in (select aa.COD_AVV_DETT from AVVERSITA avv "
             "   left join AVVERSITA_PER_AVVERSITA aa on avv.COD_AVVERSITA = aa.COD_AVV_PADRE "
             "   where avv.COD_AVVERSITA = ") +
         q + QStringLiteral("))");
}

// A dose without an expiry passes. The comparison is strict, so one expiring today is left out,
// the same boundary at which DoseRowStyle turns a row red.
QString doseNotExpiredCondition(const S &state) {
  return QStringLiteral("((coalesce(d.SCADENZA_DOSI, '') = '') or (d.SCADENZA_DOSI > ") +
         quotedToday(state) + QStringLiteral("))");
}

// The select-list text of the use columns with the tree on: every row shows
// the node's text as its use, the interval columns come from the use row.
QString treeUseColumns(const QString &nodeText) {
  return TreeNodeUseColumns(nodeText) +
         QStringLiteral(",i.CARENZA, i.CARENZA_P, i.CARENZA_DIVERSA, i.SCADENZA_IMP");
}

// This one test decides the filter condition, the SCADENZA_IMP column of the select list and the
// useExpiry flag. Were they to differ, the list could show an expiry column that holds only nulls.
bool cropUseExpiry(const S &s) {
  return s.cbPrScadImp && !IsBlank(s.cbPrScadImpColtura.text);
}

// Without the tree the use columns are typed constants, so the list keeps the same field names in
// either mode. The text opens with a comma and ends without one, because it follows other columns
// and adversityColumns() supplies the next comma. Only SCADENZA_IMP can be real here, when the
// crop expiry filter is on.
QString plainUseColumns(bool cropExpiry) {
  return QStringLiteral(
             ",cast('' as varchar(50)) as NOME_COLTURA, cast('' as varchar(50)) as NOME_DERRATA,  "
             "cast('' as varchar(50)) as NOME_CONCIA, cast('' as varchar(50)) as NOME_ALTRO,  "
             "cast(0 as float) as LMR, cast(0 as int) as CARENZA, cast(0 as int) as CARENZA_P, "
             "cast(0 as Bit) as CARENZA_DIVERSA, ") +
         (cropExpiry ? QStringLiteral(" i.SCADENZA_IMP")
                     : QStringLiteral(" cast(null as dateTime) as SCADENZA_IMP"));
}

// The aliases d and av are joined only when an adversity is chosen, so the branches have to follow
// joinLines(). TIPO_IMP comes from the dose with an adversity and the tree, from the use with the
// tree alone, and is blank when the tree is off.
QString adversityColumns(bool adversity, bool tree) {
  if (adversity)
    return tree ? QStringLiteral(", d.COD_AVVERSITA, av.NOME_ITA, av.NOME_SCI, d.TIPO_IMP")
                : QStringLiteral(
                      ", d.COD_AVVERSITA, av.NOME_ITA, av.NOME_SCI, cast('' as char(1)) as "
                      "TIPO_IMP");
  return QStringLiteral(
             ", cast('' as varchar(10)) as COD_AVVERSITA, cast('' as varchar(100)) as NOME_ITA, "
             "cast('' as varchar(100)) as NOME_SCI, ") +
         (tree ? QStringLiteral("i.TIPO_IMP") : QStringLiteral("cast('' as char(1)) as TIPO_IMP"));
}

// Without an adversity the uses are joined directly, already free of revoked ones, together with
// the plant products that the tree condition addresses as PV. Being left joins, they keep a
// product that has no matching use unless a where condition asks for one.
QStringList joinLines(bool adversity, int nodeId) {
  if (!adversity)
    return {QStringLiteral("left join IMPIEGHI_PR i on"),
            QStringLiteral("  pr.COD_PRODOTTO = i.COD_PRODOTTO and"),
            QStringLiteral("  i.IMPIEGO = 1 and"),
            QStringLiteral("  Coalesce(i.REVOCATO, 0) <> 1"),
            QStringLiteral("left join PRODOTTI_VEGETALI pv on"),
            QStringLiteral("   pv.ID_PV = i.ID_PV")};
  // With an adversity the doses lead and the use has to agree with the dose in TIPO_IMP as well as
  // fit the tree node. There is no pv here, so the tree condition uses d.ID_PV, and revoked uses
  // are excluded by the adversity control in the where clause.
  return {QStringLiteral("left join DOSI d on"),
          QStringLiteral("  d.COD_PRODOTTO = pr.COD_PRODOTTO"),
          QStringLiteral("  left join AVVERSITA av on"),
          QStringLiteral("    av.COD_AVVERSITA = d.COD_AVVERSITA"),
          QStringLiteral("left join IMPIEGHI_PR i on"),
          QStringLiteral("  pr.COD_PRODOTTO = i.COD_PRODOTTO and"),
          QStringLiteral("  i.IMPIEGO = 1 and"),
          QStringLiteral("  ") + PlantProductAncestorsCondition(QStringLiteral("i.ID_PV"), nodeId) +
              QStringLiteral(" and"),
          QStringLiteral("  i.TIPO_IMP = d.TIPO_IMP")};
}

// Leaves two parentheses open, the subquery and its in-list; whoever appends the codes has to
// close both.
const QString kMoaSubquery = QStringLiteral(
    "in (select mxp.COD_PA from MOA mo left join MOA_PER_PRINC_ATT  mxp on mxp.COD_MOA = "
    "mo.COD_MOA where mo.CODICE in (");

// A product qualifies when any of its six substance slots has one of the
// mechanisms.
QString moaInclusion(const QString &codes) {
  // The first slot opens one parenthesis more than it closes, slots 2 to 5 are balanced and slot 6
  // closes the extra one. The whole chain of "or" is thus a single group that can be joined with
  // "and".
  QString text = QStringLiteral("((pr.PA1 ") + kMoaSubquery + codes + QStringLiteral(")))");
  for (int slot = 2; slot <= 6; ++slot)
    text += QStringLiteral("or (pr.PA%1 ").arg(slot) + kMoaSubquery + codes +
            (slot == 6 ? QStringLiteral("))))") : QStringLiteral(")))"));
  return text;
}

// A product qualifies when none of its substances has one of the
// mechanisms: a mixture that contains a single excluded mechanism is
// excluded too, and a mechanism without substances excludes nothing.
QString moaExclusion(const QString &codes) {
  // Empty slots do no harm in this form: a comparison with a null slot just finds no row. Testing
  // each slot with "not in" would instead give an unknown result for a null slot and drop the
  // product.
  return QStringLiteral(
             "not exists (select * from MOA mo join MOA_PER_PRINC_ATT mxp on mxp.COD_MOA = "
             "mo.COD_MOA where mo.CODICE in (") +
         codes +
         QStringLiteral(") and mxp.COD_PA in (pr.PA1, pr.PA2, pr.PA3, pr.PA4, pr.PA5, pr.PA6))");
}

// Each substance gets its own exists, so several of them can be combined with "and" although they
// stand in different rows of COMPOSIZIONE. The type condition goes inside the parentheses and
// therefore applies to the row of that very substance.
QString compositionCondition(const QString &substanceKey, const QString &typeCondition = {}) {
  return QStringLiteral(
             "exists (select * from COMPOSIZIONE where COMPOSIZIONE.COD_PR = pr.COD_PRODOTTO and "
             "COMPOSIZIONE.COD_PA = ") +
         QuotedStr(substanceKey) + typeCondition + QStringLiteral(")");
}

// --- kinds of controls

// A lookup combo whose key goes into one condition; the description is its
// text, the report line the label and its text.
Control lookup(ComboChoice S::*box, const QString &conditionPrefix, int reportOrder = 0,
               const QString &reportLabel = {}) {
  // The lambdas capture a pointer to a member, not a value from a state. That lets one table of
  // controls, built once, serve every state it is later given.
  return {.filled = [box](const S &s) { return (s.*box).Filled(); },
          .compose =
              [box, conditionPrefix](const S &s, R &r) {
                AddFiltered(r.filter, conditionPrefix + QuotedStr((s.*box).key), (s.*box).text);
              },
          .reportOrder = reportOrder,
          .report = [box,
                     reportLabel](const S &s) { return QStringList{reportLabel + (s.*box).text}; }};
}

// A lookup combo whose key goes into a condition between two texts.
Control lookupWithin(ComboChoice S::*box, const QString &opening, const QString &closing,
                     int reportOrder = 0, const QString &reportLabel = {}) {
  // Takes the filled test and the report line from lookup() and replaces only the composing step,
  // so the empty prefix passed here is not used.
  Control c = lookup(box, QString(), reportOrder, reportLabel);
  c.compose = [box, opening, closing](const S &s, R &r) {
    AddFiltered(r.filter, opening + QuotedStr((s.*box).key) + closing, (s.*box).text);
  };
  return c;
}

// A check box with a fixed condition and description; the report line, when
// it has one, repeats the description unless given.
Control check(bool S::*box, const QString &condition, const QString &description,
              int reportOrder = 0, const QString &reportLine = {}) {
  // The test is for a null string, which is what the default argument gives; an explicitly empty
  // but non-null text would be kept as an empty report line.
  const QString line = reportLine.isNull() ? description : reportLine;
  return {.filled = [box](const S &s) { return s.*box; },
          .compose = [condition, description](
                         const S &, R &r) { AddFiltered(r.filter, condition, description); },
          .reportOrder = reportOrder,
          .report = [line](const S &) { return QStringList{line}; }};
}

// A memo of quoted codes (multi-selection) going into an in-list.
Control codeList(QString S::*memo, const QString &opening, const QString &label) {
  // The quoted list is tested rather than the memo itself: a memo whose text yields no codes
  // counts as not filled, since an empty "in ()" would be invalid SQL.
  return {.filled = [memo](const S &s) { return !QuotedCodeList(s.*memo).isEmpty(); },
          .compose =
              [memo, opening, label](const S &s, R &r) {
                // The two closing parentheses belong to the in-list and to the subquery of the
                // opening, so every opening passed in must leave exactly these two open.
                AddFiltered(r.filter, opening + QuotedCodeList(s.*memo) + QStringLiteral("))"),
                            label + s.*memo);
              }};
}

// An image combo of hazard warnings going into an in-list.
Control warning(ComboChoice S::*box, const QString &opening, const QString &label) {
  return {.filled = [box](const S &s) { return (s.*box).Filled(); },
          .compose =
              [box, opening, label](const S &s, R &r) {
                AddFiltered(r.filter,
                            opening + QuotedStr((s.*box).key.trimmed()) + QStringLiteral(")"),
                            label + (s.*box).text);
              }};
}

// --- the controls in the order they are visited; report lines by number

std::vector<Control> productControls() {
  // The place in this vector sets the order of the conditions and descriptions, and reportOrder
  // that of the report lines, independently: the use tree is the fourth entry but carries report
  // number 19. Each entry may rely on the joins chosen by joinLines() for the same state.
  std::vector<Control> c;
  c.push_back({.filled = [](const S &s) { return s.cbNomePr.Filled(); },
               .compose =
                   [](const S &s, R &r) {
                     // The name is encoded before the comparison because the archive stores it
                     // encoded, while the description and the report show the plain text. The
                     // match is on the whole name, not on a part of it.
                     AddFiltered(r.filter,
                                 QStringLiteral("pr.NOME_COMMERCIALE = ") +
                                     QuotedStr(EncodeText(s.cbNomePr.text)),
                                 s.cbNomePr.text);
                   },
               .reportOrder = 1,
               .report =
                   [](const S &s) {
                     return QStringList{QStringLiteral("Nome Prodotto: ") + s.cbNomePr.text};
                   }});
  c.push_back(lookup(&S::cbTipologiaPr, QStringLiteral("tp.COD_TIPO = "), 2,
                     QStringLiteral("Tipologia: ")));
  c.push_back(lookupWithin(
      &S::cbGruppiChimiciPr,
      QStringLiteral("exists (select * from COMPOSIZIONE c join GRUPPICHIMICI_PER_PA g on "
                     "g.COD_PA = c.COD_PA where c.COD_PR = pr.COD_PRODOTTO    and "
                     "g.COD_GRUPPOCHIMICO = "),
      QStringLiteral(")"), 3, QStringLiteral("Gruppo Chimico: ")));
  // The use tree: the node's text, and its condition when it is a plant
  // product (with an adversity the node restricts the doses).
  c.push_back(
      {.filled = [](const S &s) { return s.cbFiltroProdVegePr; },
       .compose =
           [](const S &s, R &r) {
             // The node's text is described even when it adds no condition, as for a node with an
             // id of 0 or less.
             if (s.TvPr.present) r.filter.addDescription(s.TvPr.text);
             if (!s.TvPr.present || s.TvPr.id <= 0) return;
             // The alias follows joinLines(): doses with an adversity, plant products without. The
             // condition is also kept in the result because compose() needs the same text again
             // for the closing lines.
             r.useCondition = PlantProductAncestorsCondition(
                 adversityChosen(s) ? QStringLiteral("d.ID_PV") : QStringLiteral("PV.ID_PV"),
                 s.TvPr.id);
             r.filter.addCondition(r.useCondition);
           },
       .reportOrder = 19,
       .report =
           [](const S &s) { return QStringList{QStringLiteral("Impiego: ") + s.TvPr.text}; }});
  // With the tree, the type applies to the use row too (no description).
  c.push_back(
      {.filled = [](const S &s) { return s.cbFiltroProdVegePr && s.cbTipologiaPr.Filled(); },
       .compose =
           [](const S &s, R &r) {
             // A product can have uses under more than one type; this keeps the use rows of the
             // chosen type, where the condition on tp concerns the product alone.
             r.filter.addCondition(QStringLiteral("i.COD_TIPO = ") +
                                   QuotedStr(s.cbTipologiaPr.key));
           }});
  // The two exclusions count only with the tree on.
  c.push_back({.filled = [](const S &s) { return s.cbFiltroProdVegePr && s.cbEscludiCampoPr; },
               .compose =
                   [](const S &, R &r) {
                     // Coalesce lets rows without CARENZA_P through: a plain comparison with null
                     // would be unknown and would drop them. The exclusion of 999 below works the
                     // same way.
                     AddFiltered(r.filter, QStringLiteral("Coalesce(i.CARENZA_P, 0) <> 888"),
                                 QStringLiteral("in campo"));
                   }});
  c.push_back({.filled = [](const S &s) { return s.cbFiltroProdVegePr && s.cbEscludiSerraPr; },
               .compose =
                   [](const S &, R &r) {
                     AddFiltered(r.filter, QStringLiteral("Coalesce(i.CARENZA_P, 0) <> 999"),
                                 QStringLiteral("in serra"));
                   },
               .reportOrder = 13,
               .report = [](const S &) { return QStringList{QStringLiteral("in serra")}; }});
  c.push_back(IntervalDaysControl<S, R>(&S::gg1_Pr, &S::gg2_Pr, 4));
  // Active substances: S.a. 2 and 3, the type and the mixture count only
  // with S.a. 1.
  c.push_back({.filled = [](const S &s) { return s.cbPrincAtt_Pr.Filled(); },
               .compose =
                   [](const S &s, R &r) {
                     // Counts the chosen substances for the comparison with the number of
                     // components. With two chosen, n is 2: "da solo" requires exactly 2
                     // components, which are then those two, and "in miscela" requires more than
                     // 2, so at least one further partner.
                     int n = 1;
                     // The type is tied to the first substance only; the second and third are
                     // looked for with any type.
                     if (s.cbTipoComp.Filled())
                       AddFiltered(r.filter,
                                   compositionCondition(
                                       s.cbPrincAtt_Pr.key,
                                       QStringLiteral(" and COMPOSIZIONE.COD_TIPO_COMP = ") +
                                           QuotedStr(s.cbTipoComp.key)),
                                   s.cbPrincAtt_Pr.text + QStringLiteral(" ") + s.cbTipoComp.text);
                     else
                       AddFiltered(r.filter, compositionCondition(s.cbPrincAtt_Pr.key),
                                   s.cbPrincAtt_Pr.text);
                     // Empty combos are skipped without ending the loop, so the third substance
                     // counts even when the second is not chosen, and n stays 2 in that case.
                     for (const ComboChoice *other : {&s.cbPrincAtt_Pr2, &s.cbPrincAtt_Pr3}) {
                       if (!other->Filled()) continue;
                       ++n;
                       AddFiltered(r.filter, compositionCondition(other->key), other->text);
                     }
                     const QString count = QStringLiteral(
                         "(select count(*) from COMPOSIZIONE where COMPOSIZIONE.COD_PR = "
                         "pr.COD_PRODOTTO)");
                     switch (s.saMix) {
                       case SubstanceMix::DaSolo:
                         AddFiltered(r.filter, count + QStringLiteral(" = ") + QString::number(n),
                                     QStringLiteral("da solo/i"));
                         break;
                       case SubstanceMix::InMiscela:
                         AddFiltered(r.filter, count + QStringLiteral(" > ") + QString::number(n),
                                     QStringLiteral("in miscela"));
                         // Set only for mixtures, and only when a first substance is chosen, since
                         // this whole entry is skipped otherwise.
                         r.groupByMixture = true;
                         break;
                       // No restriction on the number of components, but the choice is still named
                       // in the description.
                       case SubstanceMix::Tutti:
                         r.filter.addDescription(QStringLiteral("tutti"));
                         break;
                     }
                   },
               .reportOrder = 5,
               .report =
                   [](const S &s) {
                     // The type follows the first substance directly, before the others: "Sostanza
                     // Attiva: A tipo + B".
                     QString text = QStringLiteral("Sostanza Attiva: ") + s.cbPrincAtt_Pr.text;
                     if (s.cbTipoComp.Filled()) text += QStringLiteral(" ") + s.cbTipoComp.text;
                     for (const ComboChoice *other : {&s.cbPrincAtt_Pr2, &s.cbPrincAtt_Pr3})
                       if (other->Filled()) text += QStringLiteral(" + ") + other->text;
                     return QStringList{text};
                   }});
  // The characteristic of a substance: two adjacent entries, the first opens
  // an exists whose inner where the " and " of the next line completes; the
  // second closes it. The first checked box counts.
  c.push_back(
      {.filled = [](const S &s) { return s.cbCorrobPR || s.cbSBPR || s.cbSBRPR || s.cbCSPR; },
       .compose =
           [](const S &s, R &r) {
             const struct {
               bool checked;
               const char *column;
               const char *caption;
             } boxes[] = {
                 {s.cbCorrobPR, "CORROBORANTI", "Corroboranti (CRB)"},
                 {s.cbSBPR, "SOST_BASE", "Sostanza di base (SB)"},
                 {s.cbSBRPR, "SOST_BASSO_RISCHIO", "Sostanza a basso rischio (SBR)"},
                 {s.cbCSPR, "CANDIDATA_SOST", "Candidata alla sostituzione (CS)"},
             };
             // The order of the array decides when several boxes are checked: with cbSBPR and
             // cbCSPR both set, SOST_BASE is used and the other adds neither a condition nor a
             // description.
             for (const auto &box : boxes) {
               if (!box.checked) continue;
               // Neither text is valid SQL alone. Joined they read "where COMPOSIZIONE.COD_PR =
               // pr.COD_PRODOTTO and PRINCIPI_ATTIVI.SOST_BASE = 1 )", so no other condition may
               // be added between the two calls.
               r.filter.addCondition(
                   QStringLiteral("exists (select * from COMPOSIZIONE  join PRINCIPI_ATTIVI on "
                                  "COMPOSIZIONE.COD_PA = PRINCIPI_ATTIVI.CODICE    where "
                                  "COMPOSIZIONE.COD_PR = pr.COD_PRODOTTO"));
               r.filter.addCondition(
                   QStringLiteral(" PRINCIPI_ATTIVI.%1 =  1 )").arg(QLatin1String(box.column)));
               r.filter.addDescription(QString::fromUtf8(box.caption));
               return;
             }
           }});
  c.push_back({.filled = [](const S &s) { return s.cbBufferzonePRS || s.cbBufferzonePRN; },
               .compose =
                   [](const S &s, R &r) {
                     // If both boxes are set, "Presenti" wins. For "Assenti" the coalesce counts a
                     // product with a null BUFFERZONE as having no distances.
                     if (s.cbBufferzonePRS)
                       AddFiltered(r.filter, QStringLiteral("pr.BUFFERZONE = 1 "),
                                   QStringLiteral("Distanze di sicurezza in etichetta Presenti"));
                     else
                       AddFiltered(r.filter, QStringLiteral("coalesce(pr.BUFFERZONE, 0) = 0 "),
                                   QStringLiteral("Distanze di sicurezza in etichetta Assenti"));
                   }});
  Control emergency = lookup(&S::cbPrAutStr, QStringLiteral("pr.COD_AUT_STR = "), 16);
  // The report is replaced before the control is added because push_back stores a copy; a later
  // change to the local variable would have no effect. The holder below is handled in the same
  // way.
  emergency.report = [](const S &s) {
    return QStringList{QStringLiteral("Aut.str.: ") + QuotedStr(s.cbPrAutStr.text)};
  };
  c.push_back(emergency);
  Control holder = lookup(&S::cbPrAzienda, QStringLiteral("pr.TITOLARE_REGISTRAZIONE = "), 17);
  holder.report = [](const S &s) {
    return QStringList{QStringLiteral("Soc.Reg.: ") + QuotedStr(s.cbPrAzienda.text)};
  };
  c.push_back(holder);
  c.push_back(check(&S::cbPrInCorso, QStringLiteral("pr.IN_CORSO = 1"),
                    QStringLiteral("Solo quelle in corso"), 18,
                    QStringLiteral("Solo aut. str. in corso")));
  c.push_back(lookupWithin(&S::cbFormulazPr,
                           QStringLiteral("exists (select * from FORMULAZIONE where "
                                          "FORMULAZIONE.COD_FORMULAZIONE = pr.COD_FORMULAZIONE "
                                          "and FORMULAZIONE.COD_GRUPPO_FRM = "),
                           QStringLiteral(")"), 6, QStringLiteral("Formulazione: ")));
  c.push_back(lookupWithin(&S::cbDistribPr,
                           QStringLiteral("exists (select * from AZIENDE_PER_PRODOTTO where "
                                          "AZIENDE_PER_PRODOTTO.COD_PRODOTTO = pr.COD_PRODOTTO "
                                          "and AZIENDE_PER_PRODOTTO.COD_AZIENDA = "),
                           QStringLiteral(")"), 7, QStringLiteral("Distributore: ")));
  c.push_back({.filled = [](const S &s) { return !IsBlank(s.edRegPr); },
               .compose =
                   [](const S &s, R &r) {
                     // The condition uses the padded number and the description the text as typed,
                     // so "123" searches for '00123' and is described as "Reg. N. 123".
                     AddFiltered(
                         r.filter,
                         QStringLiteral("pr.NUM_REG = ") + QuotedStr(registrationNumber(s.edRegPr)),
                         QStringLiteral("Reg. N. ") + s.edRegPr);
                   }});
  c.push_back(
      {.filled = [](const S &s) { return s.edDataReg1.isValid() || s.edDataReg2.isValid(); },
       .compose =
           [](const S &s, R &r) {
             // The order of the dates is checked before any condition is added.
             RefuseInvertedDates(s.edDataReg1, s.edDataReg2);
             // Each date is a bound of its own and both days are included; with only the first one
             // the range stays open upwards, and the description then ends in "al" with nothing
             // after it.
             if (s.edDataReg1.isValid())
               r.filter.addCondition(QStringLiteral("pr.DATA_REG >= ") + QuotedDate(s.edDataReg1));
             if (s.edDataReg2.isValid())
               r.filter.addCondition(QStringLiteral("pr.DATA_REG <= ") + QuotedDate(s.edDataReg2));
             r.filter.addDescription(QStringLiteral("Data Reg. dal ") + dateText(s.edDataReg1) +
                                     QStringLiteral(" al ") + dateText(s.edDataReg2));
           },
       .reportOrder = 8,
       .report =
           [](const S &s) {
             // Gives one line per date set, so this entry can fill two lines under a single report
             // number.
             QStringList lines;
             if (s.edDataReg1.isValid())
               lines << QStringLiteral("Data da ") + dateText(s.edDataReg1);
             if (s.edDataReg2.isValid())
               lines << QStringLiteral("Data fino a ") + dateText(s.edDataReg2);
             return lines;
           }});
  c.push_back(check(&S::cbPrBio, QStringLiteral("Pr.BIO = 1"),
                    QStringLiteral("Ammessi in agricoltura Biologica"), 14));
  c.push_back(check(&S::cbPrRevocato, QStringLiteral("Pr.REVOCATO = 1"),
                    QStringLiteral("Solo i prodotti revocati"), 10,
                    QStringLiteral("Revocato o non autorizzato in Italia")));
  c.push_back(check(&S::cbPFnPO, QStringLiteral("Pr.PPO = 1"), QStringLiteral("PFnPO"), 11));
  c.push_back(
      check(&S::cbPFnPE, QStringLiteral("Pr.USO_NON_PROF = 1"), QStringLiteral("PFnPE"), 12));
  // Product expiries: the kind of expiry and its dates; ticked without any
  // date the run is refused.
  c.push_back(
      {.filled = [](const S &s) { return s.cbPrScad; },
       .compose =
           [](const S &s, R &r) {
             static const char *const columns[] = {"pr.REVOCA_AUTORIZZAZIONE",
                                                   "pr.SCADENZA_COMMERCIO", "pr.SCADENZA_UTILIZZO"};
             static const char *const labels[] = {"Revoca autorizzazioni", "Scadenza commercio",
                                                  "Scadenza utilizzo"};
             // The two arrays run in parallel and the kind is their index, so the bound keeps any
             // other value inside them: -1 is read as 0 and 5 as 2. A further kind needs an entry
             // in both arrays and a higher limit here.
             const int kind = qBound(0, s.cbPrTipoScad, 2);
             // This has to come before the range is added: without dates there would be no
             // condition at all, and the ticked box would silently restrict nothing.
             RefuseExpiryWithoutDates(QLatin1String(labels[kind]), s.edPrDataScad1,
                                      s.edPrDataScad2);
             // AddDateRangeConditions does two things at once: it adds the conditions to the
             // filter and returns the date part of the description, which is appended to the
             // label.
             r.filter.addDescription(QLatin1String(labels[kind]) +
                                     AddDateRangeConditions(r.filter, QLatin1String(columns[kind]),
                                                            s.edPrDataScad1, s.edPrDataScad2));
           }});
  // Crop-use expiries; the report line is the date part alone.
  const auto cropExpiryDates = [](const S &s) {
    QString dates;
    if (s.edPrDataScadImpColt1.isValid())
      dates += QStringLiteral(" dal ") + dateText(s.edPrDataScadImpColt1);
    if (s.edPrDataScadImpColt2.isValid())
      dates += QStringLiteral(" al ") + dateText(s.edPrDataScadImpColt2);
    return dates;
  };
  c.push_back({.filled = cropUseExpiry,
               .compose =
                   [](const S &s, R &r) {
                     // The crop and its expiry are both tested on the alias i, hence on one and
                     // the same use row: a product does not qualify through the expiry of a
                     // different crop.
                     r.filter.addCondition(PlantProductAncestorsCondition(
                         QStringLiteral("i.ID_PV"), plantProductId(s.cbPrScadImpColtura)));
                     const QString dates =
                         AddDateRangeConditions(r.filter, QStringLiteral("i.SCADENZA_IMP"),
                                                s.edPrDataScadImpColt1, s.edPrDataScadImpColt2);
                     r.filter.addDescription(QStringLiteral("Scadenza Impiego ") +
                                             s.cbPrScadImpColtura.text + dates);
                   },
               .reportOrder = 15,
               .report =
                   [cropExpiryDates](const S &s) {
                     // With a crop but no dates there is no report line, though the crop condition
                     // still applies.
                     const QString dates = cropExpiryDates(s);
                     return IsBlank(dates) ? QStringList() : QStringList{dates};
                   }});
  c.push_back(warning(&S::cbAvvertPrInc, QStringLiteral("pr.COD_AVVERTENZA_CLP in ("),
                      QStringLiteral("Avvertenze incluse ")));
  c.push_back(warning(&S::cbAvvertPrEsc, QStringLiteral("pr.COD_AVVERTENZA_CLP not in ("),
                      QStringLiteral("Avvertenze escluse ")));
  c.push_back(codeList(&S::edPittInc,
                       QStringLiteral("pr.COD_PRODOTTO in (select COD_PRODOTTO from "
                                      "PITTOGRAMMI_PER_PRODOTTO where COD_PITTOGRAMMA in ("),
                       QStringLiteral("Pittogrammi inclusi ")));
  c.push_back(codeList(&S::edPittEsc,
                       QStringLiteral("pr.COD_PRODOTTO not in (select COD_PRODOTTO from "
                                      "PITTOGRAMMI_PER_PRODOTTO where COD_PITTOGRAMMA in ("),
                       QStringLiteral("Pittogrammi esclusi ")));
  c.push_back(codeList(&S::edFrasiHInc,
                       QStringLiteral("pr.COD_PRODOTTO in (select fxp.COD_PRODOTTO from "
                                      "FRASI_H_PER_PRODOTTO fxp join FRASI_H f on fxp.COD_FRASE = "
                                      "f.CODICE where f.COD_FRASE_H in ("),
                       QStringLiteral("Frasi H incluse ")));
  c.push_back(codeList(&S::edFrasiHEsc,
                       QStringLiteral("pr.COD_PRODOTTO not in (select fxp.COD_PRODOTTO from "
                                      "FRASI_H_PER_PRODOTTO fxp join FRASI_H f on fxp.COD_FRASE = "
                                      "f.CODICE where f.COD_FRASE_H in ("),
                       QStringLiteral("Frasi H escluse ")));
  c.push_back({.filled = [](const S &s) { return !QuotedCodeList(s.edMoAInc).isEmpty(); },
               .compose =
                   [](const S &s, R &r) {
                     // The codes are repeated in six slot tests, so this entry cannot be a
                     // codeList(), which puts them once between two fixed texts.
                     AddFiltered(r.filter, moaInclusion(QuotedCodeList(s.edMoAInc)),
                                 QStringLiteral("MoA inclusi ") + s.edMoAInc);
                   }});
  c.push_back({.filled = [](const S &s) { return !QuotedCodeList(s.edMoAEsc).isEmpty(); },
               .compose =
                   [](const S &s, R &r) {
                     AddFiltered(r.filter, moaExclusion(QuotedCodeList(s.edMoAEsc)),
                                 QStringLiteral("MoA esclusi ") + s.edMoAEsc);
                   }});
  c.push_back({.filled = adversityChosen,
               .compose =
                   [](const S &s, R &r) {
                     // The join used with an adversity does not exclude revoked uses, so it is
                     // done here. Coalesce lets a product through that has no matching use row,
                     // for which the left join gives null.
                     r.filter.addCondition(QStringLiteral("Coalesce(i.REVOCATO, 0) <> 1 and ") +
                                           adversityCondition(s.selectedAdversityCode.trimmed()));
                     r.filter.addCondition(doseNotExpiredCondition(s));
                     // The condition works with the code and the description with the text of the
                     // edit field; the two come from separate members of the state.
                     r.filter.addDescription(QStringLiteral("Avversità ") +
                                             s.edAvversita.trimmed());
                   },
               .reportOrder = 20,
               .report =
                   [](const S &s) {
                     return QStringList{QStringLiteral("Avversità: ") + s.edAvversita.trimmed()};
                   }});
  return c;
}

const FilterControlTable<S, R> &productControlTable() {
  // Built on the first call and then shared by all composers. This works because the entries hold
  // only fixed texts and member pointers and receive the state as an argument.
  static const FilterControlTable<S, R> table(productControls());
  return table;
}

// The columns of the lists and the select-list text of the use columns
// follow the tree and the adversity whatever else is filled.
void useAndAdversityColumns(const S &s, R &r) {
  // Runs for every state, even one without a filter, so the column flags are set also when
  // compose() returns early.
  const bool tree = s.cbFiltroProdVegePr;
  const bool adversity = adversityChosen(s);
  r.useColumns = tree ? treeUseColumns(s.TvPr.text) : plainUseColumns(cropUseExpiry(s));
  // The order matters: the use columns end without a comma and the adversity columns begin with
  // one.
  r.useColumns += adversityColumns(adversity, tree);
  r.columns.use = tree;
  // The tree has to be on as well, because a node of that level can remain in the state after the
  // tree filter is switched off.
  r.columns.cropInterval = tree && s.TvPr.level == 4;
  r.columns.adversity = adversity;
  r.columns.useExpiry = cropUseExpiry(s);
}

}  // namespace

// Returns the distinct codes, quoted and separated by commas, in order of first appearance:
// records A1, B2, A1 give 'A1','B2'. The result goes straight into the in-list of doseStatement().
// A list without the field, or without records, gives an empty text, for which doseStatement()
// builds no statement.
QString CollectProductCodes(const MemTable &productList) {
  QString list;
  QSet<QString> seen;
  const int field = productList.fieldIndex(QStringLiteral("COD_PRODOTTO"));
  if (field < 0) return list;
  for (int record = 0; record < productList.recordCount(); ++record) {
    const QString code = QuotedStr(productList.recordValue(record, field).toString());
    if (seen.contains(code)) continue;
    seen.insert(code);
    AppendWithSep(list, code, QStringLiteral(","));
  }
  return list;
}

ProductFilterComposer::ProductFilterComposer()
    : ProductFilterComposer(ProductListBaseStatement(), ProductDoseBaseStatement()) {}

// The bases have to fit what is added to them. The use columns replace kUseColumnsMarker in the
// list base, while the dose base must end in the middle of its select list, after a comma, because
// doseStatement() appends the interval columns and then the "from".
ProductFilterComposer::ProductFilterComposer(QStringList listBase, QStringList doseBase)
    : listBase_(std::move(listBase)), doseBase_(std::move(doseBase)) {}

ProductFilterResult ProductFilterComposer::compose(const ProductFilterState &state) const {
  ProductFilterResult result;
  result.filter.setBaseStatement(listBase_);
  useAndAdversityColumns(state, result);
  productControlTable().Compose(state, result);
  // Leaves the statement empty when no control restricts the list. The page conditions are added
  // only below, so tipoConsulta alone never leads to a query.
  if (!result.hasFilter()) return result;
  result.filter.setReportLines(productControlTable().ReportLines(state));
  // The two tests build on each other: 1 leaves out revoked products, 2 does so and also requires
  // IN_VENDITA, and other values add nothing.
  if (state.tipoConsulta == 2) result.filter.addPageCondition(QStringLiteral("Pr.IN_VENDITA = 1"));
  if (state.tipoConsulta == 1 || state.tipoConsulta == 2)
    result.filter.addPageCondition(QStringLiteral("Coalesce(pr.REVOCATO, 0) = 0"));
  const bool adversity = adversityChosen(state);
  // With an adversity the use join follows the current tree node even when
  // the tree filter is off.
  QStringList closing;
  // All three tests are needed: the condition is empty for a node without a plant product, and
  // with an adversity it refers to the doses instead of the uses that these lines compare.
  if (state.cbFiltroProdVegePr && !adversity && !result.useCondition.isEmpty())
    closing = DeepestUseLevelLines(QStringLiteral("IMPIEGHI_PR"),
                                   QStringLiteral("pr.COD_PRODOTTO = i2.COD_PRODOTTO"),
                                   result.useCondition);
  result.statement = result.filter.statement({{kUseColumnsMarker, result.useColumns}},
                                             joinLines(adversity, state.TvPr.id), closing);
  return result;
}

QStringList ProductFilterComposer::doseStatement(const ProductFilterState &state,
                                                 const QString &productCodes) const {
  // An empty list of codes would end in "in ()", which is not valid SQL, so the caller gets an
  // empty statement and has to test for it.
  if (IsBlank(productCodes)) return {};
  const bool tree = state.cbFiltroProdVegePr;
  const int nodeId = state.TvPr.id;
  QStringList lines = doseBase_;
  // IMPIEGHI_PR is joined only with the tree on. Otherwise constants take the place of its
  // columns, so the grid finds both fields either way.
  lines << (tree ? QStringLiteral("i.CARENZA, i.CARENZA_P")
                 : QStringLiteral("cast(0 as int) as CARENZA, cast(0 as int) as CARENZA_P"));
  // The left joins keep a dose whose site, method, stage or unit has no entry, whereas the plain
  // join drops a dose whose product has no type. UM_DOSE is joined three times: ud for the dose,
  // ud2 for the second dose and ud3 for the maximum quantity; the select list in the dose base
  // relies on these aliases.
  lines << QStringLiteral(
      "from DOSI d left join PRODOTTI p on    p.COD_PRODOTTO = d.COD_PRODOTTO   join TIPI_PER_PR "
      "tpp on      tpp.COD_PRODOTTO = p.COD_PRODOTTO  left join FORMULAZIONE f on   "
      "f.COD_FORMULAZIONE = p.COD_FORMULAZIONE left join AVVERSITA a on   a.COD_AVVERSITA = "
      "d.COD_AVVERSITA left join SITI s on   s.COD_SITO = d.COD_SITO left join METODI_DIST md on "
      "  md.COD_METODO_DIST = d.COD_METODO_DIST left join STADI_AVV sa on   sa.COD_STADIO_AVV = "
      "d.COD_STADIO_AVV left join STADI_COLT sc on   sc.COD_STADIO_COLT = d.COD_STADIO_COLT left "
      "join DETTAGLIO_IMPIEGHI di on   di.ID_DETTAGLIO_IMP = d.ID_DETTAGLIO_IMP left join UM_DOSE "
      "ud on   d.COD_UM_DOSE = ud.COD_UM_DOSE left join UM_DOSE ud3 on   d.COD_UM_QTA_MAX = "
      "ud3.COD_UM_DOSE left join UM_DOSE ud2 on   d.COD_UM_DOSE_2 = ud2.COD_UM_DOSE");
  // The use has to agree with the dose in product, node and TIPO_IMP and with the product's type,
  // so that the interval shown belongs to that dose. A null IMPIEGO counts as true.
  if (tree)
    lines << QStringLiteral(
                 " left join IMPIEGHI_PR i on     i.COD_PRODOTTO = d.COD_PRODOTTO and      ") +
                 PlantProductAncestorsCondition(QStringLiteral("i.ID_PV"), nodeId) +
                 QStringLiteral(
                     " and    coalesce(i.IMPIEGO, 'True') = 'True' and    i.TIPO_IMP = "
                     "d.TIPO_IMP and    i.COD_TIPO = tpp.COD_TIPO");
  // The codes are inserted as they are, so they must already be quoted and separated by commas, as
  // CollectProductCodes returns them.
  lines << QStringLiteral(" where d.COD_PRODOTTO in (") + productCodes + QStringLiteral(")");
  if (adversityChosen(state))
    lines << QStringLiteral(" and ") + adversityCondition(state.selectedAdversityCode.trimmed());
  if (tree) {
    // The dose itself has to fit the node too, not only the use joined to it.
    lines << QStringLiteral(" and ") +
                 PlantProductAncestorsCondition(QStringLiteral("d.ID_PV"), nodeId);
    // Turns the left join of the uses into a required match: a dose for which no use fits the node
    // is left out.
    lines << QStringLiteral(" and i.COD_PRODOTTO is not null");
  }
  // For other values of tipoConsulta the expired doses stay in the list, where DoseRowStyle shows
  // them in red.
  if (state.tipoConsulta == 1 || state.tipoConsulta == 2)
    lines << QStringLiteral(" and ") + doseNotExpiredCondition(state);
  return lines;
}
