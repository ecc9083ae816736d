/*
 * Holds a fixed table of lookup definitions, each with a name, statement lines, a field layout and
 * parameter names, and hands it out whole or by name. The table is built on the first call of
 * SharedLookupSpecs and kept until the program ends, so references into it stay valid. The two
 * name lists point into it by text alone: each name has to match a definition exactly for
 * SharedLookupSpec to find it. AddLookupFields turns the field list of one definition into the
 * columns of a memory table.
 */
#include "data/SharedLookups.h"

#include "Common/VekError.h"

namespace {

using F = FieldType;

// One layout serves the lookups on PRODOTTI_VEGETALI, and only the label of NOME_COLTURA varies.
// Without an argument that label is empty and AddLookupFields sets none; qProdVegAss passes
// "Coltura".
std::vector<LookupFieldSpec> plantProductFields(const QString &cropLabel = QString()) {
  // The third value is the length of a text field. Where it is left out, as for Boolean and
  // Integer fields, size keeps its default of 0.
  return {{"CODICE", F::String, 7},
          {"RICERCA", F::Boolean},
          {"NON_DEFINITO", F::Boolean},
          {"DECO_ENG", F::String, 100},
          {"DECO_ITA", F::String, 100},
          {"NOME_SCIENTIFICO", F::String, 100},
          {"ESEMPI", F::String, 255},
          {"APPLICAZIONI", F::String, 255},
          {"LIVELLO", F::Integer},
          {"ID_PV", F::AutoInc},
          {"ID_PADRE", F::Integer},
          {"ID_PADRE_LMR", F::Integer},
          {"NOME_COLTURA", F::String, 100, cropLabel}};
}

// Shared by Aziende and AziendeReg, which read the same table and differ in the FLAG_DIST filter,
// so a column changed here changes in both.
std::vector<LookupFieldSpec> companyFields() {
  return {{"COD_AZIENDA", F::String, 8}, {"RAGIONE_SOCIALE", F::String, 50},
          {"INDIRIZZO", F::String, 50},  {"CAP", F::String, 8},
          {"CITTA", F::String, 50},      {"TELEFONO", F::String, 30},
          {"FAX", F::String, 30},        {"FLAG_DIST", F::Boolean},
          {"FLAG_TREG", F::Boolean},     {"WEB1", F::String, 255}};
}

// Shared by qLkFertFabb and qLkFertDistr, which read FERT_FABB under different flags; RAG_SOC
// therefore bears the same label in both.
std::vector<LookupFieldSpec> fertMakerFields() {
  return {{"ID_FERT_FABB", F::Integer},
          {"RAG_SOC", F::String, 250, "Fabbricante"},
          {"NREGISTRO", F::String, 50}};
}

// The params list at the end of an entry is written by hand, not derived from the statement, so a
// renamed ":NAME" has to be changed in both places. The statement lines carry no line ends:
// whoever joins them must put a separator between, or "where A_COLTURA = 1" and "order by
// NOME_COLTURA" would run together as "1order".
std::vector<LookupSpec> makeSpecs() {
  // GruppiChimici, qAvvColt and TipiComp take a parameter; of these only GruppiChimici is among
  // the connection lookups. Where a statement joins a second table just to filter, "g.*", "c.*" or
  // "t.*" keeps that table's columns out of the result. The distinct in qAvvColt folds equal pairs
  // of code and name into one row.
  return {
      {"ProdVegeLmr", {"select * from PRODOTTI_VEGETALI", "where A_LMR = 1"}, plantProductFields()},
      {"ProdVegeColt",
       {"select * from PRODOTTI_VEGETALI", "where A_COLTURA = 1", "order by NOME_COLTURA"},
       plantProductFields()},
      {"NormLMR",
       {"select * from NORMATIVA_LMR", "order by ID_NORM_LMR desc"},
       {{"ID_NORM_LMR", F::AutoInc},
        {"DESCRIZIONE", F::String, 50},
        {"NOMEFILE", F::String, 255},
        {"DESC_ESTESA", F::String, 200}}},
      {"Tipologie",
       {"select * from TIPOLOGIE", "order by DECODIFICA"},
       {{"DECODIFICA", F::String, 50, "Tipologia"},
        {"COD_TIPO", F::String, 4},
        {"SIMBOLO", F::String, 1},
        {"VIS_PA", F::Boolean},
        {"VIS_PR", F::Boolean}}},
      {"GruppiChimici",
       {"select", "  g.*", "from", "  GRUPPICHIMICI_PER_TIPOLOGIA gt", "  join GRUPPICHIMICI g on",
        "    g.COD_GRUPPOCHIMICO = gt.COD_GRUPPOCHIMICO", "where", "  gt.COD_TIPO = :COD_TIPO",
        "order by ", "  g.DECODIFICA"},
       {{"COD_GRUPPOCHIMICO", F::String, 4}, {"DECODIFICA", F::String, 50}},
       {"COD_TIPO"}},
      {"GruppiFormulaz",
       {"select * from GRUPPI_FORMULAZIONE", "where VISIBILE = 1"},
       {{"COD_GRUPPO_FRM", F::String, 8}, {"DECODIFICA", F::String, 50, "Formulazione"}}},
      {"Aziende",
       {"select * from AZIENDE", "where FLAG_DIST = 1", "order by RAGIONE_SOCIALE"},
       companyFields()},
      {"AziendeReg", {"select * from AZIENDE", "order by RAGIONE_SOCIALE"}, companyFields()},
      {"Classificazione",
       {"select * from CLASSIFICAZIONE"},
       {{"COD_CLASSIFICAZIONE", F::String, 8},
        {"DECODIFICA", F::String, 50},
        {"SIGLA", F::String, 25}}},
      {"qAutStr",
       {"select * from AUTORIZZAZIONI_STR", "order by DESCRIZIONE"},
       {{"CODICE", F::String, 8}, {"DESCRIZIONE", F::String, 50, "Autorizzazione Str."}}},
      {"qAvversita",
       {"select ", "  COD_AVVERSITA,", "  NOME_ITA", "from ", "  AVVERSITA", "where VISIBILE = 'S'",
        "order by NOME_ITA"},
       {{"COD_AVVERSITA", F::String, 10}, {"NOME_ITA", F::String, 100}}},
      {"qColtureDisc",
       {"select", " c.*", "from", "  COLTURE_DISC c", "  join PRODOTTI_VEGETALI p on",
        "    c.ID_PV = p.ID_PV", "where", "  p.A_COLTURA = 1 and", "  c.COMPLETA = 1",
        "order by DECODIFICA"},
       {{"COD_COLT_DISC", F::String, 10},
        {"DECODIFICA", F::String, 100},
        {"CODICE_PV", F::String, 7},
        {"COMPLETA", F::Boolean},
        {"DIVERSA", F::Boolean},
        {"SERRA", F::Boolean},
        {"ID_PV", F::Integer}}},
      {"qTipiInt",
       {"select * from TIPI_INT"},
       {{"COD_TIPO_INT", F::String, 10}, {"DECODIFICA", F::String, 100}}},
      {"qRegioni",
       {"select * from REGIONI"},
       {{"COD_REGIONE", F::String, 10},
        {"DECODIFICA", F::String, 100},
        {"ATTIVA", F::Boolean},
        {"ANNO", F::Integer},
        {"LINK_PDF", F::String, 255},
        {"SIGLA", F::String, 3},
        {"AGGIORNAMENTO", F::String, 50}}},
      // Opened on demand.
      {"qProdVegAss",
       {"select * from PRODOTTI_VEGETALI", "where A_COLTURA = 1", "and LIVELLO = 4",
        "and subString(DECO_ITA, 1 ,4) <> 'altr'", "order by NOME_COLTURA"},
       plantProductFields(QStringLiteral("Coltura"))},
      {"qAvvColt",
       {"select distinct", "  a.COD_AVV_COLT,", "  a.NOME_ITA", "from", "  AVVERSITA_PER_COLTURA a",
        "  join COLTURE_DISC cd on", "    a.ID_PV = cd.ID_PV", "where",
        "  cd.COD_COLT_DISC = :COD_COLT_DISC"},
       {{"COD_AVV_COLT", F::String, 10}, {"NOME_ITA", F::String, 100}},
       {"COD_COLT_DISC"}},
      {"TipiComp",
       {"select ", "  t.*", "from", "  TIPI_COMP_PER_PA tp", "  join TIPI_COMP t on",
        "    t.COD_TIPO_COMP = tp.COD_TIPO_COMP", "where", "  tp.COD_PA = :COD_PA    "},
       {{"COD_TIPO_COMP", F::String, 8},
        {"DECODIFICA", F::String, 50, "Tipo S.att."},
        {"SIGLA", F::String, 16}},
       {"COD_PA"}},
      {"qLkFertMatp",
       {"select * from FERT_MATP", "where VISIBILE = 1", "order by DESCRIZIONE"},
       {{"ID_FERT_MATP", F::Integer},
        {"MPDBID_OLD", F::Integer},
        {"MPDCID_OLD", F::Integer},
        {"DESCRIZIONE", F::String, 100},
        {"BIO", F::Boolean},
        {"DATA_INS", F::DateTime},
        {"DATA_UPD", F::DateTime},
        {"VISIBILE", F::Boolean}}},
      {"qLkFertFabb",
       {"select * from FERT_FABB", "where FLAG_FABB = 1", "order by RAG_SOC"},
       fertMakerFields()},
      {"qLkFertDistr",
       {"select * from FERT_FABB", "where FLAG_DIST = 1", "order by RAG_SOC"},
       fertMakerFields()},
      {"qLkFertRaggr1",
       {"select * from FERT_TIT_RAGGR1", "where VISIBILE = 1", "order by DESCRIZIONE"},
       {{"ID_FERT_TIT_RAGGR1", F::Integer},
        {"DESCRIZIONE", F::String, 50},
        {"SIGLA", F::String, 25},
        {"ID_FERT_TIT_RAGGR2", F::Integer}}},
      {"Info",
       {"select * from INFORMAZIONI"},
       {{"ID_INFORMAZIONE", F::AutoInc},
        {"DATA", F::DateTime},
        {"NOME_SCHEDA", F::String, 50},
        {"TESTO", F::Memo}}},
  };
}

}  // namespace

