// The fertiliser filter as data: control states in, the statement of the
// list, its descriptions and the conditions of the title groups out.
#include <gtest/gtest.h>

#include <functional>

#include "fertilisers/FertiliserFilterComposer.h"
#include "fertilisers/FertiliserNameCondition.h"

namespace {

// This condition closes the list in every case, even with no control set. In SQL a null NON_VIS
// does not satisfy it either.
const QString kHidden = QStringLiteral("fp.NON_VIS <> 1");

// The list statement written out as the filter composes it.
const QStringList kListStatement = {
    "select",
    "  fp.NOME_COMM",
    "  , fp.ID_FERT_PROD",
    "   , NumReg = case when fp.NUM_REG = '9999' then  'Non presente nel Sian'  else fp.NUM_REG  "
    "end ",
    "  , fp.ANNO",
    "  , fp.BIO",
    "  , fp.CATALOGO",
    "  , fp.DISTRIBUTORI",
    "  , fp.ELIMINATO",
    "  , ft.DESCRIZIONE as DecoTipo",
    "  , ff.RAG_SOC as DecoFabb",
    "  , fn.DESCRIZIONE as DecoNormRif",
    "  , fcc.DESCRIZIONE as ClassPadre",
    "from",
    "  FERT_PROD fp",
    "  left join FERT_TIPO ft on",
    "    ft.ID_FERT_TIPO = fp.ID_FERT_TIPO",
    "    left join FERT_CLASSIFICAZIONE fc on",
    "      fc.ID_FERT_CLASSIFICAZIONE = ft.ID_FERT_CLASSIFICAZIONE",
    "      left join FERT_CLASSIFICAZIONE fcc on",
    "        fc.ID_PADRE2 = fcc.ID_FERT_CLASSIFICAZIONE",
    "  left join FERT_FABB ff on",
    "    ff.ID_FERT_FABB = fp.ID_FERT_FABB",
    "  left join FERT_NORM_RIF fn on",
    "    fn.ID_FERT_NORM_RIF = fp.ID_FERT_NORM_RIF",
    "where 1 = 1",
};

// A typeId of 0 makes a branch node, which filters by classification. Any other value makes a type
// node, whose typeId goes into the condition in place of the node id.
FertiliserTreeNode node(int id, const QString &text, int typeId = 0) {
  return {true, id, text, typeId};
}

// One row of the table test: set changes a default state, and the two lists hold what the composer
// must give for it, in order.
struct Case {
  const char *name;
  std::function<void(FertiliserFilterState &)> set;
  QStringList conditions;  // before fp.NON_VIS <> 1
  QStringList descriptions;
};

// A fertiliser matches when the group occurs among its titles, its meso elements or its micro
// elements, so the three subqueries are joined with "or". The text is compared exactly, which
// makes the doubled blanks part of the expectation.
const QString kTitleGroup5 = QStringLiteral(
    "((fp.ID_FERT_PROD in (select fpp.ID_FERT_PROD from FERT_TIT_VISIBILI ftvt  join FERT_TIT "
    "ftt on ftt.ID_FERT_TIT_VISIBILI = ftvt.ID_FERT_TIT_VISIBILI  join FERT_TIT_PER_PROD fpp on "
    "fpp.ID_FERT_TIT = ftt.ID_FERT_TIT  where ftvt.ID_FERT_TIT_RAGGR1 = 5)) or  "
    "(fp.ID_FERT_PROD in (select fmpp.ID_FERT_PROD from FERT_TIT_VISIBILI ftvme  join FERT_MESO "
    "fmm on fmm.ID_FERT_TIT_VISIBILI = ftvme.ID_FERT_TIT_VISIBILI  join FERT_MESO_PER_PROD fmpp "
    "on fmpp.ID_FERT_MESO = fmm.ID_FERT_MESO  where ftvme.ID_FERT_TIT_RAGGR1 = 5)) or  "
    "(fp.ID_FERT_PROD in (select fmipp.ID_FERT_PROD from FERT_TIT_VISIBILI ftvmi  join "
    "FERT_MICRO fmi on fmi.ID_FERT_TIT_VISIBILI = ftvmi.ID_FERT_TIT_VISIBILI  join "
    "FERT_MICRO_PER_PROD fmipp on fmipp.ID_FERT_MICRO = fmi.ID_FERT_MICRO  where "
    "ftvmi.ID_FERT_TIT_RAGGR1 = 5)))");

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid.
const std::vector<Case> &cases() {
  using S = FertiliserFilterState;
  // Text typed by the user is changed only for the SQL. " 12'3/10 " is trimmed and its quote
  // doubled, while the description shows 12'3/10. A name is split at each single blank: "calcio
  // NP-K" gives "calcio", an empty word and "NP-K". The words are joined with "and", the spellings
  // of one word with "or", and the empty word becomes '%%', which matches any name that is not
  // null.
  static const std::vector<Case> all = {
      {"nothing", [](S &) {}, {}, {}},
      {"organic", [](S &s) { s.cbFertBio = true; }, {"fp.BIO = 'True' "}, {"Solo BIO"}},
      {"conventional",
       [](S &s) { s.cbFertConv = true; },
       {"fp.BIO = 'False' "},
       {"Solo Convenzionale"}},
      {"registration number with a quote",
       [](S &s) { s.edRegFert = " 12'3/10 "; },
       {"fp.NUM_REG = '12''3/10'"},
       {"Reg. N. 12'3/10"}},
      {"year", [](S &s) { s.edAnnoFert = "2015"; }, {"fp.ANNO = 2015"}, {"Anno 2015"}},
      {"name of several words, blanks in a row",
       [](S &s) { s.edFiltroNomeFert = "calcio  NP-K"; },
       {"((fp.NOME_COMM like '%calcio%' escape '\\') or (fp.NOME_COMM like '%kalkio%' escape "
        "'\\') or (fp.NOME_COMM like '%calcyo%' escape '\\')) and ((fp.NOME_COMM like '%%' "
        "escape '\\')) and ((fp.NOME_COMM like '%NP-K%' escape '\\') or (fp.NOME_COMM like "
        "'%NP K%' escape '\\'))"},
       {"Nome Commerciale calcio  NP-K"}},
      {"decimal marks and spellings",
       [](S &s) { s.edFiltroNomeFert = "12.5,3 Ky"; },
       {"((fp.NOME_COMM like '%12.5,3%' escape '\\') or (fp.NOME_COMM like '%12,5,3%' escape "
        "'\\') or (fp.NOME_COMM like '%12.5.3%' escape '\\')) and ((fp.NOME_COMM like '%Ky%' "
        "escape '\\') or (fp.NOME_COMM like '%Ki%' escape '\\'))"},
       {"Nome Commerciale 12.5,3 Ky"}},
      {"quotes, percent signs and underscores match as typed",
       [](S &s) { s.edFiltroNomeFert = "dell'orto 10% o_M a\\[b"; },
       {"((fp.NOME_COMM like '%dell''orto%' escape '\\')) and ((fp.NOME_COMM like '%10\\%%' "
        "escape '\\')) and ((fp.NOME_COMM like '%o\\_M%' escape '\\')) and ((fp.NOME_COMM like "
        "'%a\\\\\\[b%' escape '\\'))"},
       {"Nome Commerciale dell'orto 10% o_M a\\[b"}},
      {"fertiliser picked in the dialog",
       [](S &s) {
         // The picked id replaces the name search altogether, so no "like" appears, but the
         // description still shows the name.
         s.edFiltroNomeFert = "Alfa Completo";
         s.FIdFertProd = 42;
       },
       {"fp.ID_FERT_PROD = 42"},
       {"Nome Commerciale Alfa Completo"}},
      {"manufacturer",
       [](S &s) {
         // The first string is the key that goes into the SQL, the second the text shown in the
         // description.
         s.cbFertFabb = {"3", "Fertilvalle S.p.A."};
       },
       {"fp.ID_FERT_FABB = 3"},
       {"Fertilvalle S.p.A."}},
      {"distributor",
       [](S &s) {
         // Distributors are kept in a link table. The subquery tests membership without joining
         // it, so a fertiliser with several distributors does not appear several times in the
         // list.
         s.cbFertDistr = {"9", "Agrocentro"};
       },
       {"fp.ID_FERT_PROD in (select ID_FERT_PROD from FERT_PROD_PER_DIST  where ID_FERT_FABB = "
        "9)"},
       {"Agrocentro"}},
      {"a key that is no number adds nothing",
       [](S &s) {
         // The whole key has to be a number. "3 or 1=1" begins with one, yet it yields neither a
         // condition nor a description, and the manufacturer is left out of the filter.
         s.cbFertFabb = {"3 or 1=1", "?"};
       },
       {},
       {}},
      {"Normativa branch",
       [](S &s) {
         // With kNormativa the branch is expanded by GET_LISTA_FERT_FIGLI; the next case expects
         // GET_LISTA_FERT_FIGLI_2 for the other tree.
         s.cbFiltraTipologiaFert = true;
         s.rgTipoClass = kNormativa;
         s.node = node(3, "Concimi nazionali");
       },
       {"ft.ID_FERT_CLASSIFICAZIONE in (select ID_FERT_CLASSIFICAZIONE from "
        "dbo.GET_LISTA_FERT_FIGLI(3))"},
       {"Concimi nazionali"}},
      {"Operativa branch",
       [](S &s) {
         // rgTipoClass is left alone here, so this case also fixes that a default state works on
         // the "Operativa" tree.
         s.cbFiltraTipologiaFert = true;
         s.node = node(31, "Concimi minerali");
       },
       {"ft.ID_FERT_CLASSIFICAZIONE in (select ID_FERT_CLASSIFICAZIONE from "
        "dbo.GET_LISTA_FERT_FIGLI_2(31))"},
       {"Concimi minerali"}},
      {"Normativa type node, a picked type not added twice",
       [](S &s) {
         // The node already settles the type, so its typeId 5 is used and the picked type 7 is
         // dropped together with its description. The node id 40000005 does not reach the SQL.
         s.cbFiltraTipologiaFert = true;
         s.rgTipoClass = kNormativa;
         s.node = node(40000005, "Solfato di potassio - BIO", 5);
         s.FIdFertTipo = 7;
         s.edFiltroDenomTipo = "Solfato di potassio";
       },
       {"ft.ID_FERT_TIPO = 5"},
       {"Solfato di potassio - BIO"}},
      {"Operativa branch and a picked type",
       [](S &s) {
         // A branch node leaves the type open, so the picked type narrows it: both conditions are
         // added, as are both descriptions.
         s.cbFiltraTipologiaFert = true;
         s.node = node(31, "Concimi minerali");
         s.FIdFertTipo = 2;
         s.edFiltroDenomTipo = "Urea";
       },
       {"ft.ID_FERT_CLASSIFICAZIONE in (select ID_FERT_CLASSIFICAZIONE from "
        "dbo.GET_LISTA_FERT_FIGLI_2(31))",
        "ft.ID_FERT_TIPO = 2"},
       {"Concimi minerali", "Denominazione del Tipo: Urea"}},
      {"picked type with the tree off",
       [](S &s) {
         // Without cbFiltraTipologiaFert the tree choice and the node are ignored even though they
         // are set, and the picked type takes effect.
         s.rgTipoClass = kNormativa;
         s.node = node(40000005, "Solfato di potassio - BIO", 5);
         s.FIdFertTipo = 2;
         s.edFiltroDenomTipo = "Urea";
       },
       {"ft.ID_FERT_TIPO = 2"},
       {"Denominazione del Tipo: Urea"}},
      {"title group",
       [](S &s) {
         s.cbFertTitRaggr1 = {"5", "Magnesio (MgO)"};
       },
       {kTitleGroup5},
       {"Titoli: Magnesio (MgO)"}},
      {"raw material",
       [](S &s) {
         s.cbFertMatP = {"2", "Pollina"};
       },
       {"fp.ID_FERT_PROD in (select ID_FERT_PROD from FERT_MATP_PER_PROD  where ID_FERT_MATP = "
        "2)"},
       {"Pollina"}},
      {"consultation mode 1",
       [](S &s) { s.tipoConsulta = 1; },
       {"Coalesce(fp.ELIMINATO, 0) = 0"},
       {}},
      {"consultation mode 2",
       [](S &s) { s.tipoConsulta = 2; },
       {"Coalesce(fp.ELIMINATO, 0) = 0", "coalesce(fp.CATALOGO, 0) = 1"},
       {}},
  };
  return all;
}

}  // namespace

