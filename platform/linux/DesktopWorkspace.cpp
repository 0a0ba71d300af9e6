/*
 * Sends the reveal request as an asynchronous D-Bus call, so reveal() returns before the outcome
 * is known and the reply is handled later on the event loop. With no bus connection the fallback
 * runs at once; with one, an error reply or the timeout leads to it from the watcher's handler.
 * Both fallbacks go through open(), where a refusal is only logged, so callers get no result
 * either way.
 */
#include "platform/linux/DesktopWorkspace.h"

#include "platform/linux/Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>

namespace {

constexpr int revealTimeoutMs = 3000;

} // namespace

DesktopWorkspace::DesktopWorkspace(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {}

void DesktopWorkspace::open(const QUrl& url) {
    if (!QDesktopServices::openUrl(url))
        qCWarning(lcWorkspace) << "nothing opened" << url.toDisplayString();
}

QUrl DesktopWorkspace::fallbackFolder(const QList<QUrl>& urls) {
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return {};
    // Worked out from the path alone: /a/b/c.png gives /a/b, whether or not the file still exists.
    return QUrl::fromLocalFile(QFileInfo(urls.first().toLocalFile()).absolutePath());
}

void DesktopWorkspace::reveal(const QList<QUrl>& urls) {
    if (urls.isEmpty())
        return;
    QStringList uris;
    for (const QUrl& url : urls)
        uris.append(QString::fromUtf8(url.toEncoded()));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    if (!m_bus.isConnected()) {
        open(fallbackFolder(urls));
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, revealTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, urls](QDBusPendingCallWatcher* finished) {
                // This runs inside the watcher's own signal, so the watcher is deleted once
                // control is back in the event loop.
                finished->deleteLater();
                if (!finished->isError())
                    return;
                qCDebug(lcWorkspace) << "file manager did not answer:" << finished->error().message();
                const QUrl folder = fallbackFolder(urls);
                if (folder.isValid())
                    open(folder);
            });
}
