// The printed reports on the demo archive, rendered to PDF by the band
// engine and read back with pdftotext: the product list with its legend and
// page numbers, the product sheets (one, and every listed product one per
// page), the substance sheets without two sections, the MRL report, and the
// warning on an empty source.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Common/VekError.h"
#include "data/QueryParams.h"
#include "mrl/LimitPageData.h"
#include "products/ListDemoArchive.h"
#include "products/ProductSheetPrint.h"
#include "reports/StpTables.h"
#include "reports/StpTexts.h"
#include "reports/TdmStp.h"
#include "reports/widgets/BandReportPainter.h"
#include "reports/widgets/ReportPreview.h"
#include "substances/SubstancePageData.h"
#include "windows/MessageSeam.h"

using namespace listtest;

namespace {

// What a printed report shows: its text, page by page.
struct Printed {
  QStringList pages;
  QString all() const { return pages.join(QLatin1Char('\n')); }
};

Printed ReadBack(const report::ReportDocument &document) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  const int count = report::WriteReportPdf(document, path);
  // VEK_REPORT_PDF_DIR keeps a copy of each report to look at.
  const QString keep = qEnvironmentVariable("VEK_REPORT_PDF_DIR");
  if (!keep.isEmpty())
    QFile::copy(path, keep + QLatin1Char('/') + document.name + QStringLiteral(".pdf"));
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
  pdftotext.waitForFinished(60000);
  Printed printed;
  printed.pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!printed.pages.isEmpty() && printed.pages.last().trimmed().isEmpty())
    printed.pages.removeLast();
  EXPECT_EQ(printed.pages.size(), count);
  return printed;
}

// The report module over the demo archive; each report it prepares is
// printed to PDF and read back, as the preview would show it.
struct PrintFixture {
  explicit PrintFixture(TDM &dm) : stp(dm) {
    SetReportPreviewHandler([this](const report::ReportDocument &document, QWidget *) {
      ++previews;
      printed = ReadBack(document);
    });
  }
  ~PrintFixture() { SetReportPreviewHandler({}); }
  // Runs an entry point as the pages do: the preview of what it prepared.
  bool run(const std::function<bool(TdmStp &)> &print) {
    return RunReport(
        stp, [&] { return print(stp); }, nullptr);
  }
  TdmStp stp;
  Printed printed;
  int previews = 0;
};

bool HasPdfToText() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

#define REQUIRE_PDFTOTEXT() \
  if (!HasPdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing"

int Occurrences(const QString &text, const QString &what) {
  return int(text.count(what));
}

}  // namespace

TEST(ProductListReport, TheStandardFormPrintsTheFrameTheLegendAndTheRowsTexts) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  REQUIRE_PDFTOTEXT();
  DemoPage page(*archive);
  ProductFilterState state;
  state.cbPrBio = true;
  page.apply(state);
  ASSERT_GT(page.data.qPr.recordCount(), 0);
  PrintFixture print(archive->dm());
  ASSERT_TRUE(print.run([&](TdmStp &stp) {
    return stp.StampaElencoPr(0, page.data.qPr, page.data.reportFilterLines(), {});
  }));
  const QString first = print.printed.pages.value(0);
  EXPECT_TRUE(first.contains(QStringLiteral("VEK banca dati agrofarmaci")));
  EXPECT_TRUE(first.contains(QStringLiteral("VEK srl")));
  EXPECT_TRUE(first.contains(QStringLiteral("www.vek-editore.it")));
  EXPECT_TRUE(first.contains(QStringLiteral("aggiornamento del ")));
  EXPECT_TRUE(first.contains(QStringLiteral("Filtro Prodotti:")));
  for (const QString &line : page.data.reportFilterLines())
    EXPECT_TRUE(first.contains(line.trimmed())) << line.toStdString();
  EXPECT_TRUE(first.contains(QStringLiteral("(**) = revocato o non autorizzato")));
  EXPECT_TRUE(first.contains(QStringLiteral("Composizione")));
  EXPECT_TRUE(first.contains(QStringLiteral("Distributori")));
  // The rows in name order, with their composition and companies.
  const MemTable &rows = print.stp.TmpStpPr;
  ASSERT_EQ(rows.recordCount(), page.data.qPr.recordCount());
  const QString firstName = rows.recordValue(0, QStringLiteral("NomeCommercialeD")).toString();
  EXPECT_TRUE(first.contains(firstName)) << firstName.toStdString();
  for (int r = 1; r < rows.recordCount(); ++r)
    EXPECT_LE(
        QString::compare(rows.recordValue(r - 1, QStringLiteral("NomeCommercialeD")).toString(),
                         rows.recordValue(r, QStringLiteral("NomeCommercialeD")).toString(),
                         Qt::CaseInsensitive),
        0);
  EXPECT_FALSE(rows.recordValue(0, QStringLiteral("SostAttiva")).toString().isEmpty());
  EXPECT_FALSE(rows.recordValue(0, QStringLiteral("Aziende")).toString().isEmpty());
  EXPECT_TRUE(first.contains(QStringLiteral("Pagina 1 di %1").arg(print.printed.pages.size())));
}

