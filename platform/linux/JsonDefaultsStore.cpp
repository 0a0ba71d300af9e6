#include "platform/linux/JsonDefaultsStore.h"

#include "platform/linux/Logging.h"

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
    : QObject(parent), m_filePath(std::move(path)) {
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(writeDelayMs);
    connect(&m_writeTimer, &QTimer::timeout, this, [this] { flush(); });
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

void JsonDefaultsStore::load() {
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore, "Plinvar: cannot read %s: %s", qPrintable(m_filePath),
                  qPrintable(file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        m_values = document.object();
        return;
    }
    // Never overwrite what we cannot read: the user may want it back.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = m_filePath + QStringLiteral(".corrupt-") + stamp;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = m_filePath + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(m_filePath, aside)) {
        m_movedAside = aside;
        qCWarning(lcStore,
                  "Plinvar: %s could not be read and was moved to %s; starting with default settings",
                  qPrintable(m_filePath), qPrintable(aside));
    } else {
        qCWarning(lcStore, "Plinvar: %s could not be read; starting with default settings",
                  qPrintable(m_filePath));
    }
}

std::optional<QJsonValue> JsonDefaultsStore::object(const QString& key) const {
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return it.value();
}

void JsonDefaultsStore::set(const QString& key, const QJsonValue& value) {
    m_values.insert(key, value);
    scheduleWrite();
}

void JsonDefaultsStore::remove(const QString& key) {
    m_values.remove(key);
    scheduleWrite();
}

void JsonDefaultsStore::scheduleWrite() {
    m_dirty = true;
    if (!m_writeTimer.isActive())
        m_writeTimer.start();
}

bool JsonDefaultsStore::flush() {
    m_writeTimer.stop();
    if (!m_dirty)
        return true;
    if (!writeAtomically(QJsonDocument(m_values).toJson(QJsonDocument::Indented)))
        return false;
    m_dirty = false;
    return true;
}

bool JsonDefaultsStore::writeAtomically(const QByteArray& bytes) {
    const QFileInfo info(m_filePath);
    const QString dir = info.absolutePath();
    const QByteArray dirBytes = QFile::encodeName(dir);
    if (!QDir().mkpath(dir)) {
        if (!m_warnedWriteFailure)
            qCWarning(lcStore, "Plinvar: cannot create %s", qPrintable(dir));
        m_warnedWriteFailure = true;
        return false;
    }
    ::chmod(dirBytes.constData(), 0700);

    QByteArray tmpl = QFile::encodeName(m_filePath) + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data()); // created 0600
    auto fail = [&](const char* what) {
        const int saved = errno;
        if (!m_warnedWriteFailure)
            qCWarning(lcStore, "Plinvar: cannot save settings to %s (%s: %s)", qPrintable(m_filePath), what,
                      std::strerror(saved));
        m_warnedWriteFailure = true;
        return false;
    };
    if (fd < 0)
        return fail("create");
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmpl.constData());
            return fail("write");
        }
        written += n;
    }
    if (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmpl.constData());
        return fail("sync");
    }
    ::close(fd);
    if (::rename(tmpl.constData(), QFile::encodeName(m_filePath).constData()) != 0) {
        ::unlink(tmpl.constData());
        return fail("rename");
    }
    m_warnedWriteFailure = false;
    return true;
}
