#pragma once
// Where the register of this installation lives: the PostgreSQL server the
// installation configuration names in [Registro], or else the SQLite file
// "registro.db" in the archives folder of the options (PathArchivi).
#include <QString>

#include "register/RegisterStore.h"

class InstallConfig;

// "registro.db"
QString RegisterFileName();

RegisterLocation DefaultRegisterLocation(const QString &pathArchivi, const InstallConfig &config);
