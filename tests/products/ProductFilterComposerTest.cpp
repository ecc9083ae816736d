// The product filter as data: control states in, statement texts,
// descriptions, report lines and column states out.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <functional>

#include "Common/TextCodec.h"
#include "Common/VEKUtils.h"
#include "QtPrinters.h"
#include "data/SqlConditions.h"
#include "products/ProductFilterComposer.h"
#include "products/ProductQueries.h"

namespace {

// Returns the space, the 94 printable ASCII characters from '!' to '~' and seven accented or
// special ones, 102 in all, in shuffled order. The fixed seed 11 gives the same order on each run,
// so a failure can be repeated.
QString testAlphabet() {
  QString chars(QLatin1Char(' '));
  // The loop stops when c reaches 127, which still fits a signed char, so the counter does not
  // overflow.
  for (char c = '!'; c <= '~'; ++c) chars += QLatin1Char(c);
  chars += QString::fromUtf8("àèéìòù°");
  QRandomGenerator rng(11);
  // Fisher-Yates shuffle from the end: with 102 characters i runs from 101 down to 1, and
  // bounded(i + 1) picks from 0 to i, so a character may also stay where it is. No character is
  // lost or doubled.
  for (int i = chars.size() - 1; i > 0; --i) std::swap(chars[i], chars[int(rng.bounded(i + 1))]);
  return chars;
}

// Holds the composer under test and the helpers that build its input. GoogleTest creates a new
// fixture object for each test, so neither the composer nor a state carries over from one test to
// the next.
class ProductFilterComposerTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The alphabet has to be set by then because the
  // product name test compares a condition with EncodeText output.
  static void SetUpTestSuite() { SetCodecAlphabet(testAlphabet()); }

  // Starting point of the cases: default controls and a fixed day. The day ends up in the dose
  // expiry condition as '20/05/2024', so reading the clock here would make the expected texts
  // change from day to day.
  ProductFilterState state() const {
    ProductFilterState s;
    s.today = QDate(2024, 5, 20);
    return s;
  }
  // Builds a tree node. The id goes into GET_LISTA_PV_PADRE, the text into the name columns and
  // descriptions, and the level takes part in choosing the visible columns.
  static UseTreeNode node(int id, const QString &text, int level) {
    return UseTreeNode{true, id, text, level};
  }
  ProductFilterResult compose(const ProductFilterState &s) const { return composer_.compose(s); }

  ProductFilterComposer composer_;
};

// Placeholder columns for a statement without a use filter: they keep the names and types of the
// real columns, so the result has the same shape either way. The text starts with a comma because
// it continues a select list, and its double blanks count, since the comparison is exact.
const QString kPlainUseColumns = QStringLiteral(
    ",cast('' as varchar(50)) as NOME_COLTURA, cast('' as varchar(50)) as NOME_DERRATA,  "
    "cast('' as varchar(50)) as NOME_CONCIA, cast('' as varchar(50)) as NOME_ALTRO,  cast(0 as "
    "float) as LMR, cast(0 as int) as CARENZA, cast(0 as int) as CARENZA_P, cast(0 as Bit) as "
    "CARENZA_DIVERSA,  cast(null as dateTime) as SCADENZA_IMP");
const QString kNoAdversityPlainColumns = QStringLiteral(
    ", cast('' as varchar(10)) as COD_AVVERSITA, cast('' as varchar(100)) as NOME_ITA, cast('' "
    "as varchar(100)) as NOME_SCI, cast('' as char(1)) as TIPO_IMP");

// Rebuilds the head of the expected statement by putting the given columns in place of the marker
// line. The marker must be a whole line of the base statement: indexOf compares complete entries
// and returns -1 when none matches, which is no valid index.
QStringList baseWithUseColumns(const QString &useColumns) {
  QStringList lines = ProductListBaseStatement();
  lines[lines.indexOf(kUseColumnsMarker)] = useColumns;
  return lines;
}

// Joins expected when a tree node is set without an adversity. The revocation test is part of the
// ON clause, and pv comes second because its own condition reads i.ID_PV.
const QStringList kUseJoin{QStringLiteral("left join IMPIEGHI_PR i on"),
                           QStringLiteral("  pr.COD_PRODOTTO = i.COD_PRODOTTO and"),
                           QStringLiteral("  i.IMPIEGO = 1 and"),
                           QStringLiteral("  Coalesce(i.REVOCATO, 0) <> 1"),
                           QStringLiteral("left join PRODOTTI_VEGETALI pv on"),
                           QStringLiteral("   pv.ID_PV = i.ID_PV")};

// Joins expected as soon as an adversity is set. The doses come first because the use join
// compares i.TIPO_IMP with d.TIPO_IMP, and the node id limits the uses to that branch inside the
// ON clause. No pv is joined here, unlike in kUseJoin.
QStringList adversityJoin(int nodeId) {
  return {
      QStringLiteral("left join DOSI d on"),
      QStringLiteral("  d.COD_PRODOTTO = pr.COD_PRODOTTO"),
      QStringLiteral("  left join AVVERSITA av on"),
      QStringLiteral("    av.COD_AVVERSITA = d.COD_AVVERSITA"),
      QStringLiteral("left join IMPIEGHI_PR i on"),
      QStringLiteral("  pr.COD_PRODOTTO = i.COD_PRODOTTO and"),
      QStringLiteral("  i.IMPIEGO = 1 and"),
      QStringLiteral("  i.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(%1)) and").arg(nodeId),
      QStringLiteral("  i.TIPO_IMP = d.TIPO_IMP")};
}

