#include "disciplines/DisciplineListGrid.h"

#include "Common/GridColumnFactory.h"
#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "data/TDmVek.h"

namespace {

const QString kList = QStringLiteral("dbGridDisc");

// A flag of the row; VekError when its value cannot be read.
bool flag(const MemTable &t, int record, const char *field) {
  return VarToBoolZ(t.recordValue(record, QLatin1String(field)));
}

GridColumn regionLink(const QString &prefix) {
  // The page opens the document itself (LINK_PDF of the rule list's row).
  GridColumn region =
      LinkColumn(prefix, QStringLiteral("Regione"), QStringLiteral("Regione"), 110,
                 [](const MemTable &t, int record) {
                   return t.recordValue(record, QStringLiteral("Regione")).toString();
                 });
  region.openLinks = false;
  region.footerSummary = {SummaryKind::Count, QStringLiteral("Record: #,0")};
  region.groupSummary = {SummaryKind::Count, QStringLiteral("#,0")};
  return region;
}

GridColumn period(const QString &prefix) {
  GridColumn column =
      TextColumn(prefix, QStringLiteral("MAX_TRATT_PER"), QStringLiteral("Rif."), 60);
  column.displayText = [](const MemTable &t, int record) {
    return TDmVek::PeriodText(t.recordValue(record, QStringLiteral("MAX_TRATT_PER")).toString());
  };
  return column;
}

}  // namespace

GridStyle DisciplineRowStyle(const MemTable &t, int record) {
  // A flag that cannot be read leaves the whole row in the normal style,
  // whichever flag it is (an unreadable authorisation is no missing one).
  try {
    if (flag(t, record, "RevocatoPa1") || flag(t, record, "RevocatoPa2") ||
        flag(t, record, "RevocatoPa3") || !flag(t, record, "ImpiegoAutorizPA1") ||
        flag(t, record, "ImpiegoRevocatoPA1"))
      return GridStyle::named(GridStyle::TestoRosso);
    if (flag(t, record, "ScortePa1") || flag(t, record, "ScortePa2") ||
        flag(t, record, "ScortePa3") || flag(t, record, "ImpiegoScortePA1"))
      return GridStyle::named(GridStyle::TestoArancione);
  } catch (const VekError &) {
    return GridStyle();
  }
  return GridStyle();
}

void DefineDisciplineListColumns(GridData &grid) {
  const QString &p = kList;
  grid.addColumn(regionLink(p));
  grid.addColumn(TextColumn(p, QStringLiteral("Coltura"), QStringLiteral("Coltura"), 110));
  grid.addColumn(TextColumn(p, QStringLiteral("Intervento"), QStringLiteral("Intervento"), 70));
  grid.addColumn(
      TextColumn(p, QStringLiteral("Avversita"), QStringLiteral("Avversità/Target"), 140));
  for (int i = 1; i <= 3; ++i)
    grid.addColumn(TextColumn(p, QStringLiteral("SostAtt%1").arg(i),
                              QStringLiteral("Sost. attiva %1").arg(i), 140));
  grid.addColumn(ButtonColumn(p, QStringLiteral("Vincoli"), QStringLiteral("Vincoli"), 90));
  grid.addColumn(TextColumn(p, QStringLiteral("NOTE"), QStringLiteral("Note"), 200));
  grid.addColumn(CheckColumn(p, QStringLiteral("MAX"), QStringLiteral("Deroga"), 50));
  grid.addColumn(TextColumn(p, QStringLiteral("ANNO"), QStringLiteral("Anno"), 50));
  grid.addColumn(TextColumn(p, QStringLiteral("LIMITAZIONI_USO"),
                            QStringLiteral("Limitazioni d'uso"), 200, false));
  for (const char *field :
       {"RevocatoPa1", "RevocatoPa2", "RevocatoPa3", "ScortePa1", "ScortePa2", "ScortePa3",
        "ImpiegoRevocatoPA1", "ImpiegoScortePA1", "ImpiegoAutorizPA1", "AvversitaSci", "LINK_PDF"})
    grid.addColumn(HiddenColumn(p, QString::fromLatin1(field)));
  grid.setRowStyle(DisciplineRowStyle);
}

void ShowDisciplineListShape(const DisciplineListShape &shape, GridData &grid) {
  SetColumnsVisible(grid, {kList + QStringLiteral("SostAtt2")}, shape.secondSubstance);
  SetColumnsVisible(grid, {kList + QStringLiteral("SostAtt3")}, shape.thirdSubstance);
  SetColumnsVisible(grid, {kList + QStringLiteral("NOTE")}, shape.notes);
}

