/*
 * Turns the state of the fertiliser filter into SQL conditions, descriptions and the finished list
 * statement. Each control is an entry with a test, filled, and a step, compose, that adds to the
 * result. The composer sets the statement template, lets the shared control table work through the
 * entries, then copies the conditions for the titles table and builds the statement. Where two
 * inputs compete, such as organic against conventional or tree type against picked type, the
 * filled tests decide which counts. The conditions use the aliases fp and ft, so the template has
 * to define them.
 */
#include "fertilisers/FertiliserFilterComposer.h"

#include "Common/VEKUtils.h"
#include "data/FilterControls.h"
#include "fertilisers/FertiliserNameCondition.h"
#include "fertilisers/FertiliserQueries.h"
#include "fertilisers/RegistrationYear.h"

namespace {

using S = FertiliserFilterState;
using R = FertiliserFilterResult;
using Control = FilterControl<S, R>;

// The keys of the fertiliser lookups are integers: a key goes into a
// statement only as the number it parses to.
bool numberKey(const ComboChoice &choice, qlonglong *key = nullptr) {
  // toLongLong gives 0 and sets ok to false when the text is not a number: " 12 " yields 12 and
  // true, "12a" yields 0 and false.
  bool ok = false;
  const qlonglong value = choice.key.trimmed().toLongLong(&ok);
  if (key) *key = value;
  return choice.Filled() && ok;
}

// Ignores whether the key parsed, so it belongs after a filled test that used numberKey; an
// unparsable key would come out as "0".
QString keyText(const ComboChoice &choice) {
  qlonglong key = 0;
  numberKey(choice, &key);
  return QString::number(key);
}

// A lookup: a condition on its key, its text as description.
Control lookup(ComboChoice S::*box, const QString &before, const QString &after = QString(),
               const QString &descriptionLabel = QString()) {
  // The lambdas capture by value because they live on in the control table after this function
  // returns. The member pointer says which combo box to read, so one function serves several
  // boxes.
  return {.filled = [box](const S &s) { return numberKey(s.*box); },
          .compose =
              [box, before, after, descriptionLabel](const S &s, R &r) {
                // The number goes between before and after: with "fp.ID_FERT_FABB = " and key 7
                // the condition is "fp.ID_FERT_FABB = 7".
                AddFiltered(r.filter, before + keyText(s.*box) + after,
                            descriptionLabel + (s.*box).text);
              }};
}

bool normativa(const S &s) {
  return s.rgTipoClass == kNormativa;
}

// A type node of the "Normativa" tree under the tree filter gives the type.
bool treeGivesType(const S &s) {
  // Also used to hold back the type picked in the dialog, so both entries agree on which of the
  // two applies. Under "Operativa" it is false whatever typeId says.
  return s.cbFiltraTipologiaFert && normativa(s) && s.node.present && s.node.typeId > 0;
}

// A fertiliser qualifies if it has a title, a meso or a micro element of group k, hence three
// subqueries joined with or. The outer brackets keep them a single condition among the others. k
// goes in unquoted three times, so it must be number text as keyText makes it.
QString titleGroupCondition(const QString &k) {
  return QStringLiteral(
             "((fp.ID_FERT_PROD in (select fpp.ID_FERT_PROD from FERT_TIT_VISIBILI ftvt  join "
             "FERT_TIT ftt on ftt.ID_FERT_TIT_VISIBILI = ftvt.ID_FERT_TIT_VISIBILI  join "
             "FERT_TIT_PER_PROD fpp on fpp.ID_FERT_TIT = ftt.ID_FERT_TIT  where "
             "ftvt.ID_FERT_TIT_RAGGR1 = ") +
         k +
         QStringLiteral(
             ")) or  (fp.ID_FERT_PROD in (select fmpp.ID_FERT_PROD from FERT_TIT_VISIBILI ftvme  "
             "join FERT_MESO fmm on fmm.ID_FERT_TIT_VISIBILI = ftvme.ID_FERT_TIT_VISIBILI  join "
             "FERT_MESO_PER_PROD fmpp on fmpp.ID_FERT_MESO = fmm.ID_FERT_MESO  where "
             "ftvme.ID_FERT_TIT_RAGGR1 = ") +
         k +
         QStringLiteral(
             ")) or  (fp.ID_FERT_PROD in (select fmipp.ID_FERT_PROD from FERT_TIT_VISIBILI ftvmi  "
             "join FERT_MICRO fmi on fmi.ID_FERT_TIT_VISIBILI = ftvmi.ID_FERT_TIT_VISIBILI  join "
             "FERT_MICRO_PER_PROD fmipp on fmipp.ID_FERT_MICRO = fmi.ID_FERT_MICRO  where "
             "ftvmi.ID_FERT_TIT_RAGGR1 = ") +
         k + QStringLiteral(")))");
}

std::vector<Control> fertiliserControls() {
  std::vector<Control> c;
  c.push_back({.filled = [](const S &s) { return s.cbFertBio; },
               .compose =
                   [](const S &, R &r) {
                     AddFiltered(r.filter, QStringLiteral("fp.BIO = 'True' "),
                                 QStringLiteral("Solo BIO"));
                   }});
  // With both boxes ticked only "Solo BIO" applies; adding both conditions would ask for BIO to be
  // 'True' and 'False' at once and list nothing.
  c.push_back({.filled = [](const S &s) { return !s.cbFertBio && s.cbFertConv; },
               .compose =
                   [](const S &, R &r) {
                     AddFiltered(r.filter, QStringLiteral("fp.BIO = 'False' "),
                                 QStringLiteral("Solo Convenzionale"));
                   }});
  c.push_back({.filled = [](const S &s) { return !IsBlank(s.edRegFert); },
               .compose =
                   [](const S &s, R &r) {
                     // The registration number is free text, so it goes through QuotedStr, unlike
                     // the integer keys. The trimmed form serves both the condition and the
                     // description.
                     const QString number = s.edRegFert.trimmed();
                     AddFiltered(r.filter, QStringLiteral("fp.NUM_REG = ") + QuotedStr(number),
                                 QStringLiteral("Reg. N. ") + number);
                   }});
  // A text that is not a year stops the run: the list never runs with
  // another year or without the one the user meant.
  c.push_back({.filled = [](const S &s) { return !IsBlank(s.edAnnoFert); },
               .compose =
                   [](const S &s, R &r) {
                     // The state can fix the day the year is checked against; a null date falls
                     // back to the current one.
                     const QDate today = s.today.isValid() ? s.today : QDate::currentDate();
                     const int year = RegistrationYearOf(s.edAnnoFert, today);
                     // The description shows the year that was understood, not the typed text, so
                     // the user sees what the list was filtered by.
                     AddFiltered(r.filter, QStringLiteral("fp.ANNO = ") + QString::number(year),
                                 QStringLiteral("Anno ") + QString::number(year));
                   }});
  // The name: the fertiliser picked in the search dialog, else the words.
  c.push_back({.filled = [](const S &s) { return !IsBlank(s.edFiltroNomeFert); },
               .compose =
                   [](const S &s, R &r) {
                     // A picked fertiliser is matched by its key: FIdFertProd 42 gives
                     // "fp.ID_FERT_PROD = 42", while 0 searches by the words. The filled test
                     // looks at the box alone, so a picked key has no effect once the box is
                     // blank.
                     AddFiltered(
                         r.filter,
                         s.FIdFertProd >= 1
                             ? QStringLiteral("fp.ID_FERT_PROD = ") + QString::number(s.FIdFertProd)
                             : BuildFiltroNomeFert(s.edFiltroNomeFert),
                         QStringLiteral("Nome Commerciale ") + s.edFiltroNomeFert.trimmed());
                   }});
  c.push_back(lookup(&S::cbFertFabb, QStringLiteral("fp.ID_FERT_FABB = ")));
  // The third argument closes the bracket that the subquery opens: key 7 ends the condition with
  // "where ID_FERT_FABB = 7)".
  c.push_back(lookup(&S::cbFertDistr,
                     QStringLiteral("fp.ID_FERT_PROD in (select ID_FERT_PROD from "
                                    "FERT_PROD_PER_DIST  where ID_FERT_FABB = "),
                     QStringLiteral(")")));
  // The classification tree: a type node gives its type, any other node its
  // branch in the hierarchy of the tree.
  c.push_back({.filled = [](const S &s) { return s.cbFiltraTipologiaFert && s.node.present; },
               .compose =
                   [](const S &s, R &r) {
                     r.filter.addDescription(s.node.text);
                     // The type is tried before the branch. A "Normativa" node with typeId 5 gives
                     // "ft.ID_FERT_TIPO = 5"; a node without a type, with id 12, selects the
                     // classifications returned by GET_LISTA_FERT_FIGLI(12). "Operativa" nodes use
                     // GET_LISTA_FERT_FIGLI_2, as the two trees have separate hierarchies.
                     if (treeGivesType(s))
                       r.filter.addCondition(QStringLiteral("ft.ID_FERT_TIPO = ") +
                                             QString::number(s.node.typeId));
                     else if (s.node.id > 0)
                       r.filter.addCondition(
                           QStringLiteral("ft.ID_FERT_CLASSIFICAZIONE in (select "
                                          "ID_FERT_CLASSIFICAZIONE from dbo.%1(%2))")
                               .arg(normativa(s) ? QStringLiteral("GET_LISTA_FERT_FIGLI")
                                                 : QStringLiteral("GET_LISTA_FERT_FIGLI_2"))
                               .arg(s.node.id));
                   }});
  // The type picked in the dialog, unless the tree gives one already.
  c.push_back({.filled = [](const S &s) { return s.FIdFertTipo > 0 && !treeGivesType(s); },
               .compose =
                   [](const S &s, R &r) {
                     // The filled test rules out a tree node that gives a type, so two different
                     // types are never demanded together. A branch node can still be combined with
                     // the picked type.
                     AddFiltered(
                         r.filter,
                         QStringLiteral("ft.ID_FERT_TIPO = ") + QString::number(s.FIdFertTipo),
                         QStringLiteral("Denominazione del Tipo: ") + s.edFiltroDenomTipo);
                   }});
  // The consultation modes 1 and 2 hide removed fertilisers, mode 2 also
  // those not in the catalogue.
  c.push_back({.filled = [](const S &s) { return s.tipoConsulta == 1 || s.tipoConsulta == 2; },
               .compose =
                   [](const S &s, R &r) {
                     // Coalesce makes a null ELIMINATO count as not removed and a null CATALOGO as
                     // not in the catalogue. Neither condition adds a description, so the mode
                     // does not show in the status text.
                     r.filter.addCondition(QStringLiteral("Coalesce(fp.ELIMINATO, 0) = 0"));
                     if (s.tipoConsulta == 2)
                       r.filter.addCondition(QStringLiteral("coalesce(fp.CATALOGO, 0) = 1"));
                   }});
  // A main title, meso or micro element of the group.
  c.push_back({.filled = [](const S &s) { return numberKey(s.cbFertTitRaggr1); },
               .compose =
                   [](const S &s, R &r) {
                     AddFiltered(r.filter, titleGroupCondition(keyText(s.cbFertTitRaggr1)),
                                 QStringLiteral("Titoli: ") + s.cbFertTitRaggr1.text);
                   }});
  // The raw material is looked up through its link table, with the closing bracket passed
  // separately as for the distributor.
  c.push_back(lookup(&S::cbFertMatP,
                     QStringLiteral("fp.ID_FERT_PROD in (select ID_FERT_PROD from "
                                    "FERT_MATP_PER_PROD  where ID_FERT_MATP = "),
                     QStringLiteral(")")));
  // Applies to every state, and adds no description, so an otherwise empty filter keeps its empty
  // status text.
  c.push_back({.filled = [](const S &) { return true; },
               .compose = [](const S &,
                             R &r) { r.filter.addCondition(QStringLiteral("fp.NON_VIS <> 1")); }});
  return c;
}

const FilterControlTable<S, R> &fertiliserControlTable() {
  // Built once, on first use, and shared by all composers. The entries keep nothing from a run:
  // input arrives through s and output goes to r.
  static const FilterControlTable<S, R> table(fertiliserControls());
  return table;
}

}  // namespace