TEST(ProductListReport, TheComponentTextsAreThoseOfThePerProductStatements) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  PrintFixture print(archive->dm());
  const QStringList codes{kGramsAndPercent, kThreeSubstances, kZeroGramsNoAmount, kOrganicReg00123};
  const ProductListTexts texts =
      ReadProductListTexts(archive->connectionName(), codes, QStringLiteral("tipo"));
  for (const QString &code : codes) {
    ComponentLines lines;
    OpenWithParams(print.stp.qComposizione, {{QStringLiteral("COD_PRODOTTO"), code}});
    // The per-product statement has no order: the composition's key.
    print.stp.qComposizione.setSortOrder({QStringLiteral("COD_PA")});
    for (int r = 0; r < print.stp.qComposizione.recordCount(); ++r)
      lines.append(print.stp.qComposizione.recordValue(r, QStringLiteral("DecodificaD")).toString(),
                   QStringLiteral("tipo"),
                   print.stp.qComposizione.recordValue(r, QStringLiteral("PERCENTUALE")),
                   print.stp.qComposizione.recordValue(r, QStringLiteral("GRAMMI_LITRO")));
    OpenWithParams(print.stp.qAziende, {{QStringLiteral("COD_PRODOTTO"), code}});
    QStringList companies;
    for (int r = 0; r < print.stp.qAziende.recordCount(); ++r)
      companies << print.stp.qAziende.recordValue(r, 0).toString();
    const ProductListText text = texts.value(code);
    EXPECT_EQ(text.components.substances, lines.substances) << code.toStdString();
    EXPECT_EQ(text.components.percent, lines.percent) << code.toStdString();
    EXPECT_EQ(text.components.gramsPerLitre, lines.gramsPerLitre) << code.toStdString();
    EXPECT_EQ(text.companies, companies.join(QStringLiteral("\r\n"))) << code.toStdString();
  }
}

TEST(ProductListReport, ALongListRunsOverPagesNumberedOnAndTheHeadsRepeat) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  REQUIRE_PDFTOTEXT();
  DemoPage page(*archive);
  ProductFilterState state;
  state.cbPrRevocato = true;
  page.apply(state);
  PrintFixture print(archive->dm());
  ASSERT_TRUE(print.run([&](TdmStp &stp) {
    return stp.StampaElencoPr(0, page.data.qPr, page.data.reportFilterLines(), {});
  }));
  const int count = int(print.printed.pages.size());
  ASSERT_GE(count, 2);
  for (int p = 0; p < count; ++p) {
    const QString text = print.printed.pages.at(p);
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(count))) << p;
    EXPECT_TRUE(text.contains(QStringLiteral("VEK banca dati agrofarmaci"))) << p;
    EXPECT_TRUE(text.contains(QStringLiteral("Composizione"))) << p;
  }
  // The legend prints once, below the frame of the first page.
  EXPECT_EQ(Occurrences(print.printed.all(), QStringLiteral("Filtro Prodotti:")), 1);
  // Every revoked product carries the mark.
  EXPECT_GE(Occurrences(print.printed.all(), QStringLiteral("(**)")), page.data.qPr.recordCount());
}

