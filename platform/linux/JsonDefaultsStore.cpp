#include "platform/linux/JsonDefaultsStore.h"

#include "platform/linux/Logging.h"

#include "platform/linux/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QtDebug>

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
    const QString aside = AtomicFile::moveAside(m_filePath);
    if (!aside.isEmpty()) {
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
    QString error;
    if (!AtomicFile::write(m_filePath, bytes, &error)) {
        if (!m_warnedWriteFailure)
            qCWarning(lcStore, "Plinvar: cannot save settings to %s (%s)", qPrintable(m_filePath),
                      qPrintable(error));
        m_warnedWriteFailure = true;
        return false;
    }
    m_warnedWriteFailure = false;
    return true;
}
