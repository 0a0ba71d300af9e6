#include "platform/linux/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

bool write(const QString& path, const QByteArray& bytes, QString* error) {
    auto fail = [error](const QString& what, int code) {
        if (error)
            *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code));
        return false;
    };
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        return fail(QStringLiteral("cannot create ") + dir, errno);
    ::chmod(QFile::encodeName(dir).constData(), 0700);

    QByteArray tmpl = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data()); // created 0600
    if (fd < 0)
        return fail(QStringLiteral("create"), errno);
    auto abandon = [&](const char* what) {
        const int saved = errno;
        ::close(fd);
        ::unlink(tmpl.constData());
        return fail(QString::fromLatin1(what), saved);
    };
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return abandon("write");
        written += n;
    }
    if (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0)
        return abandon("sync");
    ::close(fd);
    if (::rename(tmpl.constData(), QFile::encodeName(path).constData()) != 0) {
        const int saved = errno;
        ::unlink(tmpl.constData());
        return fail(QStringLiteral("rename"), saved);
    }
    return true;
}

QString moveAside(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".corrupt-") + stamp;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace AtomicFile