TEST(ProductSheetReport, OneProductPrintsItsSheetWithTheThreeSubLists) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  REQUIRE_PDFTOTEXT();
  ProductSheet sheet(archive->connectionName());
  sheet.setActive(true, kGramsAndPercent);
  PrintFixture print(archive->dm());
  ASSERT_TRUE(print.run([&](TdmStp &stp) { return stp.actStampaSchedaPr(SheetTablesOf(sheet)); }));
  const QString text = print.printed.all();
  const QString name =
      print.stp.TmpStpSchedaPr.recordValue(0, QStringLiteral("NomeCommercialeD")).toString();
  EXPECT_FALSE(name.isEmpty());
  for (const QString &expected :
       {QStringLiteral("Scheda Prodotto"), name, QStringLiteral("Tipologia:"),
        QStringLiteral("Registrazione n."), QStringLiteral("Class. CLP:"),
        QStringLiteral("Formulazione:"), QStringLiteral("Titolare Reg.:"),
        QStringLiteral("Distributori"), QStringLiteral("Composizione"),
        QStringLiteral("Riepilogo Impieghi"), QStringLiteral("Aggiornamento del "),
        QStringLiteral("Pagina 1 di ")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
  // The single form prints the classification of the sheet.
  EXPECT_EQ(print.stp.TmpStpSchedaPr.recordValue(0, QStringLiteral("DecoClassCLP")).toString(),
            DecoClassCLP(sheet.qPrDati.recordValue(0, QStringLiteral("COD_AVVERTENZA_CLP"))));
  for (int r = 0; r < sheet.qComposizione.recordCount(); ++r)
    EXPECT_TRUE(text.contains(
        sheet.qComposizione.recordValue(r, QStringLiteral("SostanzaAttiva")).toString()));
}

TEST(ProductSheetReport, AllListedProductsPrintOneGroupPerPageAndTheListKeepsItsRow) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  REQUIRE_PDFTOTEXT();
  DemoPage page(*archive);
  ProductFilterState state;
  state.cbPrRevocato = true;
  page.apply(state);
  MemTable &list = page.data.qPr;
  ASSERT_GT(list.recordCount(), 3);
  list.moveTo(3);
  ProductSheet &shown = page.pages.sheet();
  shown.setActive(true, ProductDataPages::currentProduct(list));
  const QString shownProduct = shown.productCode();
  PrintFixture print(archive->dm());
  ProductSheetPrintWalk walk(list, shown, archive->connectionName());
  ASSERT_TRUE(print.run([&](TdmStp &stp) { return stp.actStpMultiSchedaPr(walk); }));
  EXPECT_EQ(list.currentRecord(), 3);
  EXPECT_EQ(shown.productCode(), shownProduct);
  const MemTable &sheets = print.stp.TmpStpSchedaPr;
  EXPECT_EQ(sheets.recordCount(), walk.productCount());
  // Each product starts a page of its own, in name order.
  int groupPages = 0;
  int product = 0;
  for (const QString &text : print.printed.pages) {
    if (!text.contains(QStringLiteral("Scheda Prodotto"))) continue;
    ++groupPages;
    EXPECT_EQ(Occurrences(text, QStringLiteral("Scheda Prodotto")), 1);
    const QString name =
        sheets.recordValue(product++, QStringLiteral("NomeCommercialeD")).toString();
    EXPECT_TRUE(text.contains(name)) << name.toStdString();
  }
  EXPECT_EQ(groupPages, sheets.recordCount());
  // The multi-product form leaves the classification and the holder blank.
  for (int r = 0; r < sheets.recordCount(); ++r) {
    EXPECT_TRUE(sheets.recordValue(r, QStringLiteral("DecoClassCLP")).toString().isEmpty());
    EXPECT_TRUE(sheets.recordValue(r, QStringLiteral("SocietaTitolareRegistrazione")).isNull());
  }
}

