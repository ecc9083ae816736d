#pragma once
// A look at the embedded archive file before the engine opens it.
//
// The engine reads an archive lazily: a file cut short (an interrupted copy
// or restore) opens and even answers its first statements, and fails only
// when a statement reaches a page that is missing. The file's header says
// how many pages the archive has, so comparing that with the file's size
// finds such a file at once, whatever its size.
#include <QString>

// Empty when the file is as long as its header says (or its header does not
// say, or it is no archive at all: the engine then tells); otherwise what is
// wrong, in Italian, for the user. A file shorter than a header is wrong.
QString ArchiveFileShortfall(const QString &path);
