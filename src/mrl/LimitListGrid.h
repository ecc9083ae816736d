#pragma once
// The list grid dbGridLmr over the limit list qLmr: columns, display texts
// and colours; the widgets only draw them.
#include <QString>

#include "Common/GridData.h"

// The substance name as the list shows it: DecoPAd, followed by " (**)"
// when the substance is revoked.
QString LimitSubstanceNameText(const MemTable &table, int record);
// Red text for the name of a revoked substance.
GridStyle LimitSubstanceNameStyle(const MemTable &table, int record);
// The limit in force (LMR with DET_ANA) and the limit until 31/08/2008
// (LMR2 with DET_ANA2) by the display rule of the limits.
QString LimitInForceText(const MemTable &table, int record);
QString LimitUntil2008Text(const MemTable &table, int record);

// The columns of dbGridLmr, sorted by the substance name: name (with the
// ellipsis of its MRL note), plant product, limit, regulation, "Impiego in
// Italia", "Tipo Impiego", future and previous limits (the ellipses of the
// regulation documents), "Art. 2", type, chemical group, MoA code, EU
// state and organic mark; DET_ANA, DET_ANA2, REVOCATO, LMR2 and
// CarenzaDiversa hidden. The footer counts the records, group rows their
// rows.
void DefineLimitListColumns(GridData &grid);

// The document behind the ellipsis of a column of dbGridLmr: FilePDF,
// FilePDFFuturo and FilePDFPrec of the record for the regulation, the future
// and the previous limit; empty for any other column.
QString LimitDocumentOf(const MemTable &table, int record, const QString &column);