// A dose matches if it carries the chosen code itself or the code of a member listed under it in
// AVVERSITA_PER_AVVERSITA. The revocation test stands here because adversityJoin has none;
// Coalesce turns a null REVOCATO into 0, so such uses are kept.
const QString kAdversityCondition = QStringLiteral(
    "Coalesce(i.REVOCATO, 0) <> 1 and (d.COD_AVVERSITA = 'PERONO' or d.COD_AVVERSITA in (select "
    "aa.COD_AVV_DETT from AVVERSITA avv    left join AVVERSITA_PER_AVVERSITA aa on "
    "avv.COD_AVVERSITA = aa.COD_AVV_PADRE    where avv.COD_AVVERSITA = 'PERONO'))");
// A dose without an expiry counts as valid, and one that expires on the day itself does not, since
// the comparison is strict. The date is the one set by state().
const QString kDoseNotExpired =
    QStringLiteral("((coalesce(d.SCADENZA_DOSI, '') = '') or (d.SCADENZA_DOSI > '20/05/2024'))");

}  // namespace

// With no filter the statement must stay empty, so the caller can tell "nothing asked" from a
// query to run. The column states are still filled in and have to be right.
TEST_F(ProductFilterComposerTest, NoFilterGivesNoStatementButHidesTheIntervalColumns) {
  ProductFilterState s = state();
  s.tipoConsulta = 2;           // page-wide conditions are no filter
  s.TvPr = node(5, "Vite", 4);  // nor is a tree node while the tree is off
  const ProductFilterResult r = compose(s);
  EXPECT_FALSE(r.hasFilter());
  EXPECT_TRUE(r.statement.isEmpty());
  EXPECT_FALSE(r.columns.cropInterval);
  EXPECT_FALSE(r.columns.use);
}

// Covers the tree filter alone, checking the statement from first to last line. The list
// comparison is by entry, so a changed line break or blank in the composer fails here even if the
// SQL means the same.
TEST_F(ProductFilterComposerTest, TreeNodeWithoutAdversityComposesTheWholeStatement) {
  ProductFilterState s = state();
  s.cbFiltroProdVegePr = true;
  s.TvPr = node(5, "Vite da vino", 4);
  const ProductFilterResult r = compose(s);
  ASSERT_TRUE(r.hasFilter());

  // The node's text fills all four name columns, while the intervals, the use expiry and TIPO_IMP
  // are read from the joined use i. The adversity columns stay empty casts because no dose is
  // joined.
  const QString useColumns = QStringLiteral(
      ",Cast('Vite da vino' as varchar(100)) as NOME_COLTURA,Cast('Vite da vino' as "
      "varchar(100)) as NOME_DERRATA,Cast('Vite da vino' as varchar(100)) as "
      "NOME_CONCIA,Cast('Vite da vino' as varchar(100)) as NOME_ALTRO,i.CARENZA, i.CARENZA_P, "
      "i.CARENZA_DIVERSA, i.SCADENZA_IMP, cast('' as varchar(10)) as COD_AVVERSITA, cast('' as "
      "varchar(100)) as NOME_ITA, cast('' as varchar(100)) as NOME_SCI, i.TIPO_IMP");
  QStringList expected = baseWithUseColumns(useColumns);
  expected << kUseJoin;
  // "where 1 = 1" lets each condition start with "and", whether or not another precedes it. The
  // MAX(livello) subquery then keeps the uses at the deepest level the product has inside the
  // branch, worked out separately for each TIPO_IMP.
  expected << QStringLiteral("where 1 = 1")
           << QStringLiteral(" and PV.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(5))")
           << QStringLiteral("and coalesce(pv.livello, 0) = (select MAX(coalesce(pv2.livello, 0))")
           << QStringLiteral(
                  "from IMPIEGHI_PR i2 join PRODOTTI_VEGETALI pv2 on i2.ID_PV = pv2.ID_PV")
           << QStringLiteral(
                  "where i2.IMPIEGO = 1 and pr.COD_PRODOTTO = i2.COD_PRODOTTO and i2.TIPO_IMP = "
                  "i.TIPO_IMP and")
           << QStringLiteral("i2.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(5)))");
  EXPECT_EQ(r.statement, expected);
  EXPECT_EQ(r.statusText(), QStringLiteral("Filtro applicato: Vite da vino"));
  EXPECT_EQ(r.filter.reportLines(), QStringList{QStringLiteral("Impiego: Vite da vino")});
  // A crop (level 4) shows the interval columns; the tree shows the use.
  EXPECT_TRUE(r.columns.cropInterval);
  EXPECT_TRUE(r.columns.use);
  EXPECT_FALSE(r.columns.adversity);
}

