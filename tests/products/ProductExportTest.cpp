// The text exports of the products page ("Esporta"): the product and dose
// lines as the user reads them back, the guard, the dialog, and the list
// position kept also when the file cannot be written.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "products/ListDemoArchive.h"
#include "products/ProductExport.h"
#include "reports/ExportTables.h"
#include "windows/FileDialogSeam.h"
#include "windows/MessageSeam.h"

using namespace listtest;

namespace {

// The fields of one line of the file, quotes undone.
QStringList CsvFields(const QString &line) {
  // Reads a line character by character, with quoted telling whether a semicolon separates or
  // belongs to the text. The line "Rame; zolfo";S gives the two fields Rame; zolfo and S.
  QStringList fields;
  QString field;
  bool quoted = false;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    // This must come before the single quote test: inside quotes, a doubled quote is one literal
    // quote, and the extra step skips its second half. Otherwise ""bianco"" would toggle the state
    // four times and lose its quotes.
    if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == c) {
      field += c;
      ++i;
    } else if (c == QLatin1Char('"')) {
      quoted = !quoted;
    } else if (c == QLatin1Char(';') && !quoted) {
      fields << field;
      field.clear();
    } else {
      field += c;
    }
  }
  // No separator follows the last field, so it is added here, also when empty: 21 separators give
  // 22 fields.
  return fields << field;
}

