#include "substances/SubstanceListGrid.h"

#include "Common/ArchiveDates.h"
#include "Common/DisplayTexts.h"
#include "Common/GridColumnFactory.h"
#include "Common/VEKUtils.h"
#include "data/ArchiveImages.h"

namespace {

const QString kListPrefix = QStringLiteral("dbGridPa");
const QString kSheetPrefix = QStringLiteral("dbgPaScheda");

bool flag(const MemTable &t, int record, const char *field) {
  return VarToBoolZ(t.recordValue(record, QLatin1String(field)));
}

QStringList columnNames(std::initializer_list<const char *> fields) {
  QStringList names;
  for (const char *field : fields) names << kListPrefix + QLatin1String(field);
  return names;
}

}  // namespace

GridStyle SubstanceRowStyle(const MemTable &table, int record, bool useExpiryShown) {
  try {
    if (flag(table, record, "SCORTE")) return GridStyle::named(GridStyle::TestoArancione);
    if (flag(table, record, "REVOCATO")) return GridStyle::named(GridStyle::TestoRosso);
    if (useExpiryShown &&
        ArchiveDateOf(table.recordValue(record, QStringLiteral("SCADENZA_IMP"))).isValid())
      return GridStyle::named(GridStyle::TestoArancione);
  } catch (const VekError &) {
  }
  return GridStyle();
}

GridStyle SubstanceSheetListStyle(const MemTable &table, int record) {
  try {
    if (flag(table, record, "SCORTE") || flag(table, record, "CARENZA_DIVERSA"))
      return GridStyle::named(GridStyle::TestoArancione);
    if (flag(table, record, "REVOCATO")) return GridStyle::named(GridStyle::TestoRosso);
  } catch (const VekError &) {
  }
  return GridStyle();
}

QString SubstanceNameText(const MemTable &table, int record) {
  QString name = table.recordValue(record, QStringLiteral("DecodificaD")).toString();
  try {
    if (flag(table, record, "REVOCATO")) name += QStringLiteral(" (**)");
  } catch (const VekError &) {
  }
  return name;
}

QString LimitText(const MemTable &table, int record) {
  try {
    return LimitValueText(table.recordValue(record, QStringLiteral("LMR")),
                          flag(table, record, "DetAna"));
  } catch (const VekError &) {
    return QString();
  }
}