const std::vector<LookupSpec> &SharedLookupSpecs() {
  // A static local is initialised once, on the first call, even when several threads arrive
  // together. The vector is const afterwards, so its entries do not move.
  static const std::vector<LookupSpec> specs = makeSpecs();
  return specs;
}

// A linear search with a case-sensitive comparison: "tipologie" does not find "Tipologie" and ends
// in the VekError. If two entries had the same name, the first would be returned. The reference
// points into the static table, so the caller may keep it.
const LookupSpec &SharedLookupSpec(const QString &name) {
  for (const LookupSpec &desc : SharedLookupSpecs())
    if (desc.name == name) return desc;
  throw VekError(QStringLiteral("Lookup sconosciuto: %1").arg(name));
}

// Repeats the names of the first fourteen entries of makeSpecs in the same order. Nothing ties the
// two lists together at compile time: a name without a definition shows up only when
// SharedLookupSpec is asked for it and throws.
const QStringList &ConnectionLookupNames() {
  static const QStringList names = {
      "ProdVegeLmr",    "ProdVegeColt", "NormLMR",    "Tipologie",       "GruppiChimici",
      "GruppiFormulaz", "Aziende",      "AziendeReg", "Classificazione", "qAutStr",
      "qAvversita",     "qColtureDisc", "qTipiInt",   "qRegioni"};
  return names;
}

// Kept apart from the connection names because these lookups are opened at a later step; the same
// exact match with makeSpecs applies.
const QStringList &FertiliserLookupNames() {
  static const QStringList names = {"qLkFertMatp", "qLkFertFabb", "qLkFertDistr", "qLkFertRaggr1"};
  return names;
}

void AddLookupFields(MemTable &table, const LookupSpec &desc) {
  for (const LookupFieldSpec &f : desc.fields) {
    Field *field = table.addField(f.name, f.type, f.size);
    // An empty label is skipped rather than set. In Tipologie, DECODIFICA gets the label
    // "Tipologia", while COD_TIPO keeps what addField gave it.
    if (!f.label.isEmpty()) field->setDisplayLabel(f.label);
  }
}
