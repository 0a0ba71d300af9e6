#pragma once

#include "platform/Workspace.h"

#include <QDBusConnection>
#include <QObject>

// Opens files through the desktop's URL handlers and shows them through the file manager's D-Bus
// interface (org.freedesktop.FileManager1); where no file manager answers, the first file's folder is
// opened instead.
class DesktopWorkspace final : public QObject, public Workspace {
    Q_OBJECT
public:
    explicit DesktopWorkspace(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    void open(const QUrl& url) override;
    void reveal(const QList<QUrl>& urls) override;

    // The folder opened when no file manager shows the items.
    static QUrl fallbackFolder(const QList<QUrl>& urls);

private:
    QDBusConnection m_bus;
};