// Combines tree, product type, greenhouse control and adversity, so that the order of the
// conditions is fixed as well as their texts.
TEST_F(ProductFilterComposerTest, TreeNodeWithAdversityFiltersThroughTheDoses) {
  ProductFilterState s = state();
  s.cbFiltroProdVegePr = true;
  s.TvPr = node(7, "Pomodoro", 4);
  s.cbTipologiaPr = {QStringLiteral("0003"), QStringLiteral("Fungicida")};
  s.cbEscludiSerraPr = true;
  // The trailing blank is deliberate: the expected condition holds 'PERONO' without it. The blanks
  // around the adversity's name must likewise be gone from the description.
  s.selectedAdversityCode = QStringLiteral("PERONO ");
  s.edAvversita = QStringLiteral(" Peronospora ");
  const ProductFilterResult r = compose(s);

  // The branch is tested on d.ID_PV here, where the previous test uses PV.ID_PV, because
  // adversityJoin brings in the doses but no pv. The product type gives two conditions, one on tp
  // and one on the joined use. Coalesce keeps uses whose CARENZA_P is null.
  const QStringList conditions{
      QStringLiteral("tp.COD_TIPO = '0003'"),
      QStringLiteral("d.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(7))"),
      QStringLiteral("i.COD_TIPO = '0003'"),
      QStringLiteral("Coalesce(i.CARENZA_P, 0) <> 999"),
      kAdversityCondition,
      kDoseNotExpired};
  EXPECT_EQ(r.filter.conditions(), conditions);
  // Six conditions give four descriptions: the second type condition and the dose expiry add no
  // words of their own for the user.
  EXPECT_EQ(r.filter.descriptions(),
            (QStringList{QStringLiteral("Fungicida"), QStringLiteral("Pomodoro"),
                         QStringLiteral("in serra"), QStringLiteral("Avversità Peronospora")}));
  EXPECT_TRUE(r.useColumns.endsWith(
      QStringLiteral(", d.COD_AVVERSITA, av.NOME_ITA, av.NOME_SCI, d.TIPO_IMP")));
  // The expected statement takes r.useColumns as composed, so this part checks where the columns
  // are placed. Their ending is checked just above.
  QStringList expected = baseWithUseColumns(r.useColumns);
  expected << adversityJoin(7) << QStringLiteral("where 1 = 1");
  // Each condition becomes one statement line with " and " in front, in the order of the filter's
  // own list.
  for (const QString &c : conditions) expected << QStringLiteral(" and ") + c;
  EXPECT_EQ(r.statement, expected);  // no most-specific-level clause with an adversity
  EXPECT_TRUE(r.columns.adversity);
}

// With the tree switched off the node gives no condition and no name, yet its id 12 still goes
// into the use join. An adversity therefore depends on the current node even when the tree looks
// inactive.
TEST_F(ProductFilterComposerTest, AdversityWithTheTreeOffStillJoinsOnTheCurrentNode) {
  ProductFilterState s = state();
  s.TvPr = node(12, "Melo", 4);
  s.selectedAdversityCode = QStringLiteral("PERONO");
  s.edAvversita = QStringLiteral("Peronospora");
  const ProductFilterResult r = compose(s);
  EXPECT_EQ(r.filter.conditions(), (QStringList{kAdversityCondition, kDoseNotExpired}));
  // The adversity columns are real because the doses are joined, but TIPO_IMP remains an empty
  // cast, unlike d.TIPO_IMP in the test with the tree on.
  EXPECT_EQ(r.useColumns, kPlainUseColumns +
                              QStringLiteral(", d.COD_AVVERSITA, av.NOME_ITA, av.NOME_SCI, cast('' "
                                             "as char(1)) as TIPO_IMP"));
  QStringList expected = baseWithUseColumns(r.useColumns);
  expected << adversityJoin(12) << QStringLiteral("where 1 = 1")
           << QStringLiteral(" and ") + kAdversityCondition
           << QStringLiteral(" and ") + kDoseNotExpired;
  EXPECT_EQ(r.statement, expected);
  // The report line has a colon after the heading, while the description of the same filter in the
  // previous test has none. The two texts are separate and cannot replace each other.
  EXPECT_EQ(r.filter.reportLines(), QStringList{QStringLiteral("Avversità: Peronospora")});
}

