// The substance filter as data: control states in, statement texts,
// descriptions, report lines and column flags out.
#include <gtest/gtest.h>

#include "substances/SubstanceFilterComposer.h"

namespace {

const QString kPlainUseColumns = QStringLiteral(
    ",cast('' as varchar(50)) as NOME_COLTURA, cast('' as varchar(50)) as NOME_DERRATA,  "
    "cast('' as varchar(50)) as NOME_CONCIA,  cast('' as varchar(50)) as NOME_ALTRO, cast(0 as "
    "int) as CARENZA, cast(0 as Bit) as CARENZA_DIVERSA, cast(null as datetime) as SCADENZA_IMP, "
    " cast(0 as Bit) as DetAna, cast(0 as float) as LMR, cast('' as char(1)) as TIPO_IMP");

QString treeUseColumns(const QString &text) {
  QString columns;
  for (const char *name : {"NOME_COLTURA", "NOME_DERRATA", "NOME_CONCIA", "NOME_ALTRO"})
    columns += QStringLiteral(",Cast('%1' as varchar(100)) as %2").arg(text, QLatin1String(name));
  return columns +
         QStringLiteral(
             ", i.TIPO_IMP, i.CARENZA, i.CARENZA_DIVERSA, i.SCADENZA_IMP, DetAna = CASE WHEN "
             "LMR.LMR is null THEN LmrR.DET_ANA ELSE LMR.DET_ANA END, Lmr = CASE WHEN LMR.LMR is "
             "null THEN LmrR.LMR ELSE LMR.LMR END");
}

// The base statement of qPa as the page's documents write it, one line a
// row, with its two markers: the use columns and the plant product.
const char *const kBaseStatement = R"(select distinct
pa.CODICE,
pa.DECODIFICA,
pa.REVOCATO,
dbo.GET_TIPI_PA(pa.CODICE) as Tipologia,
dbo.GET_GRUPPICHIMICI_PA(pa.CODICE) as GruppoChimico,
pa.BIOLOGICO,
moa.CODICE as CODICE_MOA,
gm.DESCRIZIONE as DECO_GRUPPO_MOA,
Bio =
CASE
WHEN pa.BIOLOGICO = 1 THEN 'Si'
ELSE ''
END,
RevisioneEu =
CASE
WHEN pa.NO_ISCR_ALLEGATO_I = 1 THEN 2
WHEN pa.ISCR_ALLEGATO_I = 1 THEN 1
ELSE 0
END,
Uso =
CASE
WHEN coalesce(pa.SCORTE, 'False') = 'True' then 1
WHEN (coalesce(pa.REVOCATO, 'False') = 'True') and (coalesce(pa.SCORTE, 'False') = 'False') then 2
ELSE 0
END,
pa.DATA_REVOCA_AUT,
pa.SCADENZA_COMMERCIO,
pa.DATA_ULTIMO_IMP,
pa.SCORTE,
pa.CODICE_UE,
pa.CANDIDATA_SOST,
pa.SCAD_ISCR_ALLEGATO_I,
pa.SOST_BASE,
pa.SOST_BASSO_RISCHIO,
pa.CORROBORANTI
/*CAMPI_PV*/
from
PRINCIPI_ATTIVI pa
left join IMPIEGHI_PA i on
pa.CODICE = i.CODICE_PA and
i.IMPIEGO = 1 and
Coalesce(i.REVOCATO, 0) <> 1
left join PRODOTTI_VEGETALI pv on
pv.ID_PV = i.ID_PV
left join LMR LmrR on
LmrR.CODICE_PA = pa.CODICE and
LmrR.ID_PV = (select ID_PADRE_LMR from PRODOTTI_VEGETALI where ID_PV = /*ID_PV*/)
left join LMR on
LMR.CODICE_PA = pa.CODICE and
LMR.ID_PV = /*ID_PV*/
left join TIPI_PER_PA tp on
tp.COD_PA = pa.CODICE
left join GRUPPICHIMICI_PER_PA gctp on
gctp.COD_PA = pa.CODICE
left join MOA_PER_PRINC_ATT mppa on
mppa.COD_PA = pa.CODICE
left join MOA moa on
mppa.COD_MOA = moa.COD_MOA
left join GRUPPI_MOA gm on
gm.COD_GRUPPO_MOA = moa.COD_GRUPPO_MOA)";

