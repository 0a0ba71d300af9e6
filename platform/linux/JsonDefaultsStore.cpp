#include "platform/linux/JsonDefaultsStore.h"

#include "platform/linux/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QtDebug>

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

std::optional<QJsonObject> JsonDefaultsStore::parse(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

void JsonDefaultsStore::load() {
    QFile file(filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Plinvar: cannot read %s: %s", qPrintable(filePath), qPrintable(file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (auto parsed = parse(bytes)) {
        values = std::move(*parsed);
        return;
    }
    // Never overwrite what we cannot read: the user may want it back.
    const QString aside = AtomicFile::moveAside(filePath);
    if (!aside.isEmpty()) {
        movedAside = aside;
        qWarning("Plinvar: %s could not be read and was moved to %s; starting with default settings",
                 qPrintable(filePath), qPrintable(aside));
    } else {
        qWarning("Plinvar: %s could not be read; starting with default settings", qPrintable(filePath));
    }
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
    QString error;
    if (!AtomicFile::write(filePath, bytes, &error)) {
        if (!warnedWriteFailure)
            qWarning("Plinvar: cannot save settings to %s (%s)", qPrintable(filePath), qPrintable(error));
        warnedWriteFailure = true;
        return false;
    }
    warnedWriteFailure = false;
    return true;
}
