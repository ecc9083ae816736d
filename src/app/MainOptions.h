#pragma once
// The options of the main window kept in the settings file under
// [Opzioni]: the local archive folder, the four option groups (item
// indexes) and the default discipline region.
#include <QString>

#include "archives/ArchiveFolders.h"

class IniFile;

struct MainOptions {
  // Default: "VEKData/" in the user's home folder.
  QString pathArchivi = DefaultArchiveRoot();
  int archiviConsulta = 0;  // 0 online, 1 offline from pathArchivi
  int tipoEtic = 0;         // 0 all labels, 1 the most recent only
  int tipoConsulta = 0;     // consultation mode 0, 1 or 2
  int filtroAutoHide = 0;   // 0 fixed filter panels, 1 auto-hide
  QString discDef;          // COD_REGIONE of the default discipline region

  bool operator==(const MainOptions &) const = default;
};

// Reads [Opzioni]; in cloud mode the four groups are not read but start on
// item 0. Indexes outside a group's items fall back to 0.
MainOptions ReadMainOptions(const IniFile &settings, bool cloud);
// Writes every key of [Opzioni] into the settings (in memory; the caller
// saves the file).
void WriteMainOptions(IniFile &settings, const MainOptions &options);
