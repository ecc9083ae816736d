/*
 * Builds the columns of the product list grid and of the narrow list beside the sheet, and
 * switches some of them on or off for each filter run. The narrow list is derived from the full
 * one by renaming its columns, so a column added to the full list appears in both. Row colour and
 * the mark on revoked names are computed from the record when a cell is shown. Column names join a
 * grid prefix and a field name, and sorting and visibility rely on that.
 */
#include "products/ProductListGrid.h"

#include "Common/DisplayTexts.h"
#include "Common/GridColumnFactory.h"
#include "Common/VEKUtils.h"
#include "data/ArchiveImages.h"

namespace {

// The prefix comes before the field name in a column's name, as in dbGridPrCARENZA. The narrow
// list swaps this prefix for its own, so every column of the full list has to start with it.
const QString kListPrefix = QStringLiteral("dbGridPr");
const QString kSheetPrefix = QStringLiteral("dbgPrScheda");

// A null counts as false; a value that does not convert raises a VekError, which both callers
// catch.
bool flag(const MemTable &t, int record, const QString &field) {
  return VarToBoolZ(t.recordValue(record, field));
}

// The fields of the list that no visible column of the list shows; they
// exist hidden to carry sort orders, filters and exports.
const char *const kHiddenFields[] = {
    "NOME_DERRATA",
    "NOME_CONCIA",
    "NOME_ALTRO",
    "CARENZA_P",
    "INDICAZIONI_PERICOLO",
    "REVOCATO",
    "SCADENZA_AUT_STR",
    "P_SA1",
    "P_SA2",
    "P_SA3",
    "P_SA4",
    "P_SA5",
    "P_SA6",
    "SA2",
    "SA3",
    "SA4",
    "SA5",
    "SA6",
    "SCORTE",
    "CARENZA_DIVERSA",
};

}  // namespace

// The order decides: a revoked product that also has SCORTE set is orange, not red. A VekError on
// one of the first two flags ends the test, so REVOCATO is then not looked at and the row keeps
// the default style.
GridStyle ProductRowStyle(const MemTable &table, int record) {
  try {
    if (flag(table, record, QStringLiteral("SCORTE")) ||
        flag(table, record, QStringLiteral("CARENZA_DIVERSA")))
      return GridStyle::named(GridStyle::TestoArancione);
    if (flag(table, record, QStringLiteral("REVOCATO")))
      return GridStyle::named(GridStyle::TestoRosso);
  } catch (const VekError &) {
  }
  return GridStyle();
}

// The name is read before the try block, so a REVOCATO value that does not convert costs only the
// mark, not the name.
QString ProductNameText(const MemTable &table, int record) {
  QString name = table.recordValue(record, QStringLiteral("NomeCommercialeD")).toString();
  try {
    if (flag(table, record, QStringLiteral("REVOCATO"))) name += QStringLiteral(" (**)");
  } catch (const VekError &) {
  }
  return name;
}

