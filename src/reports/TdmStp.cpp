#include "reports/TdmStp.h"

#include "Common/DisplayTexts.h"
#include "Common/InstallConfig.h"
#include "Common/TextCodec.h"
#include "Common/VEKUtils.h"
#include "data/QueryParams.h"
#include "data/TDM.h"
#include "reports/StpReports.h"
#include "reports/StpTables.h"
#include "reports/StpTexts.h"
#include "windows/MessageSeam.h"

namespace {

const QString kNothingToPrint = QStringLiteral("Nessun dato da stampare.");

QStringList CompositionStatement() {
  return {QStringLiteral("select"),
          QStringLiteral("  c.*,"),
          QStringLiteral("  p.DECODIFICA"),
          QStringLiteral("from"),
          QStringLiteral("  COMPOSIZIONE c"),
          QStringLiteral("  left join PRINCIPI_ATTIVI p on"),
          QStringLiteral("    p.CODICE = c.COD_PA"),
          QStringLiteral("where"),
          QStringLiteral("  c.COD_PR = :COD_PRODOTTO")};
}

QStringList CompaniesStatement() {
  return {QStringLiteral("select"),
          QStringLiteral("  a.RAGIONE_SOCIALE"),
          QStringLiteral("from"),
          QStringLiteral("  AZIENDE_PER_PRODOTTO ap"),
          QStringLiteral("  left join AZIENDE a on"),
          QStringLiteral("    a.COD_AZIENDA = ap.COD_AZIENDA"),
          QStringLiteral("where"),
          QStringLiteral("  ap.COD_PRODOTTO = :COD_PRODOTTO"),
          QStringLiteral("order by"),
          QStringLiteral("  a.RAGIONE_SOCIALE")};
}

QStringList SubstanceStatement() {
  return {QStringLiteral("select"), QStringLiteral("  *"),
          QStringLiteral("from"),   QStringLiteral("  PRINCIPI_ATTIVI"),
          QStringLiteral("where"),  QStringLiteral("  CODICE = :CODICE")};
}

}  // namespace

TdmStp::TdmStp(TDM &dm, QObject *parent)
    : QObject(parent),
      TmpStpLmr(QStringLiteral("TmpStpLmr")),
      TmpStpPa(QStringLiteral("TmpStpPa")),
      TmpStpPr(QStringLiteral("TmpStpPr")),
      TmpStpSchedaPr(QStringLiteral("TmpStpSchedaPr")),
      kSchedePa(QStringLiteral("kSchedePa")),
      TmpStpRegistro(QStringLiteral("TmpStpRegistro")),
      qComposizione(QStringLiteral("qComposizione"), nullptr, dm.ConnectionName()),
      qAziende(QStringLiteral("qAziende"), nullptr, dm.ConnectionName()),
      qPa(QStringLiteral("qPa"), nullptr, dm.ConnectionName()),
      dm_(dm) {
  setObjectName(QStringLiteral("dmStp"));
  for (SqlQuery *q : {&qComposizione, &qAziende, &qPa}) q->setReadOnly(true);
  qComposizione.setSql(CompositionStatement());
  qComposizione.addCalculatedField(
      QStringLiteral("DecodificaD"), FieldType::String, [](const MemTable &t, int row) -> QVariant {
        const QVariant stored = t.rowValue(row, QStringLiteral("DECODIFICA"));
        return stored.isNull() ? QString() : DecodeText(stored.toString());
      });
  qAziende.setSql(CompaniesStatement());
  qPa.setSql(SubstanceStatement());
  DefineSheetTables(TmpStpSchedaPr, kSchedePa);
}

QDate TdmStp::archiveDate() {
  return dm_.ArchiveDate();
}

bool TdmStp::nothingToPrint(const MemTable &source) {
  if (source.isOpen() && !source.isEmpty()) return false;
  MsgAttenzione(kNothingToPrint);
  return true;
}

void TdmStp::keep(report::ReportDocument document) {
  if (InstallConfig::hasCurrent()) document.publisherSite = InstallConfig::current().publisherSite;
  last_ = std::move(document);
}

