/*
 * Gives Qt's screens ids and reports a burst of changes to them as one changed(). The constructor
 * watches the screens already present and follows those added and removed; the signals start a
 * shared timer, and screens() and mainScreen() read Qt's state afresh whenever they are asked.
 * m_ids links the two halves: a screen without an entry there is not reported.
 */
#include "platform/linux/LinuxScreens.h"

#include "platform/linux/ScreenSpace.h"

#include <QGuiApplication>
#include <QScreen>

LinuxScreens::LinuxScreens(QObject* parent) : Screens(parent) {
    m_coalesce.setSingleShot(true);
    // With no delay the timer fires once control returns to the event loop, after the signals
    // emitted in one go.
    m_coalesce.setInterval(0);
    connect(&m_coalesce, &QTimer::timeout, this, &Screens::changed);
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        m_coalesce.start();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) {
        m_ids.erase(screen);
        m_coalesce.start();
    });
    // Frames are computed against the primary screen's geometry, so a new primary can change them
    // even if no screen moved.
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { m_coalesce.start(); });
}

void LinuxScreens::watch(QScreen* screen) {
    // Watching a screen twice would connect its signals twice and use up an id.
    if (m_ids.count(screen))
        return;
    // Ids start at 1, which leaves 0 for idOf() to mean unknown, and are not reused: with screens
    // 1 and 2, a QScreen added after 2 is removed becomes 3.
    m_ids.emplace(screen, m_nextID++);
    connect(screen, &QScreen::geometryChanged, this, [this] { m_coalesce.start(); });
    // A destroyed screen's address may come back for a new one; it must not inherit the old id.
    connect(screen, &QObject::destroyed, this, [this, screen] { m_ids.erase(screen); });
}

quint64 LinuxScreens::idOf(QScreen* screen) const {
    auto found = m_ids.find(screen);
    return found == m_ids.end() ? 0 : found->second;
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
        // No camera housing on Linux displays.
        result.append(ScreenInfo{.id = id,
                                 .frame = ScreenSpace::toEngine(QRectF(screen->geometry()), primaryGeometry),
                                 .topInset = 0,
                                 .auxiliaryTopLeftArea = std::nullopt,
                                 .auxiliaryTopRightArea = std::nullopt});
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
