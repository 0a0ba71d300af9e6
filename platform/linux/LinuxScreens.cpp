#include "platform/linux/LinuxScreens.h"

#include "platform/linux/ScreenSpace.h"

#include <QGuiApplication>
#include <QScreen>

LinuxScreens::LinuxScreens(QObject* parent) : Screens(parent) {
    coalesce.setSingleShot(true);
    coalesce.setInterval(0);
    connect(&coalesce, &QTimer::timeout, this, &Screens::changed);
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        coalesce.start();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) {
        ids.erase(screen);
        coalesce.start();
    });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { coalesce.start(); });
}

void LinuxScreens::watch(QScreen* screen) {
    if (ids.count(screen))
        return;
    ids.emplace(screen, nextID++);
    connect(screen, &QScreen::geometryChanged, this, [this] { coalesce.start(); });
    // A destroyed screen's address may come back for a new one; it must not inherit the old id.
    connect(screen, &QObject::destroyed, this, [this, screen] { ids.erase(screen); });
}

quint64 LinuxScreens::idOf(QScreen* screen) const {
    auto found = ids.find(screen);
    return found == ids.end() ? 0 : found->second;
}

QList<ScreenInfo> LinuxScreens::screens() const {
    QList<ScreenInfo> result;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return result;
    const QRect primaryGeometry = primary->geometry();
    for (QScreen* screen : QGuiApplication::screens()) {
        const quint64 id = idOf(screen);
        if (id == 0)
            continue; // announced by screenAdded a moment later
        ScreenInfo info;
        info.id = id;
        info.frame = ScreenSpace::toEngine(QRectF(screen->geometry()), primaryGeometry);
        result.append(info);
    }
    return result;
}

std::optional<quint64> LinuxScreens::mainScreen() const {
    QScreen* primary = QGuiApplication::primaryScreen();
    const quint64 id = primary ? idOf(primary) : 0;
    if (id == 0)
        return std::nullopt;
    return id;
}