TEST(SubstanceSheetReport, TwoSectionsUntickedLeaveTheOthersEachOnItsPage) {
  VEKTEST_REQUIRE_DEMO(archive);
  REQUIRE_PDFTOTEXT();
  SubstancePageData data(archive->connectionName());
  SubstanceFilterState state;
  state.cbNomePa = {QStringLiteral("SA0001"), QString()};
  bool saveQuery = false;
  data.applyFilter(state, saveQuery);
  ASSERT_EQ(data.qPa.recordCount(), 1);
  PrintFixture print(archive->dm());
  TdmStp::SectionChoices choices(SezioniSchedaPa().size(), true);
  choices[0] = false;  // "Generale"
  choices[6] = false;  // "Aspetti legislativi"
  ASSERT_TRUE(
      print.run([&](TdmStp &stp) { return stp.StampaSchedaPaCorrente(data.qPa, choices); }));
  const Printed &printed = print.printed;
  ASSERT_EQ(printed.pages.size(), 6);
  const QStringList titles{
      QStringLiteral("Proprietà chimico-fisiche"),   QStringLiteral("Proprietà tossicologiche"),
      QStringLiteral("Aspetti Applicativi"),         QStringLiteral("Meccanismo d'azione"),
      QStringLiteral("Comportamento nell'ambiente"), QStringLiteral("Informazioni sanitarie")};
  const QString name = data.qPa.recordValue(0, QStringLiteral("DecodificaD")).toString();
  for (int p = 0; p < 6; ++p) {
    EXPECT_TRUE(printed.pages.at(p).contains(QStringLiteral("SCHEDA SOSTANZA ATTIVA:")));
    EXPECT_TRUE(printed.pages.at(p).contains(name));
    EXPECT_TRUE(printed.pages.at(p).contains(titles.at(p))) << titles.at(p).toStdString();
  }
  EXPECT_FALSE(printed.all().contains(QStringLiteral("Scheda Generale")));
  EXPECT_FALSE(printed.all().contains(QStringLiteral("Aspetti Legislativi")));
}

TEST(MrlReport, TheLimitsOfASubstancePrintWithTheLegendAndTheHeads) {
  VEKTEST_REQUIRE_DEMO(archive);
  REQUIRE_PDFTOTEXT();
  LimitPageData data(archive->connectionName());
  LimitFilterState state;
  state.cbPrincAtt_Lmr = {QStringLiteral("SA0001"), QString()};
  bool saveQuery = false;
  data.applyFilter(state, saveQuery);
  ASSERT_GT(data.qLmr.recordCount(), 0);
  PrintFixture print(archive->dm());
  ASSERT_TRUE(print.run(
      [&](TdmStp &stp) { return stp.actStampaLMR(data.qLmr, data.reportFilterLines()); }));
  const QString first = print.printed.pages.value(0);
  for (const QString &expected :
       {QStringLiteral("Filtro LMR:"), QStringLiteral("Sostanza Attiva"),
        QStringLiteral("Prodotto vegetale"), QStringLiteral("Riferimento"),
        QStringLiteral("Revisione"), QStringLiteral("Europea"), QStringLiteral("LMR futuro"),
        QStringLiteral("(**) = revocata o non autorizzata"), QStringLiteral("Aggiornamento del ")})
    EXPECT_TRUE(first.contains(expected)) << expected.toStdString();
  EXPECT_TRUE(
      first.contains(print.stp.TmpStpLmr.recordValue(0, QStringLiteral("DecoPAd")).toString()));
  EXPECT_TRUE(first.contains(
      print.stp.TmpStpLmr.recordValue(0, QStringLiteral("ProdottoVegetale")).toString()));
}