// Runs the three substance choices, the composition type and the mixture choice through one table
// of cases.
TEST_F(ProductFilterComposerTest, Substances) {
  const ComboChoice rame{QStringLiteral("RAME"), QStringLiteral("Rame")};
  const ComboChoice zolfo{QStringLiteral("ZOLFO"), QStringLiteral("Zolfo")};
  // %1 takes the substance code and %2 an optional further condition on the composition type, or
  // an empty text when no type is chosen.
  const QString exists = QStringLiteral(
      "exists (select * from COMPOSIZIONE where COMPOSIZIONE.COD_PR = pr.COD_PRODOTTO and "
      "COMPOSIZIONE.COD_PA = '%1'%2)");
  // Counts the substances of a product. The cases append the comparison: "= 2" for exactly the two
  // chosen ones, "> 1" for a mixture. The blank at the end belongs to the expected text.
  const QString count = QStringLiteral(
      "(select count(*) from COMPOSIZIONE where COMPOSIZIONE.COD_PR = pr.COD_PRODOTTO) ");
  // One row of the table: the inputs first, then what the composer must return. An empty
  // reportLine means that the report lines are not compared for that row.
  struct Case {
    const char *name;
    ComboChoice sa1, sa2, sa3, type;
    SubstanceMix mix;
    QStringList conditions, descriptions;
    bool grouped;
    QString reportLine;
  };
  // The second row leaves S.a. 2 empty and sets S.a. 3, so the gap must neither stop the composer
  // nor be counted: two substances still give "= 2". The first row shows that "tutti" is described
  // to the user although it adds no condition.
  const Case cases[] = {
      {"one with a type",
       rame,
       {},
       {},
       {QStringLiteral("0002"), QStringLiteral("Idrossido")},
       SubstanceMix::Tutti,
       {exists.arg("RAME", " and COMPOSIZIONE.COD_TIPO_COMP = '0002'")},
       {QStringLiteral("Rame Idrossido"), QStringLiteral("tutti")},
       false,
       QStringLiteral("Sostanza Attiva: Rame Idrossido")},
      {"two alone",
       rame,
       {},
       zolfo,
       {},
       SubstanceMix::DaSolo,
       {exists.arg("RAME", ""), exists.arg("ZOLFO", ""), count + QStringLiteral("= 2")},
       {QStringLiteral("Rame"), QStringLiteral("Zolfo"), QStringLiteral("da solo/i")},
       false,
       QStringLiteral("Sostanza Attiva: Rame + Zolfo")},
      {"one in a mixture",
       rame,
       {},
       {},
       {},
       SubstanceMix::InMiscela,
       {exists.arg("RAME", ""), count + QStringLiteral("> 1")},
       {QStringLiteral("Rame"), QStringLiteral("in miscela")},
       true,
       QStringLiteral("Sostanza Attiva: Rame")},
      {"S.a. 2 without S.a. 1 adds nothing",
       {},
       zolfo,
       {},
       {},
       SubstanceMix::DaSolo,
       {},
       {},
       false,
       {}},
  };
  for (const Case &c : cases) {
    // Each case starts from a new state, so a substance or mixture choice of the row before cannot
    // leak into the next.
    ProductFilterState s = state();
    s.cbPrincAtt_Pr = c.sa1;
    s.cbPrincAtt_Pr2 = c.sa2;
    s.cbPrincAtt_Pr3 = c.sa3;
    s.cbTipoComp = c.type;
    s.saMix = c.mix;
    const ProductFilterResult r = compose(s);
    // The case name is added to the failure message because the line number is the same for every
    // row of the table.
    EXPECT_EQ(r.filter.conditions(), c.conditions) << c.name;
    EXPECT_EQ(r.filter.descriptions(), c.descriptions) << c.name;
    EXPECT_EQ(r.groupByMixture, c.grouped) << c.name;
    if (!c.reportLine.isEmpty()) {
      EXPECT_EQ(r.filter.reportLines(), QStringList{c.reportLine}) << c.name;
    }
  }
}

// The same input is written in several ways: the number is padded to five digits in the condition
// but described as typed, and dates have hyphens in SQL and slashes in the texts.
TEST_F(ProductFilterComposerTest, RegistrationNumberAndDates) {
  ProductFilterState s = state();
  s.edRegPr = QStringLiteral("123");
  s.edDataReg1 = QDate(2020, 3, 5);
  s.edDataReg2 = QDate(2020, 12, 31);
  const ProductFilterResult r = compose(s);
  EXPECT_EQ(r.filter.conditions(), (QStringList{QStringLiteral("pr.NUM_REG = '00123'"),
                                                QStringLiteral("pr.DATA_REG >= '05-03-2020'"),
                                                QStringLiteral("pr.DATA_REG <= '31-12-2020'")}));
  EXPECT_EQ(r.filter.descriptions(),
            (QStringList{QStringLiteral("Reg. N. 123"),
                         QStringLiteral("Data Reg. dal 05/03/2020 al 31/12/2020")}));
  // The two dates give one description but two report lines, and the registration number gives no
  // report line.
  EXPECT_EQ(r.filter.reportLines(), (QStringList{QStringLiteral("Data da 05/03/2020"),
                                                 QStringLiteral("Data fino a 31/12/2020")}));

  // With the start date missing, its place in the description stays empty, which leaves two blanks
  // between "dal" and "al". Trimming the text would break this expectation.
  ProductFilterState onlyTo = state();
  onlyTo.edDataReg2 = QDate(2020, 12, 31);
  EXPECT_EQ(compose(onlyTo).filter.descriptions(),
            QStringList{QStringLiteral("Data Reg. dal  al 31/12/2020")});
}