bool TdmStp::actStampaLMR(const MemTable &qLmr, const QStringList &filterLines) {
  if (nothingToPrint(qLmr)) return false;
  CopyListInto(qLmr, TmpStpLmr, {}, {});
  TmpStpLmr.setSortOrder({QStringLiteral("DecoPAd"), QStringLiteral("ProdottoVegetale")});
  report::ReportDocument document = report::MrlReport(TmpStpLmr, filterLines);
  document.updateText = SheetUpdateText(archiveDate());
  keep(std::move(document));
  return true;
}

bool TdmStp::StampaRegistroTrattamenti(const MemTable &rows, const QString &farm, int season) {
  if (nothingToPrint(rows)) return false;
  CopyListInto(rows, TmpStpRegistro, {}, {});
  TmpStpRegistro.setSortOrder({QStringLiteral("DATA"), QStringLiteral("ORA")});
  report::ReportDocument document = report::TreatmentRegisterReport(TmpStpRegistro, farm, season);
  document.updateText = ListUpdateText(archiveDate());
  keep(std::move(document));
  return true;
}

bool TdmStp::StampaElencoPa(int form, const MemTable &list, const QStringList &filterLines) {
  if (nothingToPrint(list)) return false;
  CopyListInto(list, TmpStpPa, {}, {});
  TmpStpPa.setSortOrder({QStringLiteral("DecodificaD")});
  report::ReportDocument document = report::SubstanceListReport(form, TmpStpPa, filterLines);
  document.updateText = ListUpdateText(archiveDate());
  keep(std::move(document));
  return true;
}

void TdmStp::AddSezioniSchedaPa(const SectionChoices &choices) {
  if (!qPa.isOpen() || qPa.isEmpty()) return;
  const int record = qPa.currentRecord() < 0 ? 0 : qPa.currentRecord();
  const QVariant stored = qPa.recordValue(record, QStringLiteral("DECODIFICA"));
  const QString name = stored.isNull() ? QString() : DecodeText(stored.toString());
  const auto &sections = SezioniSchedaPa();
  std::vector<MemTable::Row> rows;
  for (size_t i = 0; i < sections.size(); ++i) {
    if (i < choices.size() && !choices[i]) continue;
    const int column = qPa.fieldIndex(QLatin1String(sections[i].column));
    const QString text = column < 0 ? QString() : qPa.recordValue(record, column).toString();
    if (IsBlank(text)) continue;
    rows.push_back({name, QString::fromUtf8(sections[i].title), text, int(i)});
  }
  if (!kSchedePa.isOpen()) kSchedePa.open();
  kSchedePa.appendRows(rows);
}

namespace {
QString SubstanceCode(const MemTable &list, int record) {
  return list.recordValue(record, QStringLiteral("CODICE")).toString();
}
}  // namespace

bool TdmStp::StampaSchedaPaCorrente(const MemTable &list, const SectionChoices &choices) {
  kSchedePa.close();
  kSchedePa.open();
  if (list.isOpen() && list.currentRecord() >= 0) {
    OpenWithParams(qPa, {{QStringLiteral("CODICE"), SubstanceCode(list, list.currentRecord())}});
    AddSezioniSchedaPa(choices);
  }
  return actStampaSchedaPa();
}

bool TdmStp::StampaSchedePaTutte(const MemTable &list, const SectionChoices &choices) {
  // The list is read by record and never moved: its position and the
  // sheet it shows stay as they were, also when a substance fails.
  kSchedePa.close();
  kSchedePa.open();
  if (list.isOpen()) {
    for (int r = 0; r < list.recordCount(); ++r) {
      OpenWithParams(qPa, {{QStringLiteral("CODICE"), SubstanceCode(list, r)}});
      AddSezioniSchedaPa(choices);
    }
  }
  return actStampaSchedaPa();
}

bool TdmStp::actStampaSchedaPa() {
  if (nothingToPrint(kSchedePa)) return false;
  kSchedePa.setSortOrder({QStringLiteral("DecodificaD"), QStringLiteral("Ordine")});
  report::ReportDocument document = report::SubstanceSheetReport(kSchedePa);
  document.updateText = SheetUpdateText(archiveDate());
  keep(std::move(document));
  return true;
}