// The base statement with its markers as a run fills them: the first
// "/*CAMPI_PV*/" takes the use columns, every "/*ID_PV*/" the plant product.
QStringList base(const QString &useColumns, int plantProductId) {
  QString text = QString::fromLatin1(kBaseStatement);
  text.replace(text.indexOf(QLatin1String("/*CAMPI_PV*/")), 12, useColumns);
  text.replace(QLatin1String("/*ID_PV*/"), QString::number(plantProductId));
  return text.split(QLatin1Char('\n'));
}

QStringList withConditions(QStringList lines, const QStringList &conditions) {
  lines << QStringLiteral("where SCHEDA = 1");
  for (const QString &c : conditions) lines << QStringLiteral(" and ") + c;
  return lines;
}

UseTreeNode node(int id, const QString &text, int level) {
  return UseTreeNode{true, id, text, level};
}

}  // namespace

TEST(SubstanceFilterComposer, NoFilterListsEverySubstanceWithASheet) {
  const SubstanceFilterResult r = SubstanceFilterComposer().compose(SubstanceFilterState());
  EXPECT_TRUE(r.filter.conditions().isEmpty());
  EXPECT_EQ(r.statement, withConditions(base(kPlainUseColumns, -1), {}));
  EXPECT_EQ(r.filter.reportLines(), QStringList{QStringLiteral("Nessun filtro impostato.")});
  EXPECT_FALSE(r.columns.use);
  EXPECT_FALSE(r.columns.cropInterval);
  EXPECT_EQ(r.plantProductId, -1);
}

TEST(SubstanceFilterComposer, ATreeNodeKeepsTheDeepestUsesAndCarriesTheLimitsOfItsPlant) {
  SubstanceFilterState s;
  s.cbFiltroProdVegePa = true;
  s.TvPa = node(107, "Melo", 4);
  s.cbTipologiaPa = {QStringLiteral("0003"), QStringLiteral("Fungicida")};
  s.gg1_Pa = QStringLiteral("7");
  s.gg2_Pa = QStringLiteral("21");
  const SubstanceFilterResult r = SubstanceFilterComposer().compose(s);

  const QString use = QStringLiteral("PV.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(107))");
  const QStringList conditions{QStringLiteral("tp.COD_TIPO = '0003'"), use,
                               QStringLiteral("i.COD_TIPO = '0003'"),
                               QStringLiteral("i.CARENZA >= 7"), QStringLiteral("i.CARENZA <= 21")};
  QStringList expected = withConditions(base(treeUseColumns("Melo"), 107), conditions);
  expected << QStringLiteral("and coalesce(pv.livello, 0) = (select MAX(coalesce(pv2.livello, 0))")
           << QStringLiteral(
                  "from IMPIEGHI_PA i2 join PRODOTTI_VEGETALI pv2 on i2.ID_PV = pv2.ID_PV")
           << QStringLiteral(
                  "where i2.IMPIEGO = 1 and pa.CODICE = i2.CODICE_PA and i2.TIPO_IMP = i.TIPO_IMP "
                  "and")
           << QStringLiteral("i2.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(107)))");
  EXPECT_EQ(r.statement, expected);
  EXPECT_EQ(r.filter.descriptions(),
            (QStringList{QStringLiteral("Fungicida"), QStringLiteral("Melo"),
                         QStringLiteral("Intervallo di sicurezza da 7 a 21 giorni")}));
  EXPECT_EQ(r.filter.reportLines(),
            (QStringList{QStringLiteral("Tipologia: Fungicida"), QStringLiteral("Impiego: Melo"),
                         QStringLiteral("Intervallo di Sicurezza: da 7 a 21 giorni.")}));
  EXPECT_TRUE(r.columns.use);
  EXPECT_TRUE(r.columns.cropInterval);
  // The limits joins read the node twice.
  EXPECT_TRUE(r.statement.contains(QStringLiteral("LMR.ID_PV = 107")));
  EXPECT_TRUE(r.statement.contains(QStringLiteral(
      "LmrR.ID_PV = (select ID_PADRE_LMR from PRODOTTI_VEGETALI where ID_PV = 107)")));
}

