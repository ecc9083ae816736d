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
# The first target of each kind compiles the header; every later target of
# that kind reuses it. A compiled header with debug information weighs about
# 200 MB, so one per target filled gigabytes of disk for the same bytes.
# Targets of one kind are built with the same options; the definitions that
# differ (which Qt modules a target links) are not used by these headers.
function(vek_precompile_headers target kind)
  if(NOT VEK_PRECOMPILED_HEADERS)
    return()
  endif()
  set(headers ${VEK_PCH_${kind}})
  set(key ${kind})
  if("TEST" IN_LIST ARGN)
    list(APPEND headers <gtest/gtest.h>)
    string(APPEND key _TEST)
  endif()
  get_property(hub GLOBAL PROPERTY VEK_PCH_HUB_${key})
  if(hub)
    target_precompile_headers(${target} REUSE_FROM ${hub})
  else()
    target_precompile_headers(${target} PRIVATE ${headers})
    set_property(GLOBAL PROPERTY VEK_PCH_HUB_${key} ${target})
  endif()
endfunction()