// The expiry kind selects the column to compare: 2 stands for SCADENZA_UTILIZZO. Both bounds are
// inclusive, and the checkbox has to be set as well as the dates.
TEST_F(ProductFilterComposerTest, ProductExpiries) {
  ProductFilterState dated = state();
  dated.cbPrScad = true;
  dated.cbPrTipoScad = 2;
  dated.edPrDataScad1 = QDate(2021, 1, 1);
  dated.edPrDataScad2 = QDate(2021, 6, 30);
  const ProductFilterResult r = compose(dated);
  EXPECT_EQ(r.filter.conditions(),
            (QStringList{QStringLiteral("pr.SCADENZA_UTILIZZO >= '01-01-2021'"),
                         QStringLiteral("pr.SCADENZA_UTILIZZO <= '30-06-2021'")}));
  EXPECT_EQ(r.filter.descriptions(),
            QStringList{QStringLiteral("Scadenza utilizzo dal 01/01/2021 al 30/06/2021")});
}

// A range that selects nothing, or an expiry ticked without a date, is
// refused with its reason rather than run as an empty list.
TEST_F(ProductFilterComposerTest, InvertedRangesAndExpiriesWithoutDatesAreRefused) {
  // The setters below capture these two dates by reference, so they must live until the loop has
  // run.
  const QDate early(2021, 1, 1), late(2021, 6, 30);
  // Each row changes a fresh state through its setter and names the message expected. Equal dates
  // are accepted because both bounds are inclusive and a range of one day can select something.
  const struct {
    const char *name;
    std::function<void(ProductFilterState &)> set;
    QString message;  // empty: accepted
  } cases[] = {
      {"registration dates inverted",
       [&](ProductFilterState &s) { s.edDataReg1 = late, s.edDataReg2 = early; },
       InvertedRangeMessage()},
      {"registration dates equal",
       [&](ProductFilterState &s) { s.edDataReg1 = s.edDataReg2 = early; }, QString()},
      {"expiry dates inverted",
       [&](ProductFilterState &s) {
         s.cbPrScad = true;
         s.edPrDataScad1 = late, s.edPrDataScad2 = early;
       },
       InvertedRangeMessage()},
      {"expiry without dates", [](ProductFilterState &s) { s.cbPrScad = true; },
       QStringLiteral("Indicare almeno una data per \"Revoca autorizzazioni\".")},
      {"expiry of the second kind without dates",
       [](ProductFilterState &s) {
         // Kind 1 must be named "Scadenza commercio" in the message, while the row before, which
         // leaves the kind at its default, gets "Revoca autorizzazioni".
         s.cbPrScad = true;
         s.cbPrTipoScad = 1;
       },
       QStringLiteral("Indicare almeno una data per \"Scadenza commercio\".")},
      {"expiry with one date",
       [&](ProductFilterState &s) { s.cbPrScad = true, s.edPrDataScad2 = late; }, QString()},
      {"crop-use expiry inverted",
       [&](ProductFilterState &s) {
         // This range has its own checkbox, crop and pair of dates, separate from the product
         // expiry, and must be refused in the same way.
         s.cbPrScadImp = true;
         s.cbPrScadImpColtura = {QStringLiteral("3"), QStringLiteral("Melo")};
         s.edPrDataScadImpColt1 = late, s.edPrDataScadImpColt2 = early;
       },
       InvertedRangeMessage()},
  };
  for (const auto &c : cases) {
    ProductFilterState s = state();
    c.set(s);
    // Stays empty when compose does not throw, so the single comparison at the end covers accepted
    // and refused rows alike.
    QString message;
    try {
      // The result is dropped because only the refusal matters here. An exception of a type
      // unrelated to VekError is not caught and fails the test.
      compose(s);
    } catch (const VekError &e) {
      message = e.message();
    }
    EXPECT_EQ(message, c.message) << c.name;
  }
}

// The crop's code 42 serves as the node id of the branch, so uses on crops below it are included.
// The tree itself stays off.
TEST_F(ProductFilterComposerTest, CropUseExpiriesAddTheUseExpiryColumn) {
  ProductFilterState s = state();
  s.cbPrScadImp = true;
  s.cbPrScadImpColtura = {QStringLiteral("42"), QStringLiteral("Melo")};
  s.edPrDataScadImpColt1 = QDate(2019, 2, 1);
  const ProductFilterResult r = compose(s);
  EXPECT_EQ(
      r.filter.conditions(),
      (QStringList{QStringLiteral("i.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(42))"),
                   QStringLiteral("i.SCADENZA_IMP >= '01-02-2019'")}));
  EXPECT_EQ(r.filter.descriptions(),
            QStringList{QStringLiteral("Scadenza Impiego Melo dal 01/02/2019")});
  // The report line starts with a blank and does not name the crop, although the description does.
  EXPECT_EQ(r.filter.reportLines(), QStringList{QStringLiteral(" dal 01/02/2019")});
  // Just the last placeholder is replaced: the null cast for SCADENZA_IMP becomes the real column,
  // and the two blanks in front of it stay as in kPlainUseColumns.
  EXPECT_TRUE(r.useColumns.contains(QStringLiteral("CARENZA_DIVERSA,  i.SCADENZA_IMP")));
  EXPECT_TRUE(r.columns.useExpiry);
}