// Each case is run alone and checked on all outputs, so a failure names the control through
// c.name. The conditions for the title groups must be the same as those of the list, or the two
// would cover different fertilisers.
TEST(FertiliserFilterComposer, EachControlGivesItsConditionAndDescription) {
  for (const Case &c : cases()) {
    // A fresh state for each case keeps settings from leaking into the next one.
    FertiliserFilterState state;
    c.set(state);
    const FertiliserFilterResult r = FertiliserFilterComposer().compose(state);
    QStringList conditions = c.conditions;
    conditions << kHidden;
    EXPECT_EQ(r.filter.conditions(), conditions) << c.name;
    EXPECT_EQ(r.filter.descriptions(), c.descriptions) << c.name;
    EXPECT_EQ(r.titleConditions, conditions) << c.name;
    // The fixed part ends in "where 1 = 1", so each condition, the first included, can be added as
    // its own " and ..." line. The "year" case ends with " and fp.ANNO = 2015" and " and
    // fp.NON_VIS <> 1".
    QStringList statement = kListStatement;
    for (const QString &condition : conditions) statement << " and " + condition;
    EXPECT_EQ(r.statement, statement) << c.name;
  }
}

// The controls are set in the reverse of the expected order, so the order in the result can only
// come from the composer.
TEST(FertiliserFilterComposer, ControlsComeInTheirOrderAndTheStatusTextJoinsTheDescriptions) {
  FertiliserFilterState s;
  s.cbFertMatP = {"2", "Pollina"};
  s.cbFertTitRaggr1 = {"5", "Magnesio (MgO)"};
  // Mode 2 includes the condition of mode 1 and adds the catalogue one; neither has a description.
  s.tipoConsulta = 2;
  s.cbFiltraTipologiaFert = true;
  s.node = node(31, "Concimi minerali");
  s.cbFertDistr = {"9", "Agrocentro"};
  s.cbFertFabb = {"3", "Fertilvalle"};
  s.edFiltroNomeFert = "humus";
  s.edAnnoFert = "2015";
  s.edRegFert = "0001";
  s.cbFertBio = true;
  const FertiliserFilterResult r = FertiliserFilterComposer().compose(s);
  QStringList order;
  // Twelve characters are enough to tell most conditions apart. The distributor and the raw
  // material both shorten to "fp.ID_FERT_P"; their order shows in the status text below, where
  // Agrocentro comes before Pollina.
  for (const QString &condition : r.filter.conditions()) order << condition.left(12);
  EXPECT_EQ(order, (QStringList{"fp.BIO = 'Tr", "fp.NUM_REG =", "fp.ANNO = 20", "((fp.NOME_CO",
                                "fp.ID_FERT_F", "fp.ID_FERT_P", "ft.ID_FERT_C", "Coalesce(fp.",
                                "coalesce(fp.", "((fp.ID_FERT", "fp.ID_FERT_P", "fp.NON_VIS <"}));
  // Nine descriptions stand against twelve conditions: the two of the consultation mode and the
  // one on NON_VIS are not shown to the user.
  EXPECT_EQ(r.statusText(),
            "Filtro applicato: Solo BIO, Reg. N. 0001, Anno 2015, Nome Commerciale humus, "
            "Fertilvalle, Agrocentro, Concimi minerali, Titoli: Magnesio (MgO), Pollina");
  // Without descriptions the status text is empty.
  EXPECT_EQ(FertiliserFilterComposer().compose(FertiliserFilterState()).statusText(), QString());
}

