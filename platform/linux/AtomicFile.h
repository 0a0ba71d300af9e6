#pragma once

#include <QByteArray>
#include <QString>

// Files that hold the user's own data: written whole or not at all, readable by the user alone, and
// never overwritten while they cannot be read back.
namespace AtomicFile {

// Replaces `path` with `bytes` through a temporary file in the same folder (created 0600, synced, then
// renamed over the old one). The folder is made if missing and kept at 0700. On failure the old file
// is untouched and `error`, when given, says which step failed and why.
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Moves an unreadable file out of the way as "<path>.corrupt-<local time>" (with a counter when that
// name is taken) and returns the new path; empty when the file could not be moved.
QString moveAside(const QString& path);

} // namespace AtomicFile
