/*
 * Sets up the grid of the dose search: a picture column, a run of columns built from a table and
 * one hidden column, each bound by field name to the query inside Lookup. The constructor hands
 * that query to the base dialog, which loads it through Carica and filters it as the user types.
 * What is added here is column layout, two code lists and the reaction to the button of one
 * column.
 */
#include "dialogs/widgets/TfrmGetDosi.h"

#include "Common/DisplayTexts.h"
#include "Common/widgets/DataGrid.h"
#include "Common/widgets/GridRoutines.h"
#include "windows/widgets/ArchiveIcons.h"
#include "windows/widgets/TfrmInfo.h"

TfrmGetDosi::TfrmGetDosi(QWidget *parent, const QString &connectionName)
    : TfrmRicerca(parent), Lookup(connectionName) {
  setObjectName(QStringLiteral("TfrmGetDosi"));
  setWindowTitle(QStringLiteral("Dosi"));
  setTabella(&Lookup.qTabella);
  struct Column {
    const char *field;
    const char *caption;  // every column a person reads has an Italian caption
    int width;
  };
  static const Column columns[] = {
      {"Composizione", "Composizione", 200},
      {"Formulaz", "Form.", 50},
      {"Impiego", "Impiego in etichetta", 150},
      {"DECO_DETTAGLIO_IMP", "Dettaglio Impiego", 150},
      {"DecoImp", "Tipo Impiego", 90},
      {"NOME_SCI", "Nome Avversità in etichetta", 180},
      {"MS", "MS/AC", 50},
      {"DOSE_MIN", "Dose min.", 70},
      {"DOSE_MAX", "Dose max.", 70},
      {"DECO_UM_DOSE", "Unità Dose", 80},
      {"DOSE_MIN_2", "Dose min. 2", 70},
      {"DOSE_MAX_2", "Dose max. 2", 70},
      {"DECO_UM_DOSE_2", "Unità Dose 2", 80},
      {"ACQUA_HA_MIN", "Acqua l/ha min.", 90},
      {"ACQUA_HA_MAX", "Acqua l/ha max.", 90},
      {"QTA_MAX", "Q.tà max.", 70},
      {"DECO_UM_QTA_MAX", "Unità Q.tà max.", 90},
      {"NUM_MAX_INT", "N. max tratt. Colt.", 90},
      {"RIF_MAX_TRATT", "Rif. N. max coltura", 100},
      {"NUM_MAX_INT2", "N. max 2", 70},
      {"RIF_MAX_TRATT2", "Rif. n. max 2", 90},
      {"NUM_MAX_INT_AVV", "N. max altro", 80},
      {"INTERV_TRATT", "Intervallo gg. inf", 90},
      {"INTERV_TRATT_MAX", "Intervallo gg. sup", 90},
      {"DECO_SITO", "Sito", 100},
      {"DECO_METODO_DIST", "Metodo tratt.", 100},
      {"DECO_STADIO_AVV", "Stadio avversità", 100},
      {"DECO_STADIO_COLT", "Stadio coltura", 100},
      {"EPOCA_INTERVENTO", "Epoca intervento", 150},
      {"NOTE", "Note", 150},
      {"DECORRENZA", "Decorrenza Dosi", 90},
      {"SCADENZA_DOSI", "Scadenza Dosi", 90},
      {"DISTRIBUTORI", "Distributori", 150},
  };
  dbGrid->addColumn({.name = "dbGridBIO",
                     .fieldName = "BIO",
                     .caption = "Bio",
                     .width = 40,
                     .kind = GridDisplayKind::Image});
  // The grid name is the field name behind the prefix dbGrid, so DOSE_MIN becomes dbGridDOSE_MIN.
  // The code lists and the button handler below find their columns by these names, so renaming a
  // field in the table means changing them too.
  for (const Column &c : columns) {
    const QString field = QString::fromLatin1(c.field);
    GridColumn column{.name = QStringLiteral("dbGrid") + field,
                      .fieldName = field,
                      .caption = QString::fromUtf8(c.caption),
                      .width = c.width};
    if (field == QLatin1String("MS")) column.kind = GridDisplayKind::CheckMark;
    if (field == QLatin1String("EPOCA_INTERVENTO")) column.kind = GridDisplayKind::Button;
    dbGrid->addColumn(std::move(column));
  }
  dbGrid->addColumn(
      {.name = "dbGridCARENZA", .fieldName = "CARENZA", .caption = "I.S.", .visible = false});
  // One icon is enough, as BIO is the one column of image kind.
  dbGrid->setImages({QIcon(ArchiveIcons::Organic())});
  // Has to come after the loop, since both columns are addressed by name and must already exist.
  FillCodeCombo(*dbGrid, QStringLiteral("dbGridRIF_MAX_TRATT"), ReferencePeriodCodes());
  FillCodeCombo(*dbGrid, QStringLiteral("dbGridRIF_MAX_TRATT2"), ReferencePeriodCodes());

  connect(dbGrid, &DataGrid::buttonClicked, this, [this](int, const QString &column) {
    // The signal carries the column name, so a further column of button kind needs its own branch
    // here.
    if (column == QLatin1String("dbGridEPOCA_INTERVENTO"))
      ShowTextField(QStringLiteral("EPOCA_INTERVENTO"), Lookup.qTabella,
                    QStringLiteral("Epoca Intervento"), true, 200, 300);
  });
}

TfrmGetDosi::~TfrmGetDosi() {
  // Lookup is a member of this class and dies before the QWidget destructor deletes the child
  // widgets. Without this line the grid would still point to a destroyed table in between.
  dbGrid->setTable(nullptr);
}