void TdmStp::fillProductTexts(const QString &componentType) {
  QStringList codes;
  const int codeField = TmpStpPr.fieldIndex(QStringLiteral("COD_PRODOTTO"));
  for (int row = 0; row < TmpStpPr.rowCount(); ++row)
    codes << TmpStpPr.rowValue(row, codeField).toString();
  const ProductListTexts texts = ReadProductListTexts(dm_.ConnectionName(), codes, componentType);
  for (int row = 0; row < TmpStpPr.rowCount(); ++row) {
    const QString code = TmpStpPr.rowValue(row, codeField).toString();
    const auto found = texts.find(code);
    if (found != texts.end()) {
      TmpStpPr.setCalcValue(row, QStringLiteral("SostAttiva"), found->components.substances);
      TmpStpPr.setCalcValue(row, QStringLiteral("Perc"), found->components.percent);
      TmpStpPr.setCalcValue(row, QStringLiteral("GrammiLitro"), found->components.gramsPerLitre);
      TmpStpPr.setCalcValue(row, QStringLiteral("Aziende"), found->companies);
    }
    // The interval of the use only when the filter named a crop.
    const QString crop = TmpStpPr.rowValue(row, QStringLiteral("NOME_COLTURA")).toString();
    TmpStpPr.setCalcValue(row, QStringLiteral("ImpPr"),
                          IsBlank(crop)
                              ? QString()
                              : CarenzaText(TmpStpPr.rowValue(row, QStringLiteral("CARENZA")),
                                            TmpStpPr.rowValue(row, QStringLiteral("CARENZA_P"))));
  }
}

bool TdmStp::StampaElencoPr(int form, const MemTable &list, const QStringList &filterLines,
                            const QString &componentType) {
  if (nothingToPrint(list)) return false;
  CopyListInto(
      list, TmpStpPr,
      {QStringLiteral("SostAttiva"), QStringLiteral("Perc"), QStringLiteral("GrammiLitro"),
       QStringLiteral("Aziende"), QStringLiteral("ImpPr")},
      {QStringLiteral("NOME_COLTURA"), QStringLiteral("CARENZA"), QStringLiteral("CARENZA_P")});
  fillProductTexts(componentType);
  TmpStpPr.setSortOrder({QStringLiteral("NomeCommercialeD")});
  report::ReportDocument document = report::ProductListReport(form, TmpStpPr, filterLines);
  document.updateText = ListUpdateText(archiveDate());
  keep(std::move(document));
  return true;
}

void TdmStp::appendSheetRow(const ProductSheetTables &sheet, bool wholeRecord) {
  const MemTable &record = *sheet.sheet;
  const int current = record.currentRecord() < 0 ? 0 : record.currentRecord();
  const MemTable::Row row = SheetRowOf(record, current, TmpStpSchedaPr, wholeRecord);
  TmpStpSchedaPr.appendRow(row);
  SheetDetails details;
  details.distributors = RowsOf(sheet.distributors, DistributorFields());
  details.composition = RowsOf(sheet.composition, CompositionFields());
  details.uses = RowsOf(sheet.uses, UseFields());
  sheetDetails_.insert(record.recordValue(current, QStringLiteral("COD_PRODOTTO")).toString(),
                       std::move(details));
}

bool TdmStp::previewProductSheets() {
  TmpStpSchedaPr.setSortOrder({QStringLiteral("NomeCommercialeD")});
  report::ReportDocument document =
      report::ProductSheetReport(TmpStpSchedaPr, [this](const QString &code) {
        const SheetDetails details = sheetDetails_.value(code);
        return report::ProductSheetLists{details.distributors, details.composition, details.uses};
      });
  document.updateText = SheetUpdateText(archiveDate());
  keep(std::move(document));
  return true;
}

bool TdmStp::actStampaSchedaPr(const ProductSheetTables &sheet) {
  if (!sheet.sheet || nothingToPrint(*sheet.sheet)) return false;
  TmpStpSchedaPr.close();
  TmpStpSchedaPr.open();
  sheetDetails_.clear();
  appendSheetRow(sheet, true);
  return previewProductSheets();
}

bool TdmStp::actStpMultiSchedaPr(ProductSheetWalk &walk) {
  TmpStpSchedaPr.close();
  TmpStpSchedaPr.open();
  sheetDetails_.clear();
  const int count = walk.productCount();
  if (count == 0) {
    MsgAttenzione(kNothingToPrint);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const ProductSheetTables sheet = walk.product(i);
    if (sheet.sheet && sheet.sheet->isOpen() && !sheet.sheet->isEmpty())
      appendSheetRow(sheet, false);
  }
  if (nothingToPrint(TmpStpSchedaPr)) return false;
  return previewProductSheets();
}
