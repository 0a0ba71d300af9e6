/*
 * Chooses the name from what the running application offers and keeps the first answer for the
 * rest of the run, so the names must be set before hostName is first called.
 */
#include "Zorbel/views/HostName.h"

#include <QGuiApplication>

QString hostNameFrom(const std::optional<QString>& displayName,
                     const std::optional<QString>& applicationName) {
    if (displayName)
        return *displayName;
    if (applicationName)
        return *applicationName;
    return QStringLiteral("this app");
}

QString hostName() {
    static const QString name = [] {
        // A first call made before the application object exists fixes the name at "this app".
        if (!QCoreApplication::instance())
            return hostNameFrom(std::nullopt, std::nullopt);
        // The display name belongs to QGuiApplication; a console application has only the plain
        // name.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return hostNameFrom(QGuiApplication::applicationDisplayName(),
                                QCoreApplication::applicationName());
        return hostNameFrom(std::nullopt, QCoreApplication::applicationName());
    }();
    return name;
}
