#include "reports/StpReports.h"

#include <QDate>
#include <QDateTime>

#include "Common/NumberText.h"
#include "Common/VEKUtils.h"
#include "reports/StpTexts.h"
#include "windows/HazardPictograms.h"

namespace report {

namespace {

const QString kRevokedMark = QStringLiteral(" (**)");

// A field of a record as the reports write it: dates day first, numbers
// with the decimal comma, flags and nulls as nothing. A field the table
// lacks is empty.
QString FieldText(const QVariant &value) {
  if (value.isNull()) return {};
  switch (value.typeId()) {
    case QMetaType::QDate:
      return DateText(value.toDate());
    case QMetaType::QDateTime:
      return DateText(value.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float:
      return GeneralNumberText(value.toDouble());
    case QMetaType::Bool:
      return {};
    default:
      return value.toString();
  }
}

// Reads the records of one table by field name.
class Reader {
 public:
  explicit Reader(const MemTable &table) : table_(table) {}
  QVariant value(int record, const char *field) const {
    const int index = table_.fieldIndex(QLatin1String(field));
    return index < 0 ? QVariant() : table_.recordValue(record, index);
  }
  QString text(int record, const char *field) const { return FieldText(value(record, field)); }
  bool flag(int record, const char *field) const { return VarToBoolZ(value(record, field)); }
  int number(int record, const char *field) const { return value(record, field).toInt(); }

 private:
  const MemTable &table_;
};

QString DateCellText(const QVariant &value) {
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::QDate) return DateText(value.toDate());
  if (value.typeId() == QMetaType::QDateTime) return DateText(value.toDateTime().date());
  const QDate date = QDate::fromString(value.toString().left(10), Qt::ISODate);
  return date.isValid() ? DateText(date) : value.toString();
}

Cell Plain(const QString &text) {
  return Cell{text, {}, Mark::None};
}

Cell MarkCell(Mark mark) {
  return Cell{QString(), {}, mark};
}

Mark EuMark(int revision) {
  return revision == 1 ? Mark::EuApproved : revision == 2 ? Mark::EuNotApproved : Mark::None;
}

Mark LightMark(int use) {
  return use == 1 ? Mark::YellowLight : use == 2 ? Mark::RedLight : Mark::None;
}

QString NameWithRevoked(const Reader &r, int record, const char *nameField) {
  QString name = r.text(record, nameField);
  if (r.flag(record, "REVOCATO")) name += kRevokedMark;
  return name;
}

// The limit with two decimals, followed by "*" at the limit of
// determination; nothing for a null or 0, as every list shows limits.
QString LimitCellText(const QVariant &limit, bool atDetermination) {
  if (limit.isNull()) return {};
  bool ok = false;
  const double value = limit.toDouble(&ok);
  if (!ok || value == 0) return {};
  QString text = FormatNumber(QStringLiteral("#,0.00"), value);
  if (atDetermination) text += QLatin1Char('*');
  return text;
}

ReportDocument ListDocument(const QString &name, bool landscape, const QString &legendLabel,
                            const QStringList &filterLines, const QString &note) {
  ReportDocument document;
  document.name = name;
  document.landscape = landscape;
  document.legendLabel = legendLabel;
  document.legendLines = filterLines;
  document.note = note;
  return document;
}

Column Col(const QString &head, double width, Align align = Align::Left) {
  return Column{head, width, align, false};
}

Column Aligned(const QString &head, double width, Align align = Align::Left) {
  return Column{head, width, align, true};
}

}  // namespace

ReportDocument MrlReport(const MemTable &limits, const QStringList &filterLines) {
  ReportDocument document =
      ListDocument(QStringLiteral("ppReportLMR"), true, QStringLiteral("Filtro LMR:"), filterLines,
                   QStringLiteral("(**) = revocata o non autorizzata"));
  TableBlock table;
  table.columns = {Col(QStringLiteral("Sostanza Attiva"), 2.6),
                   Col(QStringLiteral("Prodotto vegetale"), 2.6),
                   Col(QStringLiteral("LMR"), 0.8, Align::Center),
                   Col(QStringLiteral("Riferimento"), 2.2),
                   Col(QStringLiteral("Revisione\nEuropea"), 0.9, Align::Center),
                   Col(QStringLiteral("Bio"), 0.5, Align::Center),
                   Col(QStringLiteral("Impiego\nin Italia"), 0.8, Align::Center),
                   Col(QStringLiteral("LMR futuro"), 1.6)};
  const Reader r(limits);
  for (int i = 0; i < limits.recordCount(); ++i) {
    Cell future = Plain(r.text(i, "LmrFuturo"));
    future.style.small = true;
    table.rows.push_back(
        {Plain(NameWithRevoked(r, i, "DecoPAd")), Plain(r.text(i, "ProdottoVegetale")),
         Plain(r.text(i, "LMR") + (r.flag(i, "DET_ANA") ? QStringLiteral("*") : QString())),
         Plain(r.text(i, "RiferimentoNormativo")), MarkCell(EuMark(r.number(i, "RevisioneEu"))),
         MarkCell(r.flag(i, "BIOLOGICO") ? Mark::Organic : Mark::None),
         Plain(r.flag(i, "ImpiegoAutorizzato") ? QStringLiteral("Si") : QString()), future});
  }
  document.groups.push_back(Group{false, {std::move(table)}});
  return document;
}

ReportDocument SubstanceListReport(int form, const MemTable &substances,
                                   const QStringList &filterLines) {
  static const char *const names[] = {"rpElencoPa", "rpElencoPaRid", "rpElencoPaScad"};
  form = qBound(0, form, 2);
  ReportDocument document =
      ListDocument(QLatin1String(names[form]), form != 1, QStringLiteral("Filtro Sostanze Attive:"),
                   filterLines, QString());
  TableBlock table;
  const QString substance = QStringLiteral("Sostanza Attiva");
  if (form == 0)
    table.columns = {Col(substance, 2.6),
                     Col(QStringLiteral("Bio"), 0.5, Align::Center),
                     Col(QStringLiteral("Tipologia"), 1.5),
                     Col(QStringLiteral("Gruppo Chimico"), 2.0),
                     Col(QStringLiteral("Codice\nMoA"), 0.8),
                     Col(QStringLiteral("Coltura"), 1.8),
                     Col(QStringLiteral("Tipo\nImpiego"), 1.1),
                     Col(QStringLiteral("I.S."), 0.6, Align::Right),
                     Col(QStringLiteral("LMR"), 0.8, Align::Right),
                     Col(QStringLiteral("Stato UE"), 0.8, Align::Center)};
  else if (form == 1)
    table.columns = {Col(substance, 2.4),
                     Col(QStringLiteral("Bio"), 0.5, Align::Center),
                     Col(QStringLiteral("Tipo"), 1.2),
                     Col(QStringLiteral("Coltura"), 1.6),
                     Col(QStringLiteral("Tipo Impiego"), 1.1),
                     Col(QStringLiteral("I.S."), 0.5, Align::Right),
                     Col(QStringLiteral("LMR"), 0.7, Align::Right),
                     Col(QStringLiteral("UE"), 0.5, Align::Center)};
  else
    table.columns = {Col(substance, 2.6),
                     Col(QStringLiteral("Bio"), 0.5, Align::Center),
                     Col(QStringLiteral("Tipologia"), 1.5),
                     Col(QStringLiteral("I.S."), 0.6, Align::Right),
                     Col(QStringLiteral("LMR"), 0.8, Align::Right),
                     Col(QStringLiteral("Stato UE"), 0.8, Align::Center),
                     Col(QStringLiteral("Uso"), 0.5, Align::Center),
                     Col(QStringLiteral("Scadenza\nautorizzazioni"), 1.1),
                     Col(QStringLiteral("Scadenza\ncommercio"), 1.1),
                     Col(QStringLiteral("Scadenza\nutilizzo"), 1.1),
                     Col(QStringLiteral("Scadenza\napprovazione"), 1.1)};
  table.banded = form == 1;
  const Reader r(substances);
  for (int i = 0; i < substances.recordCount(); ++i) {
    const Cell name = Plain(NameWithRevoked(r, i, "DecodificaD"));
    const Cell bio = MarkCell(r.flag(i, "BIOLOGICO") ? Mark::Organic : Mark::None);
    // Without a use in the filter the list carries placeholders (0) for the
    // interval and the limit: they print only beside a crop.
    const bool use = !IsBlank(r.text(i, "NOME_COLTURA"));
    const Cell interval = Plain(use ? r.text(i, "CARENZA") : QString());
    const Cell limit =
        Plain(use ? LimitCellText(r.value(i, "LMR"), r.flag(i, "DetAna")) : QString());
    const Cell eu = MarkCell(EuMark(r.number(i, "RevisioneEu")));
    if (form == 0)
      table.rows.push_back({name, bio, Plain(r.text(i, "Tipologia")),
                            Plain(r.text(i, "GruppoChimico")), Plain(r.text(i, "CODICE_MOA")),
                            Plain(r.text(i, "NOME_COLTURA")), Plain(r.text(i, "DecoImp")), interval,
                            limit, eu});
    else if (form == 1)
      table.rows.push_back({name, bio, Plain(r.text(i, "Tipologia")),
                            Plain(r.text(i, "NOME_COLTURA")), Plain(r.text(i, "DecoImp")), interval,
                            limit, eu});
    else
      table.rows.push_back({name, bio, Plain(r.text(i, "Tipologia")), interval, limit, eu,
                            MarkCell(LightMark(r.number(i, "Uso"))),
                            Plain(DateCellText(r.value(i, "DATA_REVOCA_AUT"))),
                            Plain(DateCellText(r.value(i, "SCADENZA_COMMERCIO"))),
                            Plain(DateCellText(r.value(i, "DATA_ULTIMO_IMP"))),
                            Plain(DateCellText(r.value(i, "SCAD_ISCR_ALLEGATO_I")))});
  }
  document.groups.push_back(Group{false, {std::move(table)}});
  return document;
}

ReportDocument ProductListReport(int form, const MemTable &products,
                                 const QStringList &filterLines) {
  static const char *const names[] = {"rpElencoPr", "rpElencoPrRid", "rpElencoPrScad"};
  form = qBound(0, form, 2);
  ReportDocument document =
      ListDocument(QLatin1String(names[form]), form != 1, QStringLiteral("Filtro Prodotti:"),
                   filterLines, QStringLiteral("(**) = revocato o non autorizzato"));
  TableBlock table;
  table.banded = form == 1;
  if (form == 2) {
    table.columns = {Col(QStringLiteral("Prodotto"), 3.0),
                     Col(QStringLiteral("Tipo"), 2.0),
                     Col(QStringLiteral("Num.\nReg."), 0.9),
                     Col(QStringLiteral("Uso"), 0.5, Align::Center),
                     Col(QStringLiteral("Revoca autorizzazione"), 1.4),
                     Col(QStringLiteral("Scadenza commercio"), 1.4),
                     Col(QStringLiteral("Scadenza utilizzo"), 1.4)};
  } else {
    table.columns = {Col(QStringLiteral("Prodotto"), 2.4),
                     Col(QStringLiteral("Tipologia"), 1.5),
                     Col(QStringLiteral("Num.\nReg."), 0.8),
                     Aligned(QStringLiteral("Composizione"), 2.8),
                     Aligned(QStringLiteral("%"), 0.7, Align::Right),
                     Aligned(QStringLiteral("g/l"), 0.7, Align::Right),
                     Col(QStringLiteral("Form."), 0.8, Align::Center),
                     Col(QStringLiteral("I. S."), 0.7),
                     Col(QStringLiteral("Distributori"), 2.2)};
    if (form == 0) table.columns.push_back(Col(QStringLiteral("Scad.\nColtura"), 0.9));
  }
  const Reader r(products);
  for (int i = 0; i < products.recordCount(); ++i) {
    const Cell name = Plain(NameWithRevoked(r, i, "NomeCommercialeD"));
    if (form == 2) {
      table.rows.push_back({name, Plain(r.text(i, "Tipologia")), Plain(r.text(i, "NUM_REG")),
                            MarkCell(LightMark(r.number(i, "Uso"))),
                            Plain(DateCellText(r.value(i, "REVOCA_AUTORIZZAZIONE"))),
                            Plain(DateCellText(r.value(i, "SCADENZA_COMMERCIO"))),
                            Plain(DateCellText(r.value(i, "SCADENZA_UTILIZZO")))});
      continue;
    }
    std::vector<Cell> row{name,
                          Plain(r.text(i, "Tipologia")),
                          Plain(r.text(i, "NUM_REG")),
                          Plain(r.text(i, "SostAttiva")),
                          Plain(r.text(i, "Perc")),
                          Plain(r.text(i, "GrammiLitro")),
                          Plain(r.text(i, "Formulaz")),
                          Plain(r.text(i, "ImpPr")),
                          Plain(r.text(i, "Aziende"))};
    if (form == 0) row.push_back(Plain(DateCellText(r.value(i, "SCADENZA_IMP"))));
    table.rows.push_back(std::move(row));
  }
  document.groups.push_back(Group{false, {std::move(table)}});
  return document;
}

ReportDocument SubstanceSheetReport(const MemTable &sections) {
  ReportDocument document;
  document.name = QStringLiteral("ppReportSchedaPa");
  const Reader r(sections);
  // Each section starts a page: a new title, or the same title of the next
  // substance, never shares a page with the section before it.
  for (int i = 0; i < sections.recordCount(); ++i) {
    Group group;
    group.newPage = true;
    TextBlock head{QStringLiteral("SCHEDA SOSTANZA ATTIVA:"), r.text(i, "DecodificaD"), {}, 0.3};
    head.style.bold = true;
    head.style.large = true;
    TextBlock title{QString(), r.text(i, "TITOLO"), {}, 0};
    title.style.bold = true;
    group.blocks = {head, SpaceBlock{0.5}, title, SpaceBlock{0.3},
                    TextBlock{QString(), r.text(i, "MEMO"), {}, 0}};
    document.groups.push_back(std::move(group));
  }
  return document;
}

namespace {

QString RowText(const MemTable::Row &row, int index) {
  return index < row.size() ? FieldText(row.at(index)) : QString();
}

QString AmountText(const QVariant &value) {
  bool ok = false;
  const double x = value.isNull() ? 0 : value.toDouble(&ok);
  return ok && !value.isNull() ? FormatNumber(OwnDecimalsFormat(), x) : QString();
}

TextBlock Labelled(const QString &label, const QString &text) {
  return TextBlock{label, text, {}, 0.22};
}

// The product's pictograms ("GHS02,GHS07") drawn, each with its code under
// it; codes the program has no drawing for stay a line of text.
Block PictogramsBlock(const QString &codes) {
  const QString label = QStringLiteral("Pittogrammi:");
  PictureBlock block{label, {}, {}, 4, 0.22};
  for (const QString &part : codes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString code = part.trimmed();
    const QByteArray drawing = HazardPictogramSvg(code);
    if (drawing.isEmpty()) return Labelled(label, codes);
    block.pictures.push_back(drawing);
    block.captions << code;
  }
  if (block.pictures.empty()) return Labelled(label, codes);
  return block;
}

}  // namespace

ReportDocument ProductSheetReport(const MemTable &sheets,
                                  const std::function<ProductSheetLists(const QString &)> &lists) {
  ReportDocument document;
  document.name = QStringLiteral("ppReportSchedaPr");
  const Reader r(sheets);
  for (int i = 0; i < sheets.recordCount(); ++i) {
    Group group;
    group.newPage = true;
    TextBlock head{QStringLiteral("Scheda Prodotto"), r.text(i, "NomeCommercialeD"), {}, 0.22};
    head.style.bold = true;
    head.style.large = true;
    group.blocks.push_back(head);
    group.blocks.push_back(SpaceBlock{0.5});
    group.blocks.push_back(Labelled(QStringLiteral("Tipologia:"), r.text(i, "Tipologia")));
    group.blocks.push_back(
        Labelled(QStringLiteral("Registrazione n."),
                 r.text(i, "NUM_REG") + QStringLiteral(" del ") + r.text(i, "DATA_REG")));
    group.blocks.push_back(Labelled(QStringLiteral("Class. CLP:"), r.text(i, "DecoClassCLP")));
    group.blocks.push_back(PictogramsBlock(r.text(i, "Pittogrammi")));
    group.blocks.push_back(Labelled(QStringLiteral("Frasi H:"), r.text(i, "FrasiH")));
    group.blocks.push_back(Labelled(QStringLiteral("Formulazione:"), r.text(i, "Formulazione")));
    group.blocks.push_back(Labelled(QStringLiteral("Confezioni:"), r.text(i, "CONFEZIONE")));
    const QString productNote = r.text(i, "NOTE_PRODOTTO");
    if (!IsBlank(productNote))
      group.blocks.push_back(Labelled(QStringLiteral("Note Prodotto:"), productNote));
    group.blocks.push_back(
        Labelled(QStringLiteral("Titolare Reg.:"), r.text(i, "SocietaTitolareRegistrazione")));

    const ProductSheetLists details = lists(r.text(i, "COD_PRODOTTO"));
    group.blocks.push_back(SpaceBlock{0.5});
    TableBlock distributors;
    distributors.title = QStringLiteral("Distributori");
    distributors.columns = {Col(QString(), 3), Col(QString(), 2)};
    for (const MemTable::Row &row : details.distributors)
      distributors.rows.push_back({Plain(RowText(row, 0)), Plain(RowText(row, 1))});
    group.blocks.push_back(std::move(distributors));

    group.blocks.push_back(SpaceBlock{0.5});
    TableBlock composition;
    composition.title = QStringLiteral("Composizione");
    composition.columns = {Col(QString(), 3), Col(QStringLiteral("%"), 1, Align::Right),
                           Col(QStringLiteral("g/l"), 1, Align::Right)};
    for (const MemTable::Row &row : details.composition)
      composition.rows.push_back({Plain(RowText(row, 0)), Plain(AmountText(row.value(1))),
                                  Plain(AmountText(row.value(2)))});
    group.blocks.push_back(std::move(composition));

    group.blocks.push_back(SpaceBlock{0.5});
    TableBlock uses;
    uses.title = QStringLiteral("Riepilogo Impieghi");
    uses.columns = {Col(QString(), 3), Col(QStringLiteral("I.S."), 0.8),
                    Col(QStringLiteral("Revocato"), 0.8), Col(QStringLiteral("Scadenza"), 0.9)};
    for (const MemTable::Row &row : details.uses) {
      const bool revoked = VarToBoolZ(row.value(3));
      Cell use = Plain(RowText(row, 0));
      use.style.strike = revoked;
      uses.rows.push_back({use, Plain(UseIntervalText(row.value(1), row.value(2))),
                           Plain(revoked ? QStringLiteral("Revocato") : QString()),
                           Plain(DateCellText(row.value(4)))});
    }
    group.blocks.push_back(std::move(uses));

    const QString useNote = r.text(i, "NOTE_IMPIEGO");
    if (!IsBlank(useNote)) {
      group.blocks.push_back(SpaceBlock{0.5});
      group.blocks.push_back(Labelled(QStringLiteral("Note Impiego:"), useNote));
    }
    document.groups.push_back(std::move(group));
  }
  return document;
}

void DefineTreatmentRegisterTable(MemTable &rows) {
  const auto text = [&rows](const char *name, int size) {
    rows.addField(QLatin1String(name), FieldType::String, size);
  };
  rows.addField(QStringLiteral("DATA"), FieldType::Date);
  text("ORA", 5);
  text("PARTICELLA", 100);
  text("IDENTIFICATIVO", 50);
  text("COLTURA", 100);
  text("CODICE_EPPO", 10);
  text("PRODOTTO", 100);
  text("NUM_REG", 20);
  rows.addField(QStringLiteral("DOSE"), FieldType::Float);
  text("UM_DOSE", 20);
  rows.addField(QStringLiteral("SUPERFICIE_HA"), FieldType::Float);
  text("AVVERSITA", 100);
  text("BBCH", 50);
  text("OPERATORE", 100);
}

ReportDocument TreatmentRegisterReport(const MemTable &rows, const QString &farm, int season) {
  ReportDocument document = ListDocument(
      QStringLiteral("rpRegistroTrattamenti"), true, QStringLiteral("Registro:"),
      {QStringLiteral("Azienda: ") + farm, QStringLiteral("Stagione: ") + QString::number(season)},
      QString());
  document.title = QStringLiteral("Registro dei trattamenti");
  TableBlock table;
  table.banded = true;
  table.columns = {Col(QStringLiteral("Data"), 0.9),
                   Col(QStringLiteral("Ora"), 0.5, Align::Center),
                   Col(QStringLiteral("Particella"), 1.3),
                   Col(QStringLiteral("Identificativo"), 1.1),
                   Col(QStringLiteral("Coltura"), 1.2),
                   Col(QStringLiteral("Codice\nEPPO"), 0.7),
                   Col(QStringLiteral("Prodotto"), 1.5),
                   Col(QStringLiteral("N. Reg."), 0.6),
                   Col(QStringLiteral("Dose"), 0.6, Align::Right),
                   Col(QStringLiteral("UM"), 0.6),
                   Col(QStringLiteral("Superficie\n(ha)"), 0.7, Align::Right),
                   Col(QStringLiteral("Avversità"), 1.3),
                   Col(QStringLiteral("BBCH"), 1.0),
                   Col(QStringLiteral("Operatore"), 1.0)};
  const Reader r(rows);
  for (int i = 0; i < rows.recordCount(); ++i)
    table.rows.push_back({Plain(DateCellText(r.value(i, "DATA"))), Plain(r.text(i, "ORA")),
                          Plain(r.text(i, "PARTICELLA")), Plain(r.text(i, "IDENTIFICATIVO")),
                          Plain(r.text(i, "COLTURA")), Plain(r.text(i, "CODICE_EPPO")),
                          Plain(r.text(i, "PRODOTTO")), Plain(r.text(i, "NUM_REG")),
                          Plain(r.text(i, "DOSE")), Plain(r.text(i, "UM_DOSE")),
                          Plain(r.text(i, "SUPERFICIE_HA")), Plain(r.text(i, "AVVERSITA")),
                          Plain(r.text(i, "BBCH")), Plain(r.text(i, "OPERATORE"))});
  document.groups.push_back(Group{false, {std::move(table)}});
  return document;
}

}  // namespace report
