#include "app/MainOptions.h"

#include "Common/IniFile.h"

namespace {

const QString kOpzioni = QStringLiteral("Opzioni");

int readIndex(const IniFile &settings, const QString &key, int itemCount) {
  const int index = settings.intValue(kOpzioni, key, 0);
  return index >= 0 && index < itemCount ? index : 0;
}

}  // namespace

MainOptions ReadMainOptions(const IniFile &settings, bool cloud) {
  MainOptions options;
  options.pathArchivi =
      settings.value(kOpzioni, QStringLiteral("PathArchivi"), DefaultArchiveRoot());
  if (!cloud) {
    options.archiviConsulta = readIndex(settings, QStringLiteral("ArchiviConsulta"), 2);
    options.tipoEtic = readIndex(settings, QStringLiteral("TipoEtic"), 2);
    options.tipoConsulta = readIndex(settings, QStringLiteral("TipoConsulta"), 3);
    options.filtroAutoHide = readIndex(settings, QStringLiteral("FiltroAutoHide"), 2);
  }
  options.discDef = settings.value(kOpzioni, QStringLiteral("DiscDef"));
  return options;
}

void WriteMainOptions(IniFile &settings, const MainOptions &options) {
  settings.setIntValue(kOpzioni, QStringLiteral("ArchiviConsulta"), options.archiviConsulta);
  settings.setValue(kOpzioni, QStringLiteral("PathArchivi"), options.pathArchivi);
  settings.setIntValue(kOpzioni, QStringLiteral("TipoConsulta"), options.tipoConsulta);
  settings.setIntValue(kOpzioni, QStringLiteral("FiltroAutoHide"), options.filtroAutoHide);
  settings.setValue(kOpzioni, QStringLiteral("DiscDef"), options.discDef);
  settings.setIntValue(kOpzioni, QStringLiteral("TipoEtic"), options.tipoEtic);
}
