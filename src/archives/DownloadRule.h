#pragma once
// The rules of the archive update for one remote file: which names are
// copied, and when a local copy is replaced.
#include <QDateTime>
#include <QString>
#include <optional>

// True for the name of a PDF document ("*.pdf", the extension in any case)
// that is safe as a local file name: one plain name, not hidden, without
// path separators or control characters. Names a server lists otherwise
// are never written.
bool IsArchiveFileName(const QString &name);

// True when the file is copied: the local copy is missing, or its
// modification time is earlier than the server's (both compared as UTC, to
// the second). A server that does not tell the time (invalid) gets its file
// copied again, since nothing says the local copy is current.
bool NeedsDownload(const std::optional<QDateTime> &localModified, const QDateTime &serverModified);
