#include "assistant/PlanGrid.h"

#include "Common/ArchiveDates.h"
#include "Common/GridColumnFactory.h"
#include "assistant/TreatmentPlan.h"

namespace {

const QString kPrefix = QStringLiteral("cxGridAssTratt");

const QStringList kReadOnly = {"CONTROLLO", "NUM_REG",   "NOME_COMMERCIALE", "COMPOSIZIONE",
                               "COLTURA",   "AVVERSITA", "QUANTITA_TOT",     "UM_DOSE",
                               "IS",        "TIPO_AGR",  "VINCOLI"};

int widthOf(const QString &field) {
  static const QHash<QString, int> widths = {{"VINCOLI", 220},
                                             {"CONTROLLO", 95},
                                             {"DATA_TRATT", 120},
                                             {"APPEZZAMENTI", 120},
                                             {"SUPERFICIE_HA", 90},
                                             {"NUM_REG", 80},
                                             {"NOME_COMMERCIALE", 160},
                                             {"COMPOSIZIONE", 200},
                                             {"COLTURA", 120},
                                             {"VARIETA", 100},
                                             {"STADIO_COLTURA", 120},
                                             {"AVVERSITA", 140},
                                             {"GIUST_INT", 150},
                                             {"QUANTITA_TOT", 90},
                                             {"DOSE_HA", 90},
                                             {"UM_DOSE", 80},
                                             {"VOLUME_ACQUA_HA", 100},
                                             {"NOTE", 150},
                                             {"IS", 60},
                                             {"DATA_PRIMA_RACC", 100},
                                             {"TIPO_AGR", 150},
                                             {"MULTI_VINCOLI", 60}};
  return widths.value(field, 100);
}

}  // namespace

QString PlanColumnName(const QString &field) {
  return kPrefix + field;
}

const QStringList &PlanGridFields() {
  static const QStringList fields = {
      "VINCOLI",        "CONTROLLO",        "DATA_TRATT",   "APPEZZAMENTI", "SUPERFICIE_HA",
      "NUM_REG",        "NOME_COMMERCIALE", "COMPOSIZIONE", "COLTURA",      "VARIETA",
      "STADIO_COLTURA", "AVVERSITA",        "GIUST_INT",    "QUANTITA_TOT", "DOSE_HA",
      "UM_DOSE",        "VOLUME_ACQUA_HA",  "NOTE",         "IS",           "DATA_PRIMA_RACC",
      "TIPO_AGR",       "MULTI_VINCOLI"};
  return fields;
}

void DefinePlanGridColumns(GridData &grid) {
  for (const QString &field : PlanGridFields()) {
    GridColumn column = field == QLatin1String("VINCOLI")
                            ? ButtonColumn(kPrefix, field, QString(), widthOf(field))
                            : TextColumn(kPrefix, field, QString(), widthOf(field));
    column.readOnly = kReadOnly.contains(field);
    column.sortable = false;
    if (field == QLatin1String("UM_DOSE")) column.caption = QStringLiteral("Unità di misura");
    if (field == QLatin1String("MULTI_VINCOLI")) column.visible = false;
    if (field == QLatin1String("DATA_TRATT"))
      column.displayText = [](const MemTable &t, int record) {
        const QDateTime moment = t.recordValue(record, QStringLiteral("DATA_TRATT")).toDateTime();
        return moment.isValid() ? moment.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
      };
    if (field == QLatin1String("DATA_PRIMA_RACC"))
      column.displayText = [](const MemTable &t, int record) {
        return ArchiveDateText(t.recordValue(record, QStringLiteral("DATA_PRIMA_RACC")));
      };
    if (field == QLatin1String("NOME_COMMERCIALE"))
      column.footerSummary = {SummaryKind::Count, QStringLiteral("Record: #,0")};
    grid.addColumn(std::move(column));
  }
  grid.setRowStyle(PlanRowStyle);
}

GridStyle PendingLimitsStyle() {
  return GridStyle::custom(0x1F, 0x4E, 0xB4);
}

GridStyle PlanRowStyle(const MemTable &plan, int record) {
  const auto mark =
      PlanCheckMark(plan.recordValue(record, QStringLiteral("LIVELLO_CONTROLLO")).toInt());
  // Red is a breach only: the row waiting for its label limits has a
  // colour of its own, so the two are never taken for each other.
  if (mark == PlanCheckMark::Breach) return GridStyle::named(GridStyle::TestoRosso);
  if (plan.recordValue(record, QStringLiteral("MULTI_VINCOLI")).toBool())
    return PendingLimitsStyle();
  if (mark == PlanCheckMark::Warning) return GridStyle::named(GridStyle::TestoArancione);
  return GridStyle();
}

void ApplyOpzioniAss(GridData &grid, const AssistantFlags &flags, bool seasonChecked) {
  for (const QString &field : PlanGridFields())
    grid.setColumnVisible(PlanColumnName(field), field != QLatin1String("MULTI_VINCOLI") &&
                                                     AssistantColumnShown(flags, field));
  grid.setColumnVisible(PlanColumnName(QStringLiteral("CONTROLLO")), seasonChecked);
}