TEST_F(ProductFilterComposerTest, ClpListsAndMechanismsOfAction) {
  // Ends with two brackets open, the code list and the sub-select. The users of this text close
  // them: ")))" also closes the group around one PA column, and the final "))))" the group around
  // all six.
  const QString moaSub = QStringLiteral(
      "in (select mxp.COD_PA from MOA mo left join MOA_PER_PRINC_ATT  mxp on mxp.COD_MOA = "
      "mo.COD_MOA where mo.CODICE in ('3','11'");
  ProductFilterState s = state();
  // Lists arrive already quoted and separated by commas, and reach the conditions in the same
  // form.
  s.edPittInc = QStringLiteral("'GHS02','GHS07'");
  s.edPittEsc = QStringLiteral("'GHS09'");
  s.cbAvvertPrInc = {QStringLiteral("A"), QStringLiteral("Attenzione")};
  s.edFrasiHEsc = QStringLiteral("'H410'");
  s.edMoAInc = QStringLiteral("'3','11'");
  s.edMoAEsc = QStringLiteral("'1'");
  const ProductFilterResult r = compose(s);
  // The order is the composer's and not that of the assignments above: the warning comes before
  // the pictograms although it is set after them. Including a mechanism tests PA1 to PA6 one by
  // one, joined by "or". Excluding uses one "not exists" over the six columns, in which a null
  // column matches nothing and so does not drop the product.
  const QStringList expected{
      QStringLiteral("pr.COD_AVVERTENZA_CLP in ('A')"),
      QStringLiteral("pr.COD_PRODOTTO in (select COD_PRODOTTO from PITTOGRAMMI_PER_PRODOTTO where "
                     "COD_PITTOGRAMMA in ('GHS02','GHS07'))"),
      QStringLiteral("pr.COD_PRODOTTO not in (select COD_PRODOTTO from PITTOGRAMMI_PER_PRODOTTO "
                     "where COD_PITTOGRAMMA in ('GHS09'))"),
      QStringLiteral("pr.COD_PRODOTTO not in (select fxp.COD_PRODOTTO from FRASI_H_PER_PRODOTTO "
                     "fxp join FRASI_H f on fxp.COD_FRASE = f.CODICE where f.COD_FRASE_H in "
                     "('H410'))"),
      QStringLiteral("((pr.PA1 ") + moaSub + QStringLiteral(")))or (pr.PA2 ") + moaSub +
          QStringLiteral(")))or (pr.PA3 ") + moaSub + QStringLiteral(")))or (pr.PA4 ") + moaSub +
          QStringLiteral(")))or (pr.PA5 ") + moaSub + QStringLiteral(")))or (pr.PA6 ") + moaSub +
          QStringLiteral("))))"),
      QStringLiteral("not exists (select * from MOA mo join MOA_PER_PRINC_ATT mxp on mxp.COD_MOA "
                     "= mo.COD_MOA where mo.CODICE in ('1') and mxp.COD_PA in (pr.PA1, pr.PA2, "
                     "pr.PA3, pr.PA4, pr.PA5, pr.PA6))"),
  };
  EXPECT_EQ(r.filter.conditions(), expected);
  EXPECT_EQ(
      r.filter.descriptions(),
      (QStringList{QStringLiteral("Avvertenze incluse Attenzione"),
                   QStringLiteral("Pittogrammi inclusi 'GHS02','GHS07'"),
                   QStringLiteral("Pittogrammi esclusi 'GHS09'"),
                   QStringLiteral("Frasi H escluse 'H410'"), QStringLiteral("MoA inclusi '3','11'"),
                   QStringLiteral("MoA esclusi '1'")}));
}

// QuotedCodeList takes the list apart at the commas, removes the quotes and quotes each entry
// again. A list that is already well formed comes back unchanged.
TEST_F(ProductFilterComposerTest, CodeListsAreRequotedSoTheyCannotChangeTheStatement) {
  EXPECT_EQ(QuotedCodeList(QStringLiteral("'GHS02','GHS07'")), QStringLiteral("'GHS02','GHS07'"));
  // There is no comma, so the whole text is one entry. The quote after GHS02 is removed, and the
  // rest stays inside the literal as a code that is merely compared.
  EXPECT_EQ(QuotedCodeList(QStringLiteral("GHS02') or 1=1 --")),
            QStringLiteral("'GHS02) or 1=1 --'"));
  // Blank entries are dropped, so a list of nothing but blanks and commas gives an empty text and
  // not a pair of quotes.
  EXPECT_EQ(QuotedCodeList(QStringLiteral(" , ")), QString());
}