TEST(FertiliserNameCondition, VariantsAreMadeFromTheWordAsTyped) {
  // Each rule replaces all its letters in the typed word and gives one variant. The rules are not
  // combined, so "kalkyo" is missing, and the typed word itself is not in the list.
  EXPECT_EQ(FertiliserNameVariants("calcio"), (QStringList{"kalkio", "calcyo"}));
  EXPECT_EQ(FertiliserNameVariants("Kalium"), (QStringList{"Kalyum"}));  // case-sensitive
  // The exchange works in both directions: k becomes c and y becomes i, each starting from "ky",
  // so "ci" does not occur.
  EXPECT_EQ(FertiliserNameVariants("ky"), (QStringList{"cy", "ki"}));
  // Capitals are left alone, so no rule applies and the name condition has just the typed word to
  // search for.
  EXPECT_TRUE(FertiliserNameVariants("NPK").isEmpty());
}

// The status text goes in unchanged between two fixed sentences, with "\r\n" as the line break.
TEST(FertiliserNoRows, MessageNamesTheFilter) {
  EXPECT_EQ(NoFertiliserFoundMessage("Filtro applicato: Anno 1900"),
            "Non sono stati trovati prodotti che soddisfano i criteri di ricerca.\r\n"
            "Filtro applicato: Anno 1900\r\nRivedere i filtri inseriti.");
}
