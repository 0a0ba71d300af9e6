/*
 * Holds the settings in m_values, filled by load() in the constructor and answered from memory
 * from then on. set() and remove() mark the store dirty and start the timer; the timeout, the
 * application's quit and the destructor all go through flush(), which serialises the whole object
 * and replaces m_target. A non-empty m_readOnlyReason, set only while loading, makes writes fail
 * for the rest of the run, while reads and changes in memory go on working.
 */
#include "platform/linux/JsonDefaultsStore.h"

#include "platform/RegularFile.h"
#include "platform/linux/AtomicFile.h"
#include "platform/linux/Logging.h"
#include "platform/linux/XdgPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QtDebug>

#include <cerrno>
#include <cstring>

JsonDefaultsStore::JsonDefaultsStore(QString path, int writeDelayMs, QObject* parent)
    : QObject(parent), m_filePath(std::move(path)) {
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(writeDelayMs);
    connect(&m_writeTimer, &QTimer::timeout, this, [this] { flush(); });
    // The timer needs a running event loop, so a change made just before the end is written on
    // quit.
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { flush(); });
    load();
}

JsonDefaultsStore::~JsonDefaultsStore() {
    flush();
}

QString JsonDefaultsStore::pathFor(const QString& folder) {
    return xdg::configHome() + QLatin1Char('/') + folder + QStringLiteral("/defaults.json");
}

std::optional<QJsonObject> JsonDefaultsStore::parse(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON is not enough: [1, 2] is refused, as is an empty file, while {} is accepted as
    // settings without values.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

void JsonDefaultsStore::load() {
    // Resolved once, so reading, moving aside and later writes all use the same path even if the
    // link is changed during the run.
    m_target = AtomicFile::resolved(m_filePath);
    // Never opened when it is a FIFO or a device, so nothing in the file's place can hold up the start.
    RegularFile::Contents file = RegularFile::read(m_target, maxFileBytes);
    switch (file.status) {
    case RegularFile::Status::missing:
        // Not an error: the values stay empty and saving stays on.
        return;
    case RegularFile::Status::notRegular:
        m_readOnlyReason = QStringLiteral("it is not a regular file");
        qCWarning(lcStore,
                  "Plinvar: %s is not a regular file; settings changed in this run will not be saved",
                  qPrintable(m_target));
        return;
    case RegularFile::Status::failed:
        setAside(QString::fromLocal8Bit(std::strerror(file.error)));
        return;
    case RegularFile::Status::tooLarge:
        setAside(QStringLiteral("too large for a settings file"));
        return;
    case RegularFile::Status::read:
        break;
    }
    if (auto parsed = parse(file.bytes)) {
        m_values = std::move(*parsed);
        return;
    }
    setAside(QStringLiteral("not a settings file"));
}

void JsonDefaultsStore::setAside(const QString& why) {
    // Never overwrite what we cannot read: the user may want it back.
    const QString aside = AtomicFile::moveAside(m_target);
    // With the old file out of the way m_readOnlyReason stays empty, so later changes are still
    // saved at m_target.
    if (!aside.isEmpty()) {
        m_movedAside = aside;
        qCWarning(lcStore,
                  "Plinvar: %s could not be read (%s) and was moved to %s; starting with default settings",
                  qPrintable(m_target), qPrintable(why), qPrintable(aside));
        return;
    }
    // Copied at once, as the calls that build the message may change errno.
    const int saved = errno;
    m_readOnlyReason = QStringLiteral("it could not be read and could not be moved aside");
    qCWarning(lcStore,
              "Plinvar: %s could not be read (%s) nor moved aside (%s); it is left as it is, and settings "
              "changed in this run will not be saved",
              qPrintable(m_target), qPrintable(why), std::strerror(saved));
}

std::optional<QJsonValue> JsonDefaultsStore::object(const QString& key) const {
    auto it = m_values.constFind(key);
    // An absent key gives no value at all, which keeps it apart from a key stored as JSON null.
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
    // A running timer is not restarted, so steady typing cannot put off the write: with a delay of
    // 300 ms, changes at 0, 100 and 250 ms are written together at 300 ms.
    if (!m_writeTimer.isActive())
        m_writeTimer.start();
}

bool JsonDefaultsStore::flush() {
    m_writeTimer.stop();
    if (!m_dirty)
        return true;
    // A failed write leaves m_dirty set but does not restart the timer; the next change, flush()
    // or destruction tries again.
    if (!writeAtomically(QJsonDocument(m_values).toJson(QJsonDocument::Indented)))
        return false;
    m_dirty = false;
    return true;
}

bool JsonDefaultsStore::writeAtomically(const QByteArray& bytes) {
    // Said once, when the store went read-only.
    if (!m_readOnlyReason.isEmpty())
        return false;
    QString error;
    if (!AtomicFile::write(m_target, bytes, &error)) {
        if (!m_warnedWriteFailure)
            qCWarning(lcStore, "Plinvar: settings are not saved to %s: %s", qPrintable(m_target),
                      qPrintable(error));
        m_warnedWriteFailure = true;
        return false;
    }
    // A success arms the warning again, so each unbroken run of failures is logged once.
    m_warnedWriteFailure = false;
    return true;
}
