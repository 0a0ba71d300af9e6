#include "platform/linux/JsonDefaultsStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

JsonDefaultsStore::JsonDefaultsStore(QString path, int writeDelayMs, QObject* parent)
    : QObject(parent), filePath(std::move(path)) {
    writeTimer.setSingleShot(true);
    writeTimer.setInterval(writeDelayMs);
    connect(&writeTimer, &QTimer::timeout, this, [this] { flush(); });
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { flush(); });
    load();
}

JsonDefaultsStore::~JsonDefaultsStore() {
    flush();
}

QString JsonDefaultsStore::pathFor(const QString& folder) {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QLatin1Char('/') + folder + QStringLiteral("/defaults.json");
}

namespace {

// Where the settings really live: a symbolic link (a dotfiles set-up) is followed to its target, also
// one that does not exist yet.
QString resolvedTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// Only folders made here get the private mode; existing ones keep whatever the user gave them.
bool makeFolders(const QString& dir) {
    QStringList missing;
    for (QString at = QDir::cleanPath(dir); !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            break;
        at = up;
    }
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

void JsonDefaultsStore::load() {
    m_target = resolvedTarget(filePath);
    // Non-blocking, so a FIFO or a device in the file's place cannot hold up the start.
    const int fd =
        ::open(QFile::encodeName(m_target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT)
            setAside(".unreadable-", QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        m_readOnlyReason = QStringLiteral("it is not a regular file");
        qWarning("Plinvar: %s is not a regular file; settings changed in this run will not be saved",
                 qPrintable(m_target));
        return;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int saved = errno;
            ::close(fd);
            setAside(".unreadable-", QString::fromLocal8Bit(std::strerror(saved)));
            return;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        values = document.object();
        return;
    }
    setAside(".corrupt-", QStringLiteral("not a settings file"));
}

void JsonDefaultsStore::setAside(const char* suffix, const QString& why) {
    // Never overwrite what we cannot read: the user may want it back.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = m_target + QLatin1String(suffix) + stamp;
    QString aside = base;
    for (int n = 1; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    if (::rename(QFile::encodeName(m_target).constData(), QFile::encodeName(aside).constData()) == 0) {
        movedAside = aside;
        qWarning("Plinvar: %s could not be read (%s) and was moved to %s; starting with default settings",
                 qPrintable(m_target), qPrintable(why), qPrintable(aside));
        return;
    }
    const int saved = errno;
    m_readOnlyReason = QStringLiteral("it could not be read and could not be moved aside");
    qWarning("Plinvar: %s could not be read (%s) nor moved aside (%s); it is left as it is, and settings "
             "changed in this run will not be saved",
             qPrintable(m_target), qPrintable(why), std::strerror(saved));
}

std::optional<QJsonValue> JsonDefaultsStore::object(const QString& key) const {
    auto it = values.constFind(key);
    if (it == values.constEnd())
        return std::nullopt;
    return it.value();
}

void JsonDefaultsStore::set(const QString& key, const QJsonValue& value) {
    values.insert(key, value);
    scheduleWrite();
}

void JsonDefaultsStore::remove(const QString& key) {
    values.remove(key);
    scheduleWrite();
}

void JsonDefaultsStore::scheduleWrite() {
    dirty = true;
    if (!writeTimer.isActive())
        writeTimer.start();
}

bool JsonDefaultsStore::flush() {
    writeTimer.stop();
    if (!dirty)
        return true;
    if (!writeAtomically(QJsonDocument(values).toJson(QJsonDocument::Indented)))
        return false;
    dirty = false;
    return true;
}

bool JsonDefaultsStore::writeAtomically(const QByteArray& bytes) {
    // Said once, when the store went read-only.
    if (!m_readOnlyReason.isEmpty())
        return false;
    auto refuse = [&](const QString& why) {
        if (!warnedWriteFailure)
            qWarning("Plinvar: settings are not saved to %s: %s", qPrintable(m_target), qPrintable(why));
        warnedWriteFailure = true;
        return false;
    };
    const QFileInfo info(m_target);
    const QString dir = info.absolutePath();
    const QByteArray dirBytes = QFile::encodeName(dir);
    const QByteArray targetBytes = QFile::encodeName(m_target);
    if (!makeFolders(dir))
        return refuse(QStringLiteral("cannot create the folder %1 (%2)")
                          .arg(dir, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat existing {};
    if (::stat(targetBytes.constData(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode))
            return refuse(QStringLiteral("it is not a regular file"));
        if (userMadeReadOnly(targetBytes, existing))
            return refuse(QStringLiteral("the file is read-only"));
    }
    struct stat folder {};
    if (::stat(dirBytes.constData(), &folder) == 0 && userMadeReadOnly(dirBytes, folder))
        return refuse(QStringLiteral("its folder %1 is read-only").arg(dir));

    QByteArray tmpl = targetBytes + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data()); // created 0600
    auto fail = [&](const char* what) {
        return refuse(
            QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno))));
    };
    if (fd < 0)
        return fail("create");
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int saved = errno;
            ::close(fd);
            ::unlink(tmpl.constData());
            errno = saved;
            return fail("write");
        }
        written += n;
    }
    if (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(tmpl.constData());
        errno = saved;
        return fail("sync");
    }
    ::close(fd);
    if (::rename(tmpl.constData(), targetBytes.constData()) != 0) {
        const int saved = errno;
        ::unlink(tmpl.constData());
        errno = saved;
        return fail("rename");
    }
    warnedWriteFailure = false;
    return true;
}
