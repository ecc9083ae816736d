/*
 * Copies the chosen records of a product or dose list into an export table and has that table
 * written as a text file. ExportProductList drives the whole action: it checks the list, asks for
 * the path, defines the fields of the table, fills it through FillProductExport or FillDoseExport
 * and passes it to WriteCsvTable. The fields have to be defined before the fill, since the fill
 * routines only assign values to existing fields. Product rows combine list values with a sheet
 * record looked up by product code, while dose rows come from the list alone.
 */
#include "products/ProductExport.h"

#include <QDir>
#include <QHash>
#include <numeric>

#include "Common/ArchiveDates.h"
#include "Common/DisplayTexts.h"
#include "Common/MemTable.h"
#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "data/QueryParams.h"
#include "products/ProductListGrid.h"
#include "products/ProductSheet.h"
#include "reports/CsvWriter.h"
#include "reports/ExportTables.h"
#include "windows/FileDialogSeam.h"
#include "windows/MessageSeam.h"

namespace {

// A value of a record; null when the list has no such field (a column the
// filter did not ask for).
QVariant valueOf(const MemTable &table, int record, const char *field) {
  // The index is checked first so that a field absent from the list yields a null value, which the
  // fill routines can pass on like any other empty value.
  const int index = table.fieldIndex(QString::fromLatin1(field));
  return index < 0 ? QVariant() : table.recordValue(record, index);
}

QString textOf(const MemTable &table, int record, const char *field) {
  return valueOf(table, record, field).toString();
}

// A date only when it is one and later than the archive's zero date
// (30/12/1899), which stands for "none".
QVariant dateOrNull(const QVariant &value) {
  // The comparison is strict: 30/12/1899 gives null and 31/12/1899 is kept. Without it the zero
  // date would appear in the file as if it were a real one.
  const QDate day = ArchiveDateOf(value);
  return day.isValid() && day > QDate(1899, 12, 30) ? QVariant(day) : QVariant();
}

// The number when greater than 0, else an empty field.
QVariant positiveOrNull(const QVariant &value) {
  return !value.isNull() && value.toDouble() > 0 ? value : QVariant();
}

// The field is used without a check, so the table must define it; a field that is present only in
// some exports has to be tested with fieldIndex first, as SCAD_IMP is.
void set(MemTable &table, const char *field, const QVariant &value) {
  table.fieldByName(QString::fromLatin1(field))->setValue(value);
}

// The sheet records of the exported products, read once per product.
class SheetRecords {
 public:
  // One query object serves every product: its SQL is set once here, and of() only opens it again
  // with another product code.
  explicit SheetRecords(const QString &connectionName)
      : query_(QStringLiteral("qPrDatiExp"), nullptr, connectionName) {
    query_.setSql(ProductSheetStatements::Product());
  }
  QVariantHash of(const QString &productCode) {
    // A list can hold several rows for one product, for instance one per use; the second and later
    // rows are answered from the cache. The key is the code exactly as the list gives it.
    auto found = cache_.constFind(productCode);
    if (found != cache_.constEnd()) return *found;
    OpenWithParams(query_, {{QStringLiteral("COD_PRODOTTO"), productCode}});
    QVariantHash record;
    // A product without a sheet record leaves the hash empty. That empty result is cached as well,
    // so the missing record is not searched again for the next row.
    if (!query_.isEmpty())
      for (const char *field : {"DATA_REG", "COD_AVVERTENZA_CLP", "REVOCATO", "IN_VENDITA",
                                "REVOCA_AUTORIZZAZIONE", "SocietaTitolareRegistrazione"})
        record.insert(QString::fromLatin1(field), valueOf(query_, 0, field));
    query_.close();
    cache_.insert(productCode, record);
    return record;
  }

 private:
  SqlQuery query_;
  QHash<QString, QVariantHash> cache_;
};

// The records to write: those given, else every record in table order.
std::vector<int> RecordsOf(const MemTable &list, const std::vector<int> &records) {
  // An empty vector means "no choice made", not "write nothing": a list of three records then
  // gives 0, 1, 2.
  if (!records.empty()) return records;
  std::vector<int> all(size_t(list.recordCount()));
  std::iota(all.begin(), all.end(), 0);
  return all;
}

}  // namespace

