#include "products/ProductSheetGrids.h"

#include "Common/DisplayTexts.h"
#include "Common/GridColumnFactory.h"
#include "Common/VEKUtils.h"
#include "data/ArchiveImages.h"

QString CompositionGridHint() {
  return QStringLiteral("\"doppio click\" sulla sostanza attiva per visualizzare la scheda");
}

void DefineCompositionColumns(GridData &grid) {
  const QString p = QStringLiteral("dbgComposizione");
  grid.addColumn(
      TextColumn(p, QStringLiteral("SostanzaAttiva"), QStringLiteral("Sostanza Attiva"), 220));
  GridColumn percent = TextColumn(p, QStringLiteral("PERCENTUALE"), QStringLiteral("%"), 60);
  percent.valueType = FieldType::Float;
  grid.addColumn(percent);
  GridColumn grams = TextColumn(p, QStringLiteral("GRAMMI_LITRO"), QStringLiteral("g/l"), 60);
  grams.valueType = FieldType::Float;
  grams.displayText = [](const MemTable &t, int record) {
    try {
      const double value = VarToFloatZ(t.recordValue(record, QStringLiteral("GRAMMI_LITRO")));
      return value == 0 ? QString() : GeneralNumberText(value);
    } catch (const VekError &) {
      return QString();
    }
  };
  grid.addColumn(grams);
  for (const auto &[field, caption] :
       {std::pair{"SOST_BASE", "SB"}, std::pair{"CANDIDATA_SOST", "CS"},
        std::pair{"CORROBORANTI", "CRB"}, std::pair{"SOST_BASSO_RISCHIO", "SBR"}}) {
    grid.addColumn(CheckColumn(p, QString::fromLatin1(field), QString::fromLatin1(caption), 45));
  }
  grid.addColumn(
      ImageColumn(p, QStringLiteral("RevisioneEu"), QStringLiteral("Rev. UE"), 60, EuReviewImage));
  grid.addColumn(
      TextColumn(p, QStringLiteral("GruppoChimico"), QStringLiteral("Gruppo Chimico"), 160));
  grid.addColumn(TextColumn(p, QStringLiteral("CodMoa"), QStringLiteral("Codice MoA"), 80));
  grid.addColumn(TextColumn(p, QStringLiteral("COD_PA"), QStringLiteral("COD_PA"), 80, false));
  grid.sortBy(p + QStringLiteral("SostanzaAttiva"), Qt::AscendingOrder);
}

void DefineDistributorColumns(GridData &grid) {
  const QString p = QStringLiteral("cxDistributori");
  grid.addColumn(
      LinkColumn(p, QStringLiteral("RAGIONE_SOCIALE"), QStringLiteral("Distributori"), 260,
                 [](const MemTable &t, int record) {
                   return t.recordValue(record, QStringLiteral("WEB1")).toString().trimmed();
                 }));
  // The sheet opens the link, telling when it cannot (OpenWithShell).
  grid.column(p + QStringLiteral("RAGIONE_SOCIALE"))->openLinks = false;
  grid.addColumn(HiddenColumn(p, QStringLiteral("WEB1")));
}