TEST(SubstanceFilterComposer, ConditionsInOrderWithTheirDescriptionsAndReportLines) {
  struct Case {
    const char *name;
    std::function<void(SubstanceFilterState &)> set;
    QStringList conditions, descriptions, reportLines;
  };
  const Case cases[] = {
      {"name",
       [](SubstanceFilterState &s) {
         s.cbNomePa = {"SA0001", "Rame idrossido"};
       },
       {"pa.CODICE = 'SA0001'"},
       {"Rame idrossido"},
       {"Sostanza Attiva: Rame idrossido"}},
      {"chemical group",
       [](SubstanceFilterState &s) {
         s.cbGruppiChimiciPa = {"G01", "Inorganici"};
       },
       {"gctp.COD_GRUPPOCHIMICO = 'G01'"},
       {"Inorganici"},
       {"Gruppo Chimico: Inorganici"}},
      {"pending substances of a product",
       [](SubstanceFilterState &s) {
         s.pendingCondition = {"( pa.CODICE = 'A'", "or pa.CODICE = 'B'", ")"};
         s.pendingDescription = {"Rame", " / Zolfo"};
       },
       {"( pa.CODICE = 'A'\nor pa.CODICE = 'B'\n)"},
       {"Rame / Zolfo"},
       {"Nessun filtro impostato."}},
      {"approved, organic, basic substance",
       [](SubstanceFilterState &s) {
         s.cbPaIscrAllegatoI = true;
         s.cbPaBio = true;
         s.cbSostBasePA = true;
       },
       {"pa.ISCR_ALLEGATO_I = 1", "pa.BIOLOGICO = 1", "pa.SOST_BASE = 1"},
       {"Approvata", "Ammessa in agricoltura Biologica (BIO)", "Sostanza di base (SB)"},
       {"Iscritta in allegato I", "Ammessa in agricoltura Biologica (BIO)",
        "Sostanza di base (SB)"}},
      {"not approved, biostimulant (no report line), candidate",
       [](SubstanceFilterState &s) {
         s.cbPaNoIscrAllegatoI = true;
         s.cbCRBPA = true;
         s.cbCsPa = true;
       },
       {"pa.NO_ISCR_ALLEGATO_I = 1", "pa.CORROBORANTI = 1", "pa.CANDIDATA_SOST = 1"},
       {"Non approvata", "Corroboranti (CRB)", "Candidata alla sostituzione (CS)"},
       {"Non iscritta in allegato I", "Candidata alla sostituzione (CS)"}},
      {"revoked substances in mode 0",
       [](SubstanceFilterState &s) { s.cbPaRevocata = true; },
       {"pa.REVOCATO = 1"},
       {"Revocata o non autorizzata in Italia"},
       {"Revocata o non autorizzata in Italia"}},
      {"modes 1 and 2 exclude revoked substances, the box left checked counts no more",
       [](SubstanceFilterState &s) {
         s.tipoConsulta = 2;
         s.cbPaRevocata = true;
       },
       {"Coalesce(pa.REVOCATO, 0) = 0"},
       {},
       {"Nessun filtro impostato."}},
      {"expiries with dates",
       [](SubstanceFilterState &s) {
         s.cbPaScad = true;
         s.cbPaTipoScad = 1;
         s.edPaDataScad1 = QDate(2024, 1, 1);
         s.edPaDataScad2 = QDate(2024, 6, 30);
       },
       {"pa.SCADENZA_COMMERCIO >= '01-01-2024'", "pa.SCADENZA_COMMERCIO <= '30-06-2024'"},
       {"Scadenza commercio: dal 01/01/2024 al 30/06/2024"},
       {"Scadenza commercio: dal 01/01/2024 al 30/06/2024"}},
      {"expiries with a start date only",
       [](SubstanceFilterState &s) {
         s.cbPaScad = true;
         s.edPaDataScad1 = QDate(2024, 1, 1);
       },
       {"pa.DATA_REVOCA_AUT >= '01-01-2024'"},
       {"Revoca autorizzazioni: dal 01/01/2024"},
       {"Revoca autorizzazioni: dal 01/01/2024"}},
      {"an upper day bound without a lower one starts at 0, the tree off",
       [](SubstanceFilterState &s) { s.gg2_Pa = "30"; },
       {"i.CARENZA >= 0", "i.CARENZA <= 30"},
       {"Intervallo di sicurezza da 0 a 30 giorni"},
       {"Intervallo di Sicurezza: da 0 a 30 giorni."}},
  };
  for (const Case &c : cases) {
    SubstanceFilterState s;
    c.set(s);
    const SubstanceFilterResult r = SubstanceFilterComposer().compose(s);
    EXPECT_EQ(r.filter.conditions(), c.conditions) << c.name;
    EXPECT_EQ(r.filter.descriptions(), c.descriptions) << c.name;
    EXPECT_EQ(r.filter.reportLines(), c.reportLines) << c.name;
    EXPECT_EQ(r.statement, withConditions(base(kPlainUseColumns, -1), c.conditions)) << c.name;
  }
}