void DefineSubstanceListColumns(GridData &grid) {
  const QString &p = kListPrefix;
  GridColumn name =
      TextColumn(p, QStringLiteral("DecodificaD"), QStringLiteral("Sostanza Attiva"), 220);
  name.displayText = SubstanceNameText;
  grid.addColumn(name);
  grid.addColumn(ImageColumn(p, QStringLiteral("BIOLOGICO"), QStringLiteral("Bio"), 40));
  grid.addColumn(TextColumn(p, QStringLiteral("Tipologia"), QStringLiteral("Tipologia"), 140));
  grid.addColumn(
      TextColumn(p, QStringLiteral("NOME_COLTURA"), QStringLiteral("Impiego"), 140, false));
  grid.addColumn(
      TextColumn(p, QStringLiteral("DecoImp"), QStringLiteral("Tipo Impiego"), 100, false));
  grid.addColumn(
      TextColumn(p, QStringLiteral("NOME_DERRATA"), QStringLiteral("Derrata"), 120, false));
  grid.addColumn(
      TextColumn(p, QStringLiteral("NOME_CONCIA"), QStringLiteral("Concia"), 120, false));
  grid.addColumn(
      TextColumn(p, QStringLiteral("NOME_ALTRO"), QStringLiteral("Altro impiego"), 120, false));
  GridColumn interval = TextColumn(p, QStringLiteral("CARENZA"),
                                   QStringLiteral("Intervallo sicurezza min."), 90, false);
  interval.displayText = [](const MemTable &t, int record) {
    return DaysOrDash(t.recordValue(record, QStringLiteral("CARENZA")));
  };
  grid.addColumn(interval);
  GridColumn limit = TextColumn(p, QStringLiteral("LMR"), QStringLiteral("LMR"), 70, false);
  limit.displayText = LimitText;
  grid.addColumn(limit);
  grid.addColumn(
      DateColumn(p, QStringLiteral("SCADENZA_IMP"), QStringLiteral("Scadenza coltura"), 90, false));
  grid.addColumn(
      TextColumn(p, QStringLiteral("GruppoChimico"), QStringLiteral("Gruppo Chimico"), 160));
  grid.addColumn(CheckColumn(p, QStringLiteral("CORROBORANTI"), QStringLiteral("CRB"), 45));
  grid.addColumn(CheckColumn(p, QStringLiteral("SOST_BASE"), QStringLiteral("SB"), 45));
  grid.addColumn(CheckColumn(p, QStringLiteral("SOST_BASSO_RISCHIO"), QStringLiteral("SBR"), 45));
  grid.addColumn(CheckColumn(p, QStringLiteral("CANDIDATA_SOST"), QStringLiteral("CS"), 45));
  grid.addColumn(ButtonColumn(p, QStringLiteral("CODICE_MOA"), QStringLiteral("Codice MoA"), 100));
  grid.addColumn(
      TextColumn(p, QStringLiteral("DECO_GRUPPO_MOA"), QStringLiteral("Gruppo MoA"), 160));
  grid.addColumn(
      ImageColumn(p, QStringLiteral("RevisioneEu"), QStringLiteral("Stato UE"), 60, EuReviewImage));
  grid.addColumn(
      DateColumn(p, QStringLiteral("SCAD_ISCR_ALLEGATO_I"), QStringLiteral("Scadenza UE"), 90));
  grid.addColumn(UseLightColumn(p));
  grid.addColumn(DateColumn(p, QStringLiteral("DATA_REVOCA_AUT"),
                            QStringLiteral("Revoca autorizzazioni"), 90));
  grid.addColumn(DateColumn(p, QStringLiteral("SCADENZA_COMMERCIO"),
                            QStringLiteral("Scadenza commercio"), 90));
  grid.addColumn(
      DateColumn(p, QStringLiteral("DATA_ULTIMO_IMP"), QStringLiteral("Scadenza utilizzo"), 90));

  // Hidden: the export twins of "Stato UE" and "Uso", and the fields that
  // only carry data.
  grid.addColumn(HiddenColumn(p, QStringLiteral("Bio")));
  GridColumn euExport =
      TextColumn(p, QStringLiteral("RevisioneEu"), QStringLiteral("Stato UE"), 60, false);
  euExport.name = p + QStringLiteral("RevisioneEuExcel");
  euExport.displayText = [](const MemTable &t, int record) {
    switch (t.recordValue(record, QStringLiteral("RevisioneEu")).toInt()) {
      case 1:
        return QStringLiteral("Si");
      case 2:
        return QStringLiteral("No");
      default:
        return QString();
    }
  };
  grid.addColumn(euExport);
  grid.addColumn(UseExportColumn(p));
  for (const char *field : {"REVOCATO", "DetAna", "SCORTE", "CARENZA_DIVERSA", "CODICE"})
    grid.addColumn(HiddenColumn(p, QString::fromLatin1(field)));

  GridData *owner = &grid;
  grid.setRowStyle([owner](const MemTable &t, int record) {
    const GridColumn *expiry = owner->column(kListPrefix + QStringLiteral("SCADENZA_IMP"));
    return SubstanceRowStyle(t, record, expiry && expiry->visible);
  });
  grid.sortBy(p + QStringLiteral("DecodificaD"), Qt::AscendingOrder);
}

void DefineSubstanceSheetListColumns(GridData &grid) {
  GridData list;
  DefineSubstanceListColumns(list);
  for (int i = 0; i < list.columnCount(); ++i) {
    GridColumn c = list.columns().at(i);
    c.name = kSheetPrefix + c.name.mid(kListPrefix.size());
    c.visible = c.name == kSheetPrefix + QStringLiteral("DecodificaD");
    if (c.visible) {
      c.width = 200;
      c.style = SubstanceSheetListStyle;
    }
    grid.addColumn(c);
  }
  grid.sortBy(kSheetPrefix + QStringLiteral("DecodificaD"), Qt::AscendingOrder);
}

QStringList SubstanceSheetSortFields() {
  return {QStringLiteral("DecodificaD"),  QStringLiteral("Tipologia"),
          QStringLiteral("BIOLOGICO"),    QStringLiteral("NOME_COLTURA"),
          QStringLiteral("NOME_DERRATA"), QStringLiteral("NOME_CONCIA"),
          QStringLiteral("NOME_ALTRO"),   QStringLiteral("CARENZA"),
          QStringLiteral("RevisioneEu"),  QStringLiteral("GruppoChimico")};
}

void ShowFilterColumns(const SubstanceListColumns &shown, GridData &list) {
  SetColumnsVisible(list, columnNames({"NOME_COLTURA", "DecoImp"}), shown.use);
  SetColumnsVisible(list, columnNames({"NOME_DERRATA", "NOME_CONCIA", "NOME_ALTRO"}), false);
  SetColumnsVisible(list, columnNames({"CARENZA", "LMR", "SCADENZA_IMP"}), shown.cropInterval);
}
