#pragma once
// The plan grid cxGridAssTratt: its columns over tmpAssTratt, which of
// them the user may edit, the red rows of treatments that still wait for
// their label limits, and the columns the 19 field flags show.
#include <QString>
#include <QStringList>

#include "Common/GridData.h"
#include "assistant/AssistantFields.h"

// Component names are "cxGridAssTratt" followed by the field name.
QString PlanColumnName(const QString &field);
// The plan fields in the grid's column order.
const QStringList &PlanGridFields();

// Declares the columns: VINCOLI first with its button, CONTROLLO (the
// worst level of the row's season check) second, MULTI_VINCOLI never
// shown; the footer counts the rows ("Record: #,0"). Not editable: NUM_REG,
// NOME_COMMERCIALE, COMPOSIZIONE, COLTURA, AVVERSITA, QUANTITA_TOT,
// UM_DOSE, IS, TIPO_AGR, VINCOLI.
void DefinePlanGridColumns(GridData &grid);
// The row colours: a breach of the season check in the red text style, a
// row whose label limits are not computed yet (MULTI_VINCOLI) in a blue of
// its own, a warning in the orange style.
GridStyle PlanRowStyle(const MemTable &plan, int record);
GridStyle PendingLimitsStyle();

// ApplyOpzioniAss: every column shown or hidden by its flag (FlDose shows
// DOSE_HA and UM_DOSE); MULTI_VINCOLI stays hidden. CONTROLLO has no flag:
// it is shown while the plan is the register's season (a plain plan has
// no check to show).
void ApplyOpzioniAss(GridData &grid, const AssistantFlags &flags, bool seasonChecked = true);
