#include "products/ProductSheetGrids.h"

#include "Common/DisplayTexts.h"
#include "Common/VEKUtils.h"
#include "products/ArchiveDates.h"

namespace {

GridColumn column(const QString &prefix, const QString &field, const QString &caption, int width,
                  bool visible = true) {
  GridColumn c;
  c.name = prefix + field;
  c.fieldName = field;
  c.caption = caption;
  c.width = width;
  c.visible = visible;
  return c;
}

GridColumn dateColumn(const QString &prefix, const QString &field, const QString &caption) {
  GridColumn c = column(prefix, field, caption, 80);
  c.displayText = [field](const MemTable &t, int record) {
    return ArchiveDateText(t.recordValue(record, field));
  };
  return c;
}

}  // namespace

QString CompositionGridHint() {
  return QStringLiteral("\"doppio click\" sulla sostanza attiva per visualizzare la scheda");
}

void DefineCompositionColumns(GridData &grid) {
  const QString p = QStringLiteral("dbgComposizione");
  grid.addColumn(
      column(p, QStringLiteral("SostanzaAttiva"), QStringLiteral("Sostanza Attiva"), 220));
  GridColumn percent = column(p, QStringLiteral("PERCENTUALE"), QStringLiteral("%"), 60);
  percent.valueType = FieldType::Float;
  grid.addColumn(percent);
  GridColumn grams = column(p, QStringLiteral("GRAMMI_LITRO"), QStringLiteral("g/l"), 60);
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
    GridColumn check = column(p, QString::fromLatin1(field), QString::fromLatin1(caption), 45);
    check.kind = GridDisplayKind::CheckMark;
    grid.addColumn(check);
  }
  GridColumn review = column(p, QStringLiteral("RevisioneEu"), QStringLiteral("Rev. UE"), 60);
  review.kind = GridDisplayKind::Image;
  review.image = [](const MemTable &t, int record) {
    switch (t.recordValue(record, QStringLiteral("RevisioneEu")).toInt()) {
      case 1:
        return CompositionImages::kApproved;
      case 2:
        return CompositionImages::kNotApproved;
      default:
        return -1;
    }
  };
  grid.addColumn(review);
  grid.addColumn(column(p, QStringLiteral("GruppoChimico"), QStringLiteral("Gruppo Chimico"), 160));
  grid.addColumn(column(p, QStringLiteral("CodMoa"), QStringLiteral("Codice MoA"), 80));
  grid.addColumn(column(p, QStringLiteral("COD_PA"), QStringLiteral("COD_PA"), 80, false));
  grid.sortBy(p + QStringLiteral("SostanzaAttiva"), Qt::AscendingOrder);
}

void DefineDistributorColumns(GridData &grid) {
  GridColumn name = column(QStringLiteral("cxDistributori"), QStringLiteral("RAGIONE_SOCIALE"),
                           QStringLiteral("Distributori"), 260);
  name.kind = GridDisplayKind::Hyperlink;
  name.link = [](const MemTable &t, int record) {
    return t.recordValue(record, QStringLiteral("WEB1")).toString().trimmed();
  };
  grid.addColumn(name);
  grid.addColumn(column(QStringLiteral("cxDistributori"), QStringLiteral("WEB1"),
                        QStringLiteral("WEB1"), 100, false));
}

GridStyle UseSummaryRowStyle(const MemTable &table, int record) {
  try {
    if (VarToBoolZ(table.recordValue(record, QStringLiteral("CARENZA_DIVERSA"))))
      return GridStyle::named(GridStyle::TestoArancione);
    if (VarToBoolZ(table.recordValue(record, QStringLiteral("REVOCATO"))))
      return GridStyle::named(GridStyle::TestoRosso);
  } catch (const VekError &) {
  }
  return GridStyle();
}

QString UseSummaryGroupText(const QString &text) {
  QString result = text;
  const int at = result.indexOf(QStringLiteral(" : "));
  if (at >= 0) result.remove(at, 3);
  return result;
}

void DefineUseSummaryColumns(GridData &grid) {
  const QString p = QStringLiteral("dbgRiepilogoImpPr");
  GridColumn type = column(p, QStringLiteral("TipoImp"), QString(), 80, false);
  type.groupIndex = 0;
  grid.addColumn(type);
  grid.addColumn(column(p, QStringLiteral("Decodifica"), QStringLiteral("Impiego"), 150));
  GridColumn interval = column(p, QStringLiteral("CARENZA"), QStringLiteral("I.S."), 60);
  interval.displayText = [](const MemTable &t, int record) {
    return CarenzaText(t.recordValue(record, QStringLiteral("CARENZA")),
                       t.recordValue(record, QStringLiteral("CARENZA_P")));
  };
  grid.addColumn(interval);
  grid.addColumn(column(p, QStringLiteral("RIFERIMENTO"), QStringLiteral("Descrizione"), 100));
  grid.addColumn(dateColumn(p, QStringLiteral("DECORRENZA_IMP"), QStringLiteral("Decorrenza")));
  grid.addColumn(dateColumn(p, QStringLiteral("SCADENZA_IMP"), QStringLiteral("Scadenza")));
  for (const char *field : {"CODICE", "REVOCATO", "CARENZA_DIVERSA", "CARENZA_P"})
    grid.addColumn(column(p, QString::fromLatin1(field), QString::fromLatin1(field), 60, false));
  grid.setRowStyle(UseSummaryRowStyle);
  grid.setGroupRowStyle(GridStyle::named(GridStyle::Grass));
  grid.setGroupText(
      [](const GridGroup &, const QString &text) { return UseSummaryGroupText(text); });
}