void DefineProductListColumns(GridData &grid) {
  const QString &p = kListPrefix;
  GridColumn name =
      TextColumn(p, QStringLiteral("NomeCommercialeD"), QStringLiteral("Prodotto"), 220);
  name.displayText = ProductNameText;
  grid.addColumn(name);

  grid.addColumn(ImageColumn(p, QStringLiteral("BIO"), QStringLiteral("Bio"), 40));
  grid.addColumn(
      TextColumn(p, QStringLiteral("Composizione"), QStringLiteral("Composizione"), 260));
  grid.addColumn(ButtonColumn(p, QStringLiteral("CodMoa"), QStringLiteral("Codice MoA"), 110));
  grid.addColumn(TextColumn(p, QStringLiteral("Formulaz"), QStringLiteral("Form."), 50));
  grid.addColumn(TextColumn(p, QStringLiteral("Tipologia"), QStringLiteral("Tipologia"), 140));
  grid.addColumn(
      TextColumn(p, QStringLiteral("NOME_COLTURA"), QStringLiteral("Impiego"), 140, false));
  grid.addColumn(
      TextColumn(p, QStringLiteral("DecoImp"), QStringLiteral("Tipo Impiego"), 100, false));
  GridColumn interval = TextColumn(p, QStringLiteral("CARENZA"), QStringLiteral("I.S."), 70, false);
  // The cell combines two fields, so the rows must supply CARENZA_P as well, although its own
  // column stays hidden.
  interval.displayText = [](const MemTable &t, int record) {
    return CarenzaText(t.recordValue(record, QStringLiteral("CARENZA")),
                       t.recordValue(record, QStringLiteral("CARENZA_P")));
  };
  grid.addColumn(interval);
  grid.addColumn(
      TextColumn(p, QStringLiteral("NOME_SCI"), QStringLiteral("Avversità"), 160, false));
  grid.addColumn(TextColumn(p, QStringLiteral("NUM_REG"), QStringLiteral("Num. Reg."), 70));
  grid.addColumn(TextColumn(p, QStringLiteral("DataReg"), QStringLiteral("Data Reg."), 80));
  grid.addColumn(CheckColumn(p, QStringLiteral("PPO"), QStringLiteral("PFnPO")));
  grid.addColumn(CheckColumn(p, QStringLiteral("USO_NON_PROF"), QStringLiteral("PFnPE")));
  GridColumn warning =
      TextColumn(p, QStringLiteral("COD_AVVERTENZA_CLP"), QStringLiteral("Avvertenza"), 90);
  // The field stores a one-letter code and the cell shows the word for it: a stored P appears as
  // Pericolo.
  AddImageComboItem(warning.items, QStringLiteral("Nessuna"), QStringLiteral("N"), -1);
  AddImageComboItem(warning.items, QStringLiteral("Attenzione"), QStringLiteral("A"), -1);
  AddImageComboItem(warning.items, QStringLiteral("Pericolo"), QStringLiteral("P"), -1);
  AddImageComboItem(warning.items, QStringLiteral("Irritante"), QStringLiteral("I"), -1);
  grid.addColumn(warning);
  grid.addColumn(TextColumn(p, QStringLiteral("Pittogrammi"), QStringLiteral("Pittogrammi"), 120));
  grid.addColumn(TextColumn(p, QStringLiteral("FrasiH"), QStringLiteral("Frasi H"), 160));
  grid.addColumn(TextColumn(p, QStringLiteral("TitolareRegistrazione"),
                            QStringLiteral("Titolare registrazione"), 160));
  grid.addColumn(CheckColumn(p, QStringLiteral("IN_VENDITA"), QStringLiteral("In catalogo")));
  grid.addColumn(
      TextColumn(p, QStringLiteral("DISTRIBUTORI"), QStringLiteral("Distributori"), 160));
  grid.addColumn(UseLightColumn(p));
  grid.addColumn(TextColumn(p, QStringLiteral("REVOCA_AUTORIZZAZIONE"),
                            QStringLiteral("Revoca autorizzazioni"), 90));
  grid.addColumn(TextColumn(p, QStringLiteral("SCADENZA_COMMERCIO"),
                            QStringLiteral("Scadenza commercio"), 90));
  grid.addColumn(
      TextColumn(p, QStringLiteral("SCADENZA_UTILIZZO"), QStringLiteral("Scadenza utilizzo"), 90));
  grid.addColumn(
      TextColumn(p, QStringLiteral("SCADENZA_IMP"), QStringLiteral("Scadenza coltura"), 90, false));

  // Hidden: the mixture group, the export twins of BIO and Uso, and the
  // fields that only carry data.
  grid.addColumn(TextColumn(p, QStringLiteral("Miscela"), QStringLiteral("Miscela"), 200, false));
  GridColumn bioExcel = TextColumn(p, QStringLiteral("BIO"), QStringLiteral("Bio"), 40, false);
  // BIO already has an image column, so this second column on the same field needs its own name to
  // be addressed separately. It gives the value as text, with null shown as No.
  bioExcel.name = p + QStringLiteral("BioExcel");
  bioExcel.displayText = [](const MemTable &t, int record) {
    return VarToBoolZ(t.recordValue(record, QStringLiteral("BIO"))) ? QStringLiteral("Si")
                                                                    : QStringLiteral("No");
  };
  grid.addColumn(bioExcel);
  grid.addColumn(UseExportColumn(p));
  for (const char *field : kHiddenFields)
    grid.addColumn(HiddenColumn(p, QString::fromLatin1(field)));

  grid.setRowStyle(ProductRowStyle);
  grid.sortBy(p + QStringLiteral("NomeCommercialeD"), Qt::AscendingOrder);
}

// Builds the full list in a temporary grid and takes over only its columns; its row style and sort
// order are not carried across, so both are set again here.
void DefineProductSheetListColumns(GridData &grid) {
  GridData list;
  DefineProductListColumns(list);
  for (int i = 0; i < list.columnCount(); ++i) {
    GridColumn c = list.columns().at(i);
    // Cuts the eight characters of the old prefix and puts the new one in front: dbGridPrCARENZA
    // becomes dbgPrSchedaCARENZA. The part after the prefix stays equal, which lets columns of the
    // two grids be matched.
    c.name = kSheetPrefix + c.name.mid(kListPrefix.size());
    c.visible = c.fieldName == QLatin1String("NomeCommercialeD") &&
                !c.name.endsWith(QLatin1String("Excel"));
    if (c.visible) {
      c.width = 200;
      c.style = ProductRowStyle;
    }
    grid.addColumn(c);
  }
  grid.sortBy(kSheetPrefix + QStringLiteral("NomeCommercialeD"), Qt::AscendingOrder);
}

// Each call passes a value for every column it handles, true or false, so a column shown by an
// earlier run is hidden again when the next one does not need it.
void ShowFilterColumns(const ProductListColumns &shown, GridData &list, GridData &doses) {
  const auto names = [](const QString &prefix, std::initializer_list<const char *> fields) {
    QStringList columns;
    for (const char *field : fields) columns << prefix + QLatin1String(field);
    return columns;
  };
  SetColumnsVisible(list, names(kListPrefix, {"NOME_COLTURA", "DecoImp"}), shown.use);
  SetColumnsVisible(list, names(kListPrefix, {"CARENZA"}), shown.cropInterval);
  // Either reason is enough: with cropInterval false and useExpiry true, SCADENZA_IMP is shown
  // while CARENZA stays hidden.
  SetColumnsVisible(list, names(kListPrefix, {"SCADENZA_IMP"}),
                    shown.cropInterval || shown.useExpiry);
  SetColumnsVisible(list, names(kListPrefix, {"NOME_SCI"}), shown.adversity);
  SetColumnsVisible(list, names(kListPrefix, {"CARENZA_P"}), false);
  SetColumnsVisible(doses, names(QStringLiteral("dbGridPrDosi"), {"CARENZA"}), shown.cropInterval);
  SetColumnsVisible(doses, names(QStringLiteral("dbGridPrDosi"), {"CARENZA_P"}), false);
}
