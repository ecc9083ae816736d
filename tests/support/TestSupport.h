#pragma once
// Shared helpers for the tests: temporary folders and small SQLite fixtures.
#include <QString>
#include <QTemporaryDir>

namespace vektest {

// Folder of the source tree and of the built programs.
QString sourceDir();
QString binDir();
// Points HOME at a folder of the build tree, so what the programs write in
// the user's home (the archives folder ~/VEKData with its register, the
// documents folder) stays there, never in the home of whoever runs the
// tests. The test programs' entries call it first.
void useTestHome();

// A unique connection name for a test-local database.
QString uniqueConnectionName(const QString &prefix);

}  // namespace vektest