// The lines of a written file (after the byte-order mark).
QStringList FileLines(const QString &path) {
  QFile file(path);
  // An unreadable file gives no lines, which the size checks of the tests then report.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  // The three bytes of the mark are cut off first, or they would stick to the first caption. Only
  // CR LF ends a line.
  QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
  // The line end after the last record leaves one empty piece, which is dropped. Only one is
  // removed, so a further blank line would still change the count.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// A product list as the filter leaves it, with two demo products.
std::unique_ptr<MemTable> productList() {
  // Needs codes that exist in the demo archive, because the export takes data from there that
  // these fields do not hold, such as the registration date. The names contain a semicolon and
  // quotes to force the quoting.
  auto list = std::make_unique<MemTable>(QStringLiteral("qPr"));
  for (const char *f :
       {"COD_PRODOTTO", "NomeCommercialeD", "Composizione", "CodMoa", "Formulaz", "Tipologia",
        "NOME_COLTURA", "DecoImp", "NOME_SCI", "NUM_REG", "Pittogrammi", "FrasiH", "DISTRIBUTORI",
        "SCADENZA_COMMERCIO", "SCADENZA_UTILIZZO", "SCADENZA_IMP"})
    list->addField(QString::fromLatin1(f), FieldType::String, 100);
  list->addField(QStringLiteral("BIO"), FieldType::Boolean);
  list->addField(QStringLiteral("REVOCATO"), FieldType::Boolean);
  list->addField(QStringLiteral("CARENZA"), FieldType::Integer);
  list->addField(QStringLiteral("CARENZA_P"), FieldType::Integer);
  list->open();
  // The values follow the addField order above: sixteen texts, two flags, then CARENZA 20 and
  // CARENZA_P 10. The date texts are in ISO form and come out as day/month/year.
  list->appendRow(
      {kOrganicReg00123, "Rame; zolfo",   "Rame (20%)", "M01",   "WP",   "Fungicida", "Melo",
       "Coltura",        "Ticchiolatura", "123",        "GHS07", "H317", "Agri; Sud", QVariant(),
       "2027-01-31",     "2028-03-31",    true,         false,   20,     10});
  // A product without a crop that still has an interval of 7, which must not reach the file.
  list->appendRow({kRevokedWithStocks,
                   "Olio \"bianco\"",
                   "",
                   "",
                   "EC",
                   "Insetticida",
                   "",
                   "",
                   "",
                   "456",
                   "",
                   "",
                   "",
                   "2020-12-31",
                   QVariant(),
                   QVariant(),
                   false,
                   true,
                   7,
                   QVariant()});
  list->first();
  list->next();  // the user stands on the second product
  return list;
}

// Catches the messages and the file dialog, so that the exports run without a user. The handlers
// write into messages, asked and answer, which are declared before them and so are destroyed after
// them.
class ProductExportTest : public ::testing::Test {
 protected:
  QStringList messages;
  ScopedMessageHandler messageHandler{[this](MessageRequest &r) {
    // Keeps caption and text together, so a test can tell "Informazione: " from "Attenzione: " and
    // "Errore: ".
    messages << MessageCaption(r.kind) + QStringLiteral(": ") + r.text;
    return false;
  }};
  QTemporaryDir dir;
  FileDialogRequest asked;
  QString answer;  // the file the user picks; empty: cancel
  ScopedFileDialogHandler files{[this](FileDialogRequest &r) {
    // The request is stored before the answer is looked at, so a cancelled dialog is recorded too.
    // A test that finds asked untouched knows that no dialog was opened.
    asked = r;
    if (answer.isEmpty()) return false;
    r.fileName = answer;
    return true;
  }};
};

TEST_F(ProductExportTest, ProductLinesWithSheetDataFlagsDatesAndQuotedNames) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  const auto list = productList();
  answer = dir.filePath(QStringLiteral("elenco.csv"));
  // The export returns the path it wrote, and an empty string when nothing was written.
  EXPECT_EQ(ExportProductList(ListExport::Products, *list, archive->connectionName()), answer);
  EXPECT_EQ(asked.title, QStringLiteral("Nome del file di Backup"));
  EXPECT_EQ(asked.filter, QStringLiteral("File CSV|*.csv"));
  EXPECT_EQ(asked.fileName, QStringLiteral("ElencoProdotti.csv"));
  EXPECT_EQ(asked.initialFolder, DocumentsFolder());
  EXPECT_EQ(messages, QStringList{QStringLiteral("Informazione: Esportazione dati terminata.")});
  // The export goes through all the records, yet the user's position on the second product must be
  // as before.
  EXPECT_EQ(list->currentRecord(), 1);

  const QStringList lines = FileLines(answer);
  ASSERT_EQ(lines.size(), 3);
  // The headers are the list's captions.
  EXPECT_EQ(lines[0],
            QStringLiteral("Prodotto;Bio;Composizione;Codice MoA;Form.;Tipologia;Impiego;"
                           "Tipo Impiego;I.S.;Avversità;Num. Reg.;Data Reg.;Avvertenza;"
                           "Pittogrammi;Frasi H;Titolare registrazione;In catalogo;Distributori;"
                           "Revocato;Revoca autorizzazioni;Scadenza commercio;Scadenza utilizzo"));
  // A revoked product's name carries the list's mark.
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"Rame; zolfo\";S;")));
  // A quote in the name is doubled and the mark goes inside the quotes. The empty field after it
  // is Bio, which is blank here when false, whereas the dose export writes N.
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\"Olio \"\"bianco\"\" (**)\";;")));
  const QStringList organic = CsvFields(lines[1]);
  const QStringList revoked = CsvFields(lines[2]);
  // One field for each of the 22 captions; the index checks below count on this.
  ASSERT_EQ(organic.size(), 22);
  ASSERT_EQ(revoked.size(), 22);
  // Crop, use type and interval only with a crop.
  EXPECT_EQ(organic.mid(6, 3), (QStringList{"Melo", "Coltura", "20c 10s"}));
  // The second product has CARENZA 7 but no NOME_COLTURA, so the interval stays blank along with
  // the crop.
  EXPECT_EQ(revoked.mid(6, 3), (QStringList{"", "", ""}));
  // Registration date, classification, on sale, revoked, revocation date.
  EXPECT_EQ(organic[11], QStringLiteral("15/06/2020"));
  EXPECT_EQ(organic[12], QStringLiteral("Nessuna"));
  EXPECT_FALSE(organic[15].isEmpty());
  // Columns 16 to 21: In catalogo, Distributori, Revocato, Revoca autorizzazioni, Scadenza
  // commercio, Scadenza utilizzo. The flags are written as 1 and 0, not as the S of the Bio
  // column.
  EXPECT_EQ(organic.mid(16, 6), (QStringList{"1", "Agri; Sud", "0", "", "", "31/01/2027"}));
  EXPECT_EQ(revoked[11], QStringLiteral("03/11/2012"));
  EXPECT_EQ(revoked[12], QStringLiteral("Pericolo"));
  EXPECT_EQ(revoked.mid(16, 6), (QStringList{"0", "", "1", "30/04/2019", "31/12/2020", ""}));
}