// Without descriptions the result is an empty string, whatever PageFilter would put around an
// empty list.
QString FertiliserFilterResult::statusText() const {
  return filter.descriptions().isEmpty() ? QString() : filter.statusText();
}

FertiliserFilterComposer::FertiliserFilterComposer()
    : FertiliserFilterComposer(FertiliserListTemplate()) {}

FertiliserFilterComposer::FertiliserFilterComposer(QStringList listTemplate)
    : listTemplate_(std::move(listTemplate)) {}

// Starts from a fresh result on each call, so one composer can be used repeatedly. The controls
// must run before the conditions are copied and the statement is built, since both use what the
// controls added.
FertiliserFilterResult FertiliserFilterComposer::compose(const FertiliserFilterState &state) const {
  FertiliserFilterResult result;
  result.filter.setBaseStatement(listTemplate_);
  fertiliserControlTable().Compose(state, result);
  // The title groups are those of the listed fertilisers: every condition,
  // the title and raw-material ones included.
  result.titleConditions = result.filter.conditions();
  // Supplies FertiliserNumRegColumn() for the tag kFertNumRegTag of the template.
  result.statement = result.filter.statement({{kFertNumRegTag, FertiliserNumRegColumn()}});
  return result;
}

// The status text stands on a line of its own between the two sentences; when it is empty, a blank
// line remains there.
QString NoFertiliserFoundMessage(const QString &statusText) {
  return QStringLiteral(
             "Non sono stati trovati prodotti che soddisfano i criteri di ricerca.\r\n") +
         statusText + QStringLiteral("\r\nRivedere i filtri inseriti.");
}