void FillProductExport(const MemTable &qPr, const QString &connectionName, MemTable &kPrExp,
                       const std::vector<int> &records) {
  kPrExp.emptyTable();
  if (!kPrExp.isOpen()) kPrExp.open();
  SheetRecords sheets(connectionName);
  for (const int r : RecordsOf(qPr, records)) {
    const QString code = textOf(qPr, r, "COD_PRODOTTO");
    const QVariantHash sheet = sheets.of(code);
    // A name that is not in the hash gives an invalid QVariant, so a product without a sheet
    // record needs no separate branch for most of its fields.
    const auto fromSheet = [&sheet](const char *field) {
      return sheet.value(QString::fromLatin1(field));
    };
    kPrExp.append();
    set(kPrExp, "COD_PROD", code);
    // The name as the list writes it: " (**)" marks a revoked product.
    set(kPrExp, "NOME_COMM", ProductNameText(qPr, r));
    set(kPrExp, "BIO", VarToBoolZ(valueOf(qPr, r, "BIO")) ? QStringLiteral("S") : QString());
    set(kPrExp, "Composizione", valueOf(qPr, r, "Composizione"));
    set(kPrExp, "CodMoa", valueOf(qPr, r, "CodMoa"));
    set(kPrExp, "SIGLA_FORM", valueOf(qPr, r, "Formulaz"));
    set(kPrExp, "TIPOLOGIA", valueOf(qPr, r, "Tipologia"));
    const QString use = textOf(qPr, r, "NOME_COLTURA");
    const QString useType = textOf(qPr, r, "DecoImp");
    set(kPrExp, "IMPIEGO", use);
    set(kPrExp, "TIPO_IMPIEGO", useType);
    // An interval means something only for a given use. In a list made without the use tree
    // NOME_COLTURA is an empty text and CARENZA a constant 0, and the field stays unset instead of
    // showing that 0.
    if (!IsBlank(use) && !IsBlank(useType))
      set(kPrExp, "IS", CarenzaText(valueOf(qPr, r, "CARENZA"), valueOf(qPr, r, "CARENZA_P")));
    set(kPrExp, "NOME_SCI", valueOf(qPr, r, "NOME_SCI"));
    set(kPrExp, "NUM_REG", valueOf(qPr, r, "NUM_REG"));
    set(kPrExp, "DATA_REG", dateOrNull(fromSheet("DATA_REG")));
    set(kPrExp, "ClassCLP",
        sheet.isEmpty() ? QString()
                        : HazardWarningText(fromSheet("COD_AVVERTENZA_CLP").toString(),
                                            VarToBoolZ(fromSheet("REVOCATO"))));
    set(kPrExp, "Pittogrammi", valueOf(qPr, r, "Pittogrammi"));
    set(kPrExp, "FrasiH", valueOf(qPr, r, "FrasiH"));
    set(kPrExp, "TIT_REG", fromSheet("SocietaTitolareRegistrazione"));
    set(kPrExp, "IN_VENDITA", VarToBoolZ(fromSheet("IN_VENDITA")) ? 1 : 0);
    set(kPrExp, "DISTRIBUTORI", valueOf(qPr, r, "DISTRIBUTORI"));
    set(kPrExp, "REVOCATO", VarToBoolZ(fromSheet("REVOCATO")) ? 1 : 0);
    set(kPrExp, "DATA_REVOCA", dateOrNull(fromSheet("REVOCA_AUTORIZZAZIONE")));
    set(kPrExp, "SCAD_COMM", dateOrNull(valueOf(qPr, r, "SCADENZA_COMMERCIO")));
    set(kPrExp, "SCAD_UTIL", dateOrNull(valueOf(qPr, r, "SCADENZA_UTILIZZO")));
    // The field exists only when the table was defined with the crop expiry, so it is tested
    // before set() would dereference it.
    if (kPrExp.fieldIndex(QStringLiteral("SCAD_IMP")) >= 0)
      set(kPrExp, "SCAD_IMP", dateOrNull(valueOf(qPr, r, "SCADENZA_IMP")));
    kPrExp.post();
  }
}

