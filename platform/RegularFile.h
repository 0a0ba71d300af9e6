#pragma once

#include <QByteArray>
#include <QString>

// Reading a file that came from outside (the user's folders, the clipboard, a log) without trusting
// it to be one: a symbolic link is followed, but only a regular file is read. It is opened
// non-blocking and checked on the open descriptor, so a FIFO, a socket or a device put in its place
// can neither hold the caller up nor be swapped in between a check and the open; and reading stops
// at a cap whatever size the file claims, so a growing file or a link to /dev/zero costs no more
// memory than the cap.
namespace RegularFile {

enum class Status {
    read,       // the whole file is in `bytes`
    missing,    // nothing there (or a dangling link)
    notRegular, // a folder, FIFO, socket or device: never read
    tooLarge,   // more than the cap; `bytes` holds nothing
    failed,     // there but could not be opened or read (`error` is the errno)
};

struct Contents {
    Status status = Status::missing;
    QByteArray bytes{};
    int error = 0;

    bool ok() const { return status == Status::read; }
};

// The file's bytes when it is a regular file of at most `maxBytes`.
Contents read(const QString& path, qint64 maxBytes);

// Whether `path` is, after following links, a regular file; asks without opening it.
bool isRegular(const QString& path);

} // namespace RegularFile
