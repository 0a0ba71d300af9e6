#pragma once

#include <QByteArray>
#include <QString>

// Files that hold the user's own data: written whole or not at all, readable by the user alone, and
// never overwritten while they cannot be read back. The file is the user's: a symbolic link is
// followed (its target is replaced, beside the target, and the link stays), a file or folder the user
// made read-only is not written, anything but a regular file is left alone, and the mode of a folder
// this did not create is never changed.
namespace AtomicFile {

// Where a file really lives: the path itself, or the target of the symbolic link it is (also one that
// does not exist yet).
QString resolved(const QString& path);

// Replaces `path` (resolved) with `bytes` through a temporary file in the same folder (created 0600,
// synced, then renamed over the old one). Missing folders are made, 0700. On failure the old file is
// untouched and `error`, when given, says which step failed and why ("the file is read-only", …).
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Moves an unreadable file out of the way as "<path>.corrupt-<local time>" (with a counter when that
// name is taken) and returns the new path; empty when the file could not be moved (errno tells why).
QString moveAside(const QString& path);

} // namespace AtomicFile
