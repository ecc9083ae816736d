#pragma once
// The register's schema and its versions. The table REGISTRO_VERSIONE holds
// the version a register was last written with. Version 0 is the register
// with the version table only; each upgrade step brings a register from
// version n to n + 1, and all the steps an open needs run in one
// transaction, so a failing step leaves the register as it was.
//
// A new version of the schema is a new step at the end of the list; the
// steps already released never change, since registers out there were
// built by them.
#include <QList>
#include <functional>

class RegisterConnection;

struct RegisterUpgradeStep {
  int fromVersion = 0;  // the step brings a register from this version to the next
  std::function<void(const RegisterConnection &)> apply;
};

// The steps of this program, from version 0 on.
const QList<RegisterUpgradeStep> &RegisterUpgradeSteps();
// The version this program writes: the one its last step reaches.
int RegisterSchemaVersion();

// The version of the open register; -1 when it has no version table.
int RegisterVersionOf(const RegisterConnection &connection);

// Brings the register to targetVersion with the given steps: an empty
// database gets the version table at version 0 first; an older register is
// upgraded in one transaction. VekError, leaving the register untouched,
// for a register newer than targetVersion, a database that holds other
// tables but no register version, or a failing step.
void PrepareRegisterSchema(const RegisterConnection &connection,
                           const QList<RegisterUpgradeStep> &steps, int targetVersion);
