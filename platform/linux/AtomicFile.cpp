/*
 * Replaces a file by filling a temporary sibling, syncing it and renaming it over the target, so
 * the final name changes in one step. The write path first follows a link, then makes folders,
 * then checks permissions, and only then touches the disk with data. No state is shared between
 * calls; failures travel as errno values, which are turned into text for the caller.
 */
#include "platform/linux/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

namespace {

// Only folders made here get the private mode; existing ones keep whatever the user gave them.
bool makeFolders(const QString& dir) {
    // The climb goes from the deepest folder upwards, but prepending puts parents first for mkdir:
    // for /a/b/c with only /a present, the list is /a/b, then /a/b/c.
    QStringList missing;
    for (QString at = QDir::cleanPath(dir); !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString up = QFileInfo(at).absolutePath();
        // The root is its own parent, so the climb has to stop here.
        if (up == at)
            break;
        at = up;
    }
    // EEXIST is accepted because another process may make the folder between the check and mkdir.
    for (const QString& folder : std::as_const(missing))
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    return true;
}

// Read-only as the user meant it: no write permission for us, or none for anybody (which also holds
// when the program runs with privileges that ignore permissions).
bool userMadeReadOnly(const QByteArray& path, const struct stat& info) {
    return (info.st_mode & 0222) == 0 || ::access(path.constData(), W_OK) != 0;
}

} // namespace

QString resolved(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    // The canonical path is empty for a link whose target does not exist; symLinkTarget still
    // names that place.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

bool write(const QString& requested, const QByteArray& bytes, QString* error) {
    auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    auto fail = [error](const QString& what, int code) {
        if (error)
            *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code));
        return false;
    };
    const QString path = resolved(requested);
    const QString dir = QFileInfo(path).absolutePath();
    const QByteArray dirBytes = QFile::encodeName(dir);
    const QByteArray pathBytes = QFile::encodeName(path);
    if (!makeFolders(dir))
        return fail(QStringLiteral("cannot create ") + dir, errno);
    struct stat existing {};
    if (::stat(pathBytes.constData(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode))
            return refuse(QStringLiteral("it is not a regular file"));
        // Renaming needs write permission on the folder, not on the file, so without this check a
        // read-only file would be replaced.
        if (userMadeReadOnly(pathBytes, existing))
            return refuse(QStringLiteral("the file is read-only"));
    }
    struct stat folder {};
    if (::stat(dirBytes.constData(), &folder) == 0 && userMadeReadOnly(dirBytes, folder))
        return refuse(QStringLiteral("its folder %1 is read-only").arg(dir));

    // The temporary file sits beside the target because rename cannot cross file systems. mkstemp
    // fills in the X characters in place, so tmpl then holds the real name.
    QByteArray tmpl = pathBytes + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data()); // created 0600
    if (fd < 0)
        return fail(QStringLiteral("create"), errno);
    auto abandon = [&](const char* what) {
        // Saved first, since close and unlink may change errno.
        const int saved = errno;
        ::close(fd);
        ::unlink(tmpl.constData());
        return fail(QString::fromLatin1(what), saved);
    };
    qint64 written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next pass starts at
        // offset 4 with 6 left.
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return abandon("write");
        written += n;
    }
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0)
        return abandon("sync");
    ::close(fd);
    if (::rename(tmpl.constData(), pathBytes.constData()) != 0) {
        const int saved = errno;
        ::unlink(tmpl.constData());
        return fail(QStringLiteral("rename"), saved);
    }
    return true;
}

QString moveAside(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".corrupt-") + stamp;
    // exists() follows links and is false for a dangling one, so isSymLink is needed to keep
    // rename from replacing it.
    for (int n = 1; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return QString();
    return aside;
}

} // namespace AtomicFile
