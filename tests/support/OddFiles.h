#pragma once

// Things a careless or hostile set-up leaves where a program expects a plain file: the rows of the
// tables that check every reader of outside files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace oddfiles {

enum class Kind { fifo, linkToDevZero, socket, folder, empty };

inline const char* nameOf(Kind kind) {
    switch (kind) {
    case Kind::fifo:
        return "a FIFO";
    case Kind::linkToDevZero:
        return "a link to /dev/zero";
    case Kind::socket:
        return "a socket";
    case Kind::folder:
        return "a folder";
    case Kind::empty:
        return "an empty file";
    }
    return "?";
}

// A socket stays bound only while its descriptor is open; keep the returned one until the end.
class OddFile {
public:
    OddFile(Kind kind, const QString& path) : m_path(path) {
        const QByteArray native = QFile::encodeName(path);
        switch (kind) {
        case Kind::fifo:
            m_made = ::mkfifo(native.constData(), 0600) == 0;
            break;
        case Kind::linkToDevZero:
            m_made = ::symlink("/dev/zero", native.constData()) == 0;
            break;
        case Kind::socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (size_t(native.size()) >= sizeof address.sun_path)
                break;
            std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
            m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            m_made = m_socket >= 0 &&
                     ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            break;
        }
        case Kind::folder:
            m_made = QDir().mkpath(path);
            break;
        case Kind::empty: {
            QFile file(path);
            m_made = file.open(QIODevice::WriteOnly);
            break;
        }
        }
        m_mode = modeOf(path);
    }
    ~OddFile() {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    OddFile(const OddFile&) = delete;
    OddFile& operator=(const OddFile&) = delete;

    bool made() const { return m_made; }
    // Still what it was made as, at the same place.
    bool untouched() const { return m_mode != 0 && modeOf(m_path) == m_mode; }

    // Ends a reader that a FIFO holds up in open() or read(), so a failing test fails instead of
    // hanging: a writer that opens and closes again gives the reader its end of file.
    void releaseReaders() const {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }

    static unsigned modeOf(const QString& path) {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode) : 0u;
    }

private:
    QString m_path;
    bool m_made = false;
    int m_socket = -1;
    unsigned m_mode = 0;
};

inline const QList<Kind>& notFiles() {
    static const QList<Kind> kinds{Kind::fifo, Kind::linkToDevZero, Kind::socket, Kind::folder};
    return kinds;
}

} // namespace oddfiles

#include <chrono>
#include <future>
#include <sys/resource.h>

namespace oddfiles {

// The peak resident size of this process so far, in kilobytes.
inline long peakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs `call` on a thread of its own and says whether it came back within `limit` (generous: a
// reader that blocks does not come back at all). One that did not is released through `file` and
// waited for, so the test ends either way.
template <typename Call> bool returnsWithin(std::chrono::milliseconds limit, const OddFile& file, Call call) {
    auto done = std::async(std::launch::async, std::move(call));
    if (done.wait_for(limit) == std::future_status::ready)
        return true;
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        file.releaseReaders();
    return false;
}

} // namespace oddfiles
