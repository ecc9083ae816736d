# Precompiled headers: the Qt and standard headers nearly every source
# includes are parsed once per target instead of once per source. Logic
# targets get the Qt Core and Qt SQL ones only (they never see Qt Widgets),
# widget targets the widget ones too, test programs GoogleTest as well.
# -DVEK_PRECOMPILED_HEADERS=OFF builds without them.
option(VEK_PRECOMPILED_HEADERS "Precompile the common Qt and standard headers" ON)

set(VEK_PCH_CORE
    <algorithm> <functional> <memory> <optional> <vector>
    <QDate> <QDateTime> <QDir> <QFile> <QHash> <QList> <QObject> <QString> <QStringList>
    <QVariant> <QSqlDatabase> <QSqlError> <QSqlQuery>)
set(VEK_PCH_UI
    ${VEK_PCH_CORE}
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QHBoxLayout> <QLabel> <QLineEdit>
    <QPushButton> <QTabWidget> <QVBoxLayout> <QWidget>)

# vek_precompile_headers(<target> CORE|UI [TEST])
function(vek_precompile_headers target kind)
  if(NOT VEK_PRECOMPILED_HEADERS)
    return()
  endif()
  set(headers ${VEK_PCH_${kind}})
  if("TEST" IN_LIST ARGN)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