TEST_F(ProductExportTest, TheCropExpiryTheListShowsGoesOutLast) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  const auto list = productList();
  answer = dir.filePath(QStringLiteral("coltura.csv"));
  // The last argument adds the crop expiry as a 23rd column after the usual 22, whose positions do
  // not move.
  ASSERT_EQ(ExportProductList(ListExport::Products, *list, archive->connectionName(), {}, {}, true),
            answer);
  const QStringList lines = FileLines(answer);
  ASSERT_EQ(lines.size(), 3);
  const QStringList header = CsvFields(lines[0]);
  ASSERT_EQ(header.size(), 23);
  EXPECT_EQ(header.mid(21), (QStringList{"Scadenza utilizzo", "Scadenza coltura"}));
  EXPECT_EQ(CsvFields(lines[1]).last(), QStringLiteral("31/03/2028"));
  EXPECT_EQ(CsvFields(lines[2]).last(), QString());
  // No header of either file ends with a blank or is a field name.
  for (const ListExport which : {ListExport::Products, ListExport::Doses}) {
    MemTable table(QStringLiteral("t"));
    if (which == ListExport::Products)
      DefineProductExportFields(table, true);
    else
      DefineDoseExportFields(table);
    // Starts at 1 because field 0 is the hidden key, which has no header in the file.
    for (int i = 1; i < table.fieldCount(); ++i) {
      const QString header = table.field(i)->displayLabel();
      EXPECT_EQ(header, header.trimmed());
      // An underscore would give away a field whose caption was not set and shows its raw name.
      EXPECT_FALSE(header.contains(QLatin1Char('_'))) << header.toStdString();
    }
  }
}

// Runs without the demo archive: the dose lines are filled from the table alone, with an empty
// connection name.
TEST_F(ProductExportTest, DoseLinesWithPositiveNumbersOnlyAndSNFlags) {
  MemTable doses(QStringLiteral("qPrDosi"));
  for (const char *f : {"COD_PRODOTTO", "NomeCommercialeD", "Impiego", "SCADENZA_DOSI"})
    doses.addField(QString::fromLatin1(f), FieldType::String, 100);
  for (const char *f : {"BIO", "MS"}) doses.addField(QString::fromLatin1(f), FieldType::Boolean);
  for (const char *f : {"DOSE_MIN", "DOSE_MAX", "QTA_MAX"})
    doses.addField(QString::fromLatin1(f), FieldType::Float);
  for (const char *f : {"CARENZA", "CARENZA_P", "NUM_MAX_INT"})
    doses.addField(QString::fromLatin1(f), FieldType::Integer);
  doses.open();
  // DOSE_MIN 0.0 is not positive and becomes blank, DOSE_MAX 1.5 becomes 1,50 and QTA_MAX 1250.0
  // becomes 1.250,00, with the Italian separators.
  doses.appendRow(
      {"1", "Rame", "Melo", "1899-12-30", true, false, 0.0, 1.5, 1250.0, 14, QVariant(), 3});
  // The counterpart with the edge values: a null BIO counts as N, the negative dose and the zero
  // quantity and count become blank, and the interval 7 is dropped because Impiego is empty.
  doses.appendRow(
      {"2", "Olio", "", "2026-06-30", QVariant(), true, QVariant(), -1.0, 0.0, 7, QVariant(), 0});
  answer = dir.filePath(QStringLiteral("dosi.csv"));
  ASSERT_EQ(ExportProductList(ListExport::Doses, doses, QString()), answer);
  EXPECT_EQ(asked.fileName, QStringLiteral("DosiProdotti.csv"));
  const QStringList lines = FileLines(answer);
  ASSERT_EQ(lines.size(), 3);
  const QStringList header = CsvFields(lines[0]);
  const QStringList first = CsvFields(lines[1]);
  const QStringList second = CsvFields(lines[2]);
  ASSERT_EQ(header.size(), 32);
  // Finds a value by its caption, so the checks do not depend on column positions. The caption
  // must be spelled as in the header: an unknown one has index -1, for which value() gives an
  // empty text.
  const auto column = [&](const QStringList &line, const char *caption) {
    return line.value(header.indexOf(QString::fromUtf8(caption)));
  };
  EXPECT_EQ(header.first(), QStringLiteral("Prodotto"));
  EXPECT_EQ(header.last(), QStringLiteral("Epoca intervento"));
  EXPECT_EQ(column(first, "BIO"), QStringLiteral("S"));
  EXPECT_EQ(column(second, "BIO"), QStringLiteral("N"));
  EXPECT_EQ(column(first, "MS/AC"), QStringLiteral("N"));
  EXPECT_EQ(column(second, "MS/AC"), QStringLiteral("S"));
  EXPECT_EQ(column(first, "Dose min."), QString());
  EXPECT_EQ(column(first, "Dose max."), QStringLiteral("1,50"));
  EXPECT_EQ(column(first, "Q.tà max."), QStringLiteral("1.250,00"));
  EXPECT_EQ(column(first, "N. max tratt. Colt."), QStringLiteral("3"));
  EXPECT_EQ(column(first, "I.S."), QStringLiteral("14"));
  EXPECT_EQ(column(first, "Scadenza Dosi"), QString());  // the zero date is no date
  EXPECT_EQ(column(second, "Dose max."), QString());
  EXPECT_EQ(column(second, "N. max tratt. Colt."), QString());
  EXPECT_EQ(column(second, "I.S."), QString());  // no use on the label
  EXPECT_EQ(column(second, "Scadenza Dosi"), QStringLiteral("30/06/2026"));
}