void DefineTreatmentCountColumns(GridData &grid) {
  const QString p = QStringLiteral("dbgDiscNMaxTrattSa");
  grid.addColumn(regionLink(p));
  grid.addColumn(TextColumn(p, QStringLiteral("Coltura"), QStringLiteral("Coltura"), 140));
  for (int i = 1; i <= 3; ++i)
    grid.addColumn(TextColumn(p, QStringLiteral("SostAtt%1").arg(i),
                              QStringLiteral("Sostanza Attiva %1").arg(i), 150));
  grid.addColumn(
      TextColumn(p, QStringLiteral("NUM_MAX_TRATT"), QStringLiteral("N° Max tratt."), 80));
  grid.addColumn(period(p));
  grid.addColumn(TextColumn(p, QStringLiteral("NOTE"), QStringLiteral("Note"), 220));
  grid.addColumn(TextColumn(p, QStringLiteral("ANNO"), QStringLiteral("Anno"), 50));
}

void DefineGroupCountColumns(GridData &grid) {
  const QString p = QStringLiteral("dbgTrattXGrpSa");
  grid.addColumn(regionLink(p));
  grid.addColumn(TextColumn(p, QStringLiteral("Coltura"), QStringLiteral("Coltura"), 140));
  grid.addColumn(TextColumn(p, QStringLiteral("NomeGruppo"), QStringLiteral("Gruppo"), 120));
  grid.addColumn(TextColumn(p, QStringLiteral("DecoGruppoSa"),
                            QStringLiteral("Sostanze Attive del Gruppo"), 280));
  grid.addColumn(
      TextColumn(p, QStringLiteral("NUM_MAX_TRATT"), QStringLiteral("N° Max tratt."), 80));
  grid.addColumn(period(p));
  grid.addColumn(TextColumn(p, QStringLiteral("NOTE"), QStringLiteral("Note"), 220));
  grid.addColumn(TextColumn(p, QStringLiteral("ANNO"), QStringLiteral("Anno"), 50));
}

GridStyle ComparisonRegionStyle(const DisciplineComparisonView &view, const QString &sigla,
                                ComparisonPage page) {
  GridStyle style;
  if (view.noCrop.contains(sigla)) {
    style.kind = GridStyle::Custom;
    style.hasBackground = true;
    style.backgroundRgb = 0xFFB0B0;
  } else if (page == ComparisonPage::ByAdversity && view.noAdversity.contains(sigla)) {
    style.kind = GridStyle::Custom;
    style.hasBackground = true;
    style.backgroundRgb = 0xC0C0C0;
  }
  return style;
}

void DefineComparisonColumns(GridData &grid, const QString &prefix,
                             const DisciplineComparisonView &view, ComparisonPage page) {
  grid.clearColumns();
  for (int i = 1; i <= 3; ++i)
    grid.addColumn(TextColumn(prefix, QStringLiteral("SostAtt%1").arg(i),
                              QStringLiteral("Sost. attiva %1").arg(i), 150));
  GridColumn *first = grid.column(prefix + QStringLiteral("SostAtt1"));
  first->footerSummary = {SummaryKind::Count, QStringLiteral("Record: #,0")};
  first->groupSummary = {SummaryKind::Count, QStringLiteral("#,0")};
  for (const ComparisonRegion &region : view.regions) {
    if (grid.column(prefix + region.sigla)) continue;
    // The caption on two lines, the region over its update ("LIG" over
    // "05/2025"), so that a column narrow enough for twenty regions still
    // shows it whole.
    QString caption = region.caption;
    const int blank = caption.indexOf(QLatin1Char(' '));
    if (blank > 0) caption[blank] = QLatin1Char('\n');
    GridColumn column = TextColumn(prefix, region.sigla, caption, 56);
    column.alignment = Qt::AlignCenter;
    column.filterable = false;  // a region column takes no column filter
    const GridStyle shade = ComparisonRegionStyle(view, region.sigla, page);
    if (!shade.isNone()) column.style = [shade](const MemTable &, int) { return shade; };
    grid.addColumn(column);
  }
  for (const char *field : {"CODICE_PA1", "CODICE_PA2", "CODICE_PA3"})
    grid.addColumn(HiddenColumn(prefix, QString::fromLatin1(field)));
}