void FillDoseExport(const MemTable &qPrDosi, MemTable &kPrExpDosi,
                    const std::vector<int> &records) {
  kPrExpDosi.emptyTable();
  if (!kPrExpDosi.isOpen()) kPrExpDosi.open();
  // Doses write "N" for false, unlike the BIO field of the product export, which is left empty.
  const auto yesNo = [](const QVariant &value) {
    return VarToBoolZ(value) ? QStringLiteral("S") : QStringLiteral("N");
  };
  for (const int r : RecordsOf(qPrDosi, records)) {
    const auto v = [&](const char *field) { return valueOf(qPrDosi, r, field); };
    kPrExpDosi.append();
    set(kPrExpDosi, "COD_PRODOTTO", v("COD_PRODOTTO"));
    set(kPrExpDosi, "NomeCommercialeD", v("NomeCommercialeD"));
    set(kPrExpDosi, "BIO", yesNo(v("BIO")));
    for (const char *field :
         {"Composizione", "CodMoa", "Formulaz", "DISTRIBUTORI", "Impiego", "DecoImp", "NOME_SCI",
          "DECO_UM_DOSE", "DECO_UM_DOSE_2", "DECO_UM_QTA_MAX", "RIF_MAX_TRATT", "DECO_SITO",
          "DECO_METODO_DIST", "DECO_STADIO_AVV", "DECO_STADIO_COLT", "EPOCA_INTERVENTO"})
      set(kPrExpDosi, field, v(field));
    // As in the product export, a row without a use gets no interval.
    if (!IsBlank(v("Impiego").toString()))
      set(kPrExpDosi, "I.S.", CarenzaText(v("CARENZA"), v("CARENZA_P")));
    set(kPrExpDosi, "MS", yesNo(v("MS")));
    // A stored 0 stands for "not given" in these amounts and counts, so it becomes an empty field:
    // DOSE_MIN 0 with DOSE_MAX 2.5 is exported as empty and 2.5.
    for (const char *field :
         {"DOSE_MIN", "DOSE_MAX", "DOSE_MIN_2", "DOSE_MAX_2", "ACQUA_HA_MIN", "ACQUA_HA_MAX",
          "QTA_MAX", "NUM_MAX_INT", "NUM_MAX_INT_AVV", "INTERV_TRATT", "INTERV_TRATT_MAX"})
      set(kPrExpDosi, field, positiveOrNull(v(field)));
    set(kPrExpDosi, "SCADENZA_DOSI", dateOrNull(v("SCADENZA_DOSI")));
    kPrExpDosi.post();
  }
}

QString ExportProductList(ListExport which, const MemTable &list, const QString &connectionName,
                          const BusyIndicator &busy, const std::vector<int> &records,
                          bool cropExpiry) {
  if (!list.isOpen() || list.isEmpty()) {
    MsgAttenzione(QStringLiteral("Effettuare prima una selezione"));
    return {};
  }
  const bool doses = which == ListExport::Doses;
  QString path = doses ? DoseExportFileName() : ProductExportFileName();
  // The dialog opens in the documents folder, also on a new account
  // that has none yet.
  QDir().mkpath(DocumentsFolder());
  // A save dialog: the name typed may be a new file (an open dialog would
  // want an existing one), and replacing a file is confirmed.
  if (!AskSaveFileName(path, DocumentsFolder(), QStringLiteral("File CSV|*.csv"),
                       QStringLiteral("Nome del file di Backup"), QStringLiteral("csv")))
    return {};
  try {
    // The object returned by busy() must be held in a named variable to last through the filling
    // and writing. It is released on leaving the try block, hence before either the error box or
    // the final message opens.
    const std::shared_ptr<void> waiting = busy ? busy() : nullptr;
    MemTable table(doses ? QStringLiteral("kPrExpDosi") : QStringLiteral("kPrExp"));
    if (doses) {
      DefineDoseExportFields(table);
      FillDoseExport(list, table, records);
    } else {
      DefineProductExportFields(table, cropExpiry);
      FillProductExport(list, connectionName, table, records);
    }
    WriteCsvTable(table, path);
  } catch (const VekError &error) {
    // The path is not returned after an error, so a caller can take a non-empty result as a
    // completed export.
    MsgErrore(error.message());
    return {};
  }
  MsgInformazione(QStringLiteral("Esportazione dati terminata."));
  return path;
}