TEST_F(ProductExportTest, RowsGoOutInTheOrderTheGridShowsThem) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  const auto list = productList();
  answer = dir.filePath(QStringLiteral("ordinato.csv"));
  // The last list holds record numbers in display order: {1, 0} writes the second record first,
  // while the table itself keeps its order.
  ASSERT_EQ(ExportProductList(ListExport::Products, *list, archive->connectionName(), {}, {1, 0}),
            answer);
  const QStringList lines = FileLines(answer);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"Olio ")));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\"Rame; zolfo\"")));
}

TEST_F(ProductExportTest, GuardCancelAndWriteFailureKeepTheListAsItWas) {
  // The guard has two cases: a table that was never opened, and one that is open but has no rows.
  // Both give the same warning.
  MemTable closed(QStringLiteral("qPr"));
  closed.addField(QStringLiteral("COD_PRODOTTO"), FieldType::String, 8);
  MemTable empty(QStringLiteral("qPrDosi"));
  empty.addField(QStringLiteral("COD_PRODOTTO"), FieldType::String, 8);
  empty.open();
  answer = dir.filePath(QStringLiteral("x.csv"));
  EXPECT_TRUE(ExportProductList(ListExport::Products, closed, QString()).isEmpty());
  EXPECT_TRUE(ExportProductList(ListExport::Doses, empty, QString()).isEmpty());
  EXPECT_EQ(messages, QStringList(2, QStringLiteral("Attenzione: Effettuare prima una selezione")));
  EXPECT_TRUE(asked.title.isEmpty());  // no dialog
  messages.clear();

  // The archive is required only from here on, so the guard checks above also run where it is
  // missing.
  LISTTEST_REQUIRE_ARCHIVE(archive);
  const auto list = productList();
  // An empty answer makes the dialog handler cancel; the export then ends without any message.
  answer.clear();
  EXPECT_TRUE(ExportProductList(ListExport::Products, *list, archive->connectionName()).isEmpty());
  EXPECT_TRUE(messages.isEmpty());
  // The folder does not exist, so the file cannot be created after the dialog was accepted. Unlike
  // a cancel, this must be reported with one error.
  answer = QStringLiteral("/nonexistent-folder/elenco.csv");
  EXPECT_TRUE(ExportProductList(ListExport::Products, *list, archive->connectionName()).isEmpty());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Errore: ")));
  // Checked after both the cancel and the failed write, so neither way out may move the list.
  EXPECT_EQ(list->currentRecord(), 1);
}

TEST(ExportTables, HiddenKeyAndHeaders) {
  MemTable products(QStringLiteral("kPrExp"));
  DefineProductExportFields(products);
  EXPECT_FALSE(products.field(0)->isVisible());
  // The hidden key plus the 22 columns of the file; the crop expiry is not among them unless it is
  // asked for.
  EXPECT_EQ(products.fieldCount(), 23);
  MemTable doses(QStringLiteral("kPrExpDosi"));
  DefineDoseExportFields(doses);
  EXPECT_FALSE(doses.field(0)->isVisible());
  EXPECT_EQ(doses.fieldByName(QStringLiteral("I.S."))->displayLabel(), QStringLiteral("I.S."));
}

}  // namespace