TEST(SubstanceFilterComposer, TheTreeWithoutANodeOfAPlantProductAddsNoUseCondition) {
  SubstanceFilterState s;
  s.cbFiltroProdVegePa = true;
  s.TvPa = node(0, "Tutti", 1);
  const SubstanceFilterResult r = SubstanceFilterComposer().compose(s);
  EXPECT_TRUE(r.filter.conditions().isEmpty());
  EXPECT_EQ(r.filter.descriptions(), QStringList{QStringLiteral("Tutti")});
  EXPECT_TRUE(r.useCondition.isEmpty());
  EXPECT_FALSE(r.columns.cropInterval);
  EXPECT_EQ(r.statement, withConditions(base(treeUseColumns("Tutti"), 0), {}));
}

TEST(SubstanceFilterComposer, ValuesAreQuotedAndDaysMustBeNumbers) {
  SubstanceFilterState s;
  s.cbTipologiaPa = {QStringLiteral("0' or 1=1 --"), QStringLiteral("x")};
  EXPECT_EQ(SubstanceFilterComposer().compose(s).filter.conditions(),
            QStringList{QStringLiteral("tp.COD_TIPO = '0'' or 1=1 --'")});
  SubstanceFilterState days;
  days.gg2_Pa = QStringLiteral("30 or 1=1");
  EXPECT_THROW(SubstanceFilterComposer().compose(days), VekError);
}

TEST(SubstanceFilterComposer, InvertedRangesAndExpiriesWithoutDatesAreRefused) {
  const struct {
    const char *name;
    void (*set)(SubstanceFilterState &);
    const char *message;  // empty: accepted
  } cases[] = {
      {"days inverted",
       [](SubstanceFilterState &s) {
         s.gg1_Pa = QStringLiteral("10");
         s.gg2_Pa = QStringLiteral("5");
       },
       "L'intervallo è invertito."},
      {"days equal",
       [](SubstanceFilterState &s) {
         s.gg1_Pa = QStringLiteral("7");
         s.gg2_Pa = QStringLiteral(" 7 ");
       },
       ""},
      {"expiry dates inverted",
       [](SubstanceFilterState &s) {
         s.cbPaScad = true;
         s.edPaDataScad1 = QDate(2024, 6, 30);
         s.edPaDataScad2 = QDate(2024, 1, 1);
       },
       "L'intervallo è invertito."},
      {"expiry without dates",
       [](SubstanceFilterState &s) {
         s.cbPaScad = true;
         s.cbPaTipoScad = 2;
       },
       "Indicare almeno una data per \"Scadenza utilizzo\"."},
  };
  for (const auto &c : cases) {
    SubstanceFilterState s;
    c.set(s);
    QString message;
    try {
      SubstanceFilterComposer().compose(s);
    } catch (const VekError &e) {
      message = e.message();
    }
    EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.name;
  }
}
