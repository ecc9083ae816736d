#pragma once
// Shared helpers for the tests: temporary folders and small SQLite fixtures.
#include <QString>
#include <QTemporaryDir>

namespace vektest {

// Folder of the source tree and of the built programs.
QString sourceDir();
QString binDir();

// A unique connection name for a test-local database.
QString uniqueConnectionName(const QString &prefix);

}  // namespace vektest