// Sets many unrelated controls at once to fix the order in which the composer visits them, which
// differs between conditions and report lines.
TEST_F(ProductFilterComposerTest, NameTypeGroupAndOtherControls) {
  ProductFilterState s = state();
  // The name is looked up by its text, not by the code P0001, and is encoded before it is quoted.
  // The apostrophe checks that quoting comes after encoding, as in the expected value below.
  s.cbNomePr = {QStringLiteral("P0001"), QStringLiteral("Cuprofix L'Ultra")};
  s.cbGruppiChimiciPr = {QStringLiteral("G1"), QStringLiteral("Triazoli")};
  s.cbSBRPR = true;
  s.cbCSPR = true;  // only the first checked characteristic counts
  s.cbBufferzonePRN = true;
  s.cbPrAzienda = {QStringLiteral("AZ1"), QStringLiteral("Agro S.p.A.")};
  s.cbPrBio = true;
  s.cbPFnPE = true;
  s.gg1_Pr = QStringLiteral("7");
  s.gg2_Pr = QStringLiteral("21");
  const ProductFilterResult r = compose(s);
  // The low-risk characteristic takes two neighbouring entries: the first opens "exists (" and the
  // second closes it. The " and " written between conditions then lands inside the sub-select, so
  // the two must stay together and in this order.
  const QStringList expected{
      QStringLiteral("pr.NOME_COMMERCIALE = ") +
          QuotedStr(EncodeText(QStringLiteral("Cuprofix L'Ultra"))),
      QStringLiteral("exists (select * from COMPOSIZIONE c join GRUPPICHIMICI_PER_PA g on g.COD_PA "
                     "= c.COD_PA where c.COD_PR = pr.COD_PRODOTTO    and g.COD_GRUPPOCHIMICO = "
                     "'G1')"),
      QStringLiteral("i.CARENZA >= 7"),
      QStringLiteral("i.CARENZA <= 21"),
      QStringLiteral("exists (select * from COMPOSIZIONE  join PRINCIPI_ATTIVI on "
                     "COMPOSIZIONE.COD_PA = PRINCIPI_ATTIVI.CODICE    where COMPOSIZIONE.COD_PR = "
                     "pr.COD_PRODOTTO"),
      QStringLiteral(" PRINCIPI_ATTIVI.SOST_BASSO_RISCHIO =  1 )"),
      QStringLiteral("coalesce(pr.BUFFERZONE, 0) = 0 "),
      QStringLiteral("pr.TITOLARE_REGISTRAZIONE = 'AZ1'"),
      QStringLiteral("Pr.BIO = 1"),
      QStringLiteral("Pr.USO_NON_PROF = 1"),
  };
  EXPECT_EQ(r.filter.conditions(), expected);
  EXPECT_EQ(
      r.filter.descriptions(),
      (QStringList{QStringLiteral("Cuprofix L'Ultra"), QStringLiteral("Triazoli"),
                   QStringLiteral("Intervallo di sicurezza da 7 a 21 giorni"),
                   QStringLiteral("Sostanza a basso rischio (SBR)"),
                   QStringLiteral("Distanze di sicurezza in etichetta Assenti"),
                   QStringLiteral("Agro S.p.A."),
                   QStringLiteral("Ammessi in agricoltura Biologica"), QStringLiteral("PFnPE")}));
  // Here PFnPE comes before the organic farming line, the reverse of the descriptions. The
  // low-risk and buffer zone controls give no report line, and the company is printed in quotes.
  EXPECT_EQ(
      r.filter.reportLines(),
      (QStringList{QStringLiteral("Nome Prodotto: Cuprofix L'Ultra"),
                   QStringLiteral("Gruppo Chimico: Triazoli"),
                   QStringLiteral("Intervallo di Sicurezza: da 7 a 21 giorni."),
                   QStringLiteral("PFnPE"), QStringLiteral("Ammessi in agricoltura Biologica"),
                   QStringLiteral("Soc.Reg.: 'Agro S.p.A.'")}));
}

// One state is changed step by step, so each part builds on the bounds left by the part before.
TEST_F(ProductFilterComposerTest, IntervalBounds) {
  ProductFilterState s = state();
  s.gg2_Pr = QStringLiteral("30");  // a missing lower bound counts as 0 days
  EXPECT_EQ(compose(s).filter.conditions(),
            (QStringList{QStringLiteral("i.CARENZA >= 0"), QStringLiteral("i.CARENZA <= 30")}));
  // The printed line says what the condition does.
  EXPECT_EQ(compose(s).filter.reportLines(),
            QStringList{QStringLiteral("Intervallo di Sicurezza: da 0 a 30 giorni.")});
  // The bounds are written into the statement as bare numbers, without quotes, so a text that is
  // not a number has to be refused before it gets there.
  s.gg2_Pr = QStringLiteral("30 or 1=1");
  EXPECT_THROW(compose(s), VekError);
  // The upper bound must be emptied first, or its invalid text would make the next compose throw
  // as well.
  s.gg2_Pr.clear();
  s.gg1_Pr = QStringLiteral("5");  // a lower bound alone keeps the intervals from it up
  const ProductFilterResult lower = compose(s);
  EXPECT_EQ(lower.filter.conditions(), QStringList{QStringLiteral("i.CARENZA >= 5")});
  EXPECT_EQ(lower.filter.descriptions(),
            QStringList{QStringLiteral("Intervallo di sicurezza da 5 giorni in su")});
  EXPECT_EQ(lower.filter.reportLines(),
            QStringList{QStringLiteral("Intervallo di Sicurezza: da 5 giorni in su.")});
  // The largest double is about 1.8e308, so 1e309 cannot be held as a finite number.
  s.gg1_Pr = QStringLiteral("1e309");  // overflow is no number of days
  EXPECT_THROW(compose(s), VekError);
}