TEST(Reports, AnEmptySourceWarnsAndPrintsNothing) {
  VEKTEST_REQUIRE_DEMO(archive);
  QStringList warnings;
  ScopedMessageHandler messages([&warnings](MessageRequest &request) {
    warnings << request.text;
    return false;
  });
  PrintFixture print(archive->dm());
  MemTable closed;
  EXPECT_FALSE(print.run([&](TdmStp &stp) { return stp.StampaElencoPr(0, closed, {}, {}); }));
  EXPECT_FALSE(print.run([&](TdmStp &stp) { return stp.StampaElencoPa(1, closed, {}); }));
  EXPECT_FALSE(print.run([&](TdmStp &stp) { return stp.actStampaLMR(closed, {}); }));
  EXPECT_FALSE(print.run([&](TdmStp &stp) { return stp.StampaSchedePaTutte(closed, {}); }));
  EXPECT_FALSE(print.run([&](TdmStp &stp) { return stp.actStampaSchedaPr({}); }));
  EXPECT_EQ(print.previews, 0);
  EXPECT_EQ(warnings, QStringList(4, QStringLiteral("Nessun dato da stampare.")));
}

TEST(SubstanceListReport, TheThreeFormsPrintTheirHeadsInTheirOrientation) {
  VEKTEST_REQUIRE_DEMO(archive);
  REQUIRE_PDFTOTEXT();
  SubstancePageData data(archive->connectionName());
  SubstanceFilterState state;
  state.cbNomePa = {QStringLiteral("SA0001"), QString()};
  bool saveQuery = false;
  data.applyFilter(state, saveQuery);
  ASSERT_GT(data.qPa.recordCount(), 0);
  const struct {
    int form;
    const char *name;
    bool landscape;
    QStringList heads;
  } forms[] = {
      {0, "rpElencoPa", true, {"Gruppo Chimico", "MoA", "Stato UE"}},
      {1, "rpElencoPaRid", false, {"Tipo Impiego", "UE"}},
      {2, "rpElencoPaScad", true, {"Scadenza", "autorizzazioni", "approvazione", "Uso"}},
  };
  for (const auto &f : forms) {
    PrintFixture print(archive->dm());
    ASSERT_TRUE(print.run([&](TdmStp &stp) {
      return stp.StampaElencoPa(f.form, data.qPa, data.reportFilterLines());
    }));
    EXPECT_EQ(print.stp.lastReport().name, QLatin1String(f.name));
    EXPECT_EQ(print.stp.lastReport().landscape, f.landscape);
    const QString first = print.printed.pages.value(0);
    EXPECT_TRUE(first.contains(QStringLiteral("Filtro Sostanze Attive:")));
    EXPECT_TRUE(first.contains(QStringLiteral("aggiornamento del ")));
    EXPECT_TRUE(first.contains(data.qPa.recordValue(0, QStringLiteral("DecodificaD")).toString()));
    for (const QString &head : f.heads)
      EXPECT_TRUE(first.contains(head)) << f.name << " " << head.toStdString();
  }
}

TEST(ProductSheetReport, AWalkThatFailsShowsTheErrorAndNoPreview) {
  VEKTEST_REQUIRE_DEMO(archive);
  struct FailingWalk : ProductSheetWalk {
    int productCount() const override { return 3; }
    ProductSheetTables product(int) override { throw VekError(QStringLiteral("archivio chiuso")); }
  } walk;
  QStringList errors;
  ScopedMessageHandler messages([&errors](MessageRequest &request) {
    errors << request.caption + QLatin1Char('|') + request.text;
    return false;
  });
  PrintFixture print(archive->dm());
  EXPECT_FALSE(print.run([&](TdmStp &stp) { return stp.actStpMultiSchedaPr(walk); }));
  EXPECT_EQ(print.previews, 0);
  EXPECT_EQ(errors, QStringList{QStringLiteral("Errore|archivio chiuso")});
}
