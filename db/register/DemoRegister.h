#pragma once
// The demo register "registro-demo.db": the farm "Azienda Dimostrativa"
// with parcels on two crops in two regions and a 2026 season that breaks,
// at least once each, every rule the demo archive has data for, so that a
// new user sees the check at work. Its products are found in the archive
// by name (the assistant's cases on the vine) or chosen there by the
// season check itself (on the apples: one product used up to its label's
// count and one up to a regional cap against codling moth).
#include <QString>

// Writes the register at `registerFile` (replaced whole) from the archive
// open on `archiveConnection`; VekError on failure.
void WriteDemoRegister(const QString &archiveConnection, const QString &registerFile);
