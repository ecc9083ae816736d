#pragma once
// The register runs one set of statements on both engines. What differs
// between SQLite and PostgreSQL is asked for here, and nowhere else.
#include <QString>

enum class RegisterEngine { Sqlite, Postgres };

enum class RegisterDialectPart {
  // The column definition of a key the engine numbers itself.
  IdentityKey,
  // The statement that starts a transaction that will write: SQLite takes
  // the write lock at once, so two writers wait for each other instead of
  // failing when the reader turns into a writer.
  BeginWrite,
};

QString RegisterDialectText(RegisterEngine engine, RegisterDialectPart part);
