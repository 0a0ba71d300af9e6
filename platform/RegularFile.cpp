#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

Contents read(const QString& path, qint64 maxBytes) {
    Contents contents;
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // Asked first so that a FIFO is never opened at all: opening one for reading, even non-blocking,
    // would tell a writer waiting on it that somebody reads.
    if (::stat(native.constData(), &info) != 0) {
        contents.error = errno;
        contents.status = errno == ENOENT || errno == ENOTDIR ? Status::missing : Status::failed;
        return contents;
    }
    if (!S_ISREG(info.st_mode)) {
        contents.status = Status::notRegular;
        return contents;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        contents.error = errno;
        contents.status = errno == ENOENT ? Status::missing : Status::failed;
        return contents;
    }
    // The path may have been swapped for something else since it was asked about.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        contents.status = Status::notRegular;
        return contents;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(std::clamp<qint64>(info.st_size, 0, maxBytes)));
    char buffer[65536];
    for (;;) {
        // One byte beyond the cap is enough to know the file is too large.
        const qint64 room = maxBytes + 1 - bytes.size();
        const ssize_t n = ::read(fd, buffer, size_t(std::min<qint64>(sizeof buffer, room)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            contents.error = errno;
            ::close(fd);
            contents.status = Status::failed;
            return contents;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
        if (bytes.size() > maxBytes) {
            ::close(fd);
            contents.status = Status::tooLarge;
            return contents;
        }
    }
    ::close(fd);
    contents.status = Status::read;
    contents.bytes = std::move(bytes);
    return contents;
}

bool isRegular(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace RegularFile