// The consultation mode adds page conditions, kept apart from the filter's own. Mode 0 adds none,
// mode 1 leaves out revoked products, and mode 2 also requires the product to be on sale.
TEST_F(ProductFilterComposerTest, ConsultationModesNarrowTheStatement) {
  struct Case {
    int mode;
    QStringList pageConditions;
  };
  const Case cases[] = {
      {0, {}},
      {1, {QStringLiteral("Coalesce(pr.REVOCATO, 0) = 0")}},
      {2, {QStringLiteral("Pr.IN_VENDITA = 1"), QStringLiteral("Coalesce(pr.REVOCATO, 0) = 0")}},
  };
  for (const Case &c : cases) {
    ProductFilterState s = state();
    // A real filter is needed here, since page conditions alone give no statement.
    s.cbPrRevocato = true;
    s.tipoConsulta = c.mode;
    const ProductFilterResult r = compose(s);
    EXPECT_EQ(r.filter.pageConditions(), c.pageConditions) << c.mode;
    // Page conditions come after the user's condition. Comparing just the last lines keeps the
    // test independent of the base statement and its joins.
    QStringList tail{QStringLiteral("where 1 = 1"), QStringLiteral(" and Pr.REVOCATO = 1")};
    for (const QString &p : c.pageConditions) tail << QStringLiteral(" and ") + p;
    EXPECT_EQ(r.statement.mid(r.statement.size() - tail.size()), tail) << c.mode;
  }
}

// The dose statement is built for the product codes of a list already run. Without codes it must
// be empty, because "in ()" is not valid SQL.
TEST_F(ProductFilterComposerTest, DoseStatementForTheListedProducts) {
  ProductFilterState s = state();
  EXPECT_TRUE(composer_.doseStatement(s, QString()).isEmpty());

  const QStringList plain = composer_.doseStatement(s, QStringLiteral("'P1','P2'"));
  // Without a use filter the intervals are constant zeros, since no use is joined to read them
  // from.
  QStringList expected = ProductDoseBaseStatement();
  expected << QStringLiteral("cast(0 as int) as CARENZA, cast(0 as int) as CARENZA_P");
  // Two more lines are expected, the joins and the where clause. ASSERT stops the test here
  // because the checks below index into the list at that position.
  ASSERT_EQ(plain.size(), expected.size() + 2);
  EXPECT_EQ(plain.mid(0, expected.size()), expected);
  EXPECT_TRUE(plain[expected.size()].startsWith(
      QStringLiteral("from DOSI d left join PRODOTTI p on    p.COD_PRODOTTO = d.COD_PRODOTTO")));
  EXPECT_EQ(plain.last(), QStringLiteral(" where d.COD_PRODOTTO in ('P1','P2')"));

  s.cbFiltroProdVegePr = true;
  s.TvPr = node(7, "Pomodoro", 4);
  s.selectedAdversityCode = QStringLiteral("PERONO");
  s.tipoConsulta = 1;
  const QStringList full = composer_.doseStatement(s, QStringLiteral("'P1'"));
  // The use is joined with a left join, so the later "i.COD_PRODOTTO is not null" is what drops
  // doses without a matching use. The joined use must agree with the dose in product, TIPO_IMP and
  // type as well as lie in the branch of node 7.
  const QStringList tail{
      QStringLiteral(" left join IMPIEGHI_PR i on     i.COD_PRODOTTO = d.COD_PRODOTTO and      "
                     "i.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(7)) and    "
                     "coalesce(i.IMPIEGO, 'True') = 'True' and    i.TIPO_IMP = d.TIPO_IMP and    "
                     "i.COD_TIPO = tpp.COD_TIPO"),
      QStringLiteral(" where d.COD_PRODOTTO in ('P1')"),
      QStringLiteral(" and (d.COD_AVVERSITA = 'PERONO' or d.COD_AVVERSITA in (select "
                     "aa.COD_AVV_DETT from AVVERSITA avv    left join AVVERSITA_PER_AVVERSITA aa "
                     "on avv.COD_AVVERSITA = aa.COD_AVV_PADRE    where avv.COD_AVVERSITA = "
                     "'PERONO'))"),
      QStringLiteral(" and d.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(7))"),
      QStringLiteral(" and i.COD_PRODOTTO is not null"),
      QStringLiteral(" and ") + kDoseNotExpired};
  EXPECT_EQ(full.mid(full.size() - tail.size()), tail);
  // The line right after the base statement now reads the real intervals from i, where the plain
  // statement has zeros.
  EXPECT_EQ(full[ProductDoseBaseStatement().size()], QStringLiteral("i.CARENZA, i.CARENZA_P"));
}

// The codes are quoted, with an inner quote doubled, and a repeated one is left out: P2, P1, P2,
// O'K gives three entries in the order of first appearance.
TEST_F(ProductFilterComposerTest, ProductCodesAreCollectedOnceInListOrder) {
  MemTable list;
  list.addField(QStringLiteral("COD_PRODOTTO"), FieldType::String, 8);
  list.open();
  for (const char *code : {"P2", "P1", "P2", "O'K"}) list.appendRow({QString::fromLatin1(code)});
  // The current row is put in the middle so that the last check can tell a restored position from
  // one left at the start or the end of the walk.
  list.moveTo(1);
  EXPECT_EQ(CollectProductCodes(list), QStringLiteral("'P2','P1','O''K'"));
  EXPECT_EQ(list.currentRecord(), 1);
}
