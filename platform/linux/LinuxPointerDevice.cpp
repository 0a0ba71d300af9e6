#include "platform/linux/LinuxPointerDevice.h"

#include "platform/linux/ScreenSpace.h"
#include "platform/linux/X11Window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {
constexpr quint16 leftButtonMask = 1 << 8; // Button1Mask
// A button asked within this long of the position shares its query: the same poll.
constexpr qint64 sameQueryMs = 5;
} // namespace

std::optional<LinuxPointerDevice::Sample> LinuxPointerDevice::query() const {
    if (!m_connectionKnown) {
        m_connection = X11Window::connection();
        m_connectionKnown = m_connection != nullptr;
    }
    const auto state = X11Window::pointerState(m_connection);
    if (!state)
        return std::nullopt;
    QScreen* primary = QGuiApplication::primaryScreen();
    // The server counts device pixels; Qt's global coordinates are divided by the scale factor.
    const double ratio = primary ? primary->devicePixelRatio() : 1.0;
    return Sample{QPointF(state->x, state->y) / (ratio > 0 ? ratio : 1.0), state->mask};
}

QPointF LinuxPointerDevice::location() const {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    m_last = query();
    m_lastAt.start();
    const QPointF position = m_last ? m_last->position : QPointF(QCursor::pos());
    return ScreenSpace::pointToEngine(position, primary->geometry());
}

bool LinuxPointerDevice::leftButtonPressed() const {
    std::optional<Sample> sample;
    if (m_last && m_lastAt.isValid() && m_lastAt.elapsed() <= sameQueryMs)
        sample = m_last;
    else
        sample = query();
    m_last.reset(); // each answer serves one button question at most
    if (sample)
        return (sample->mask & leftButtonMask) != 0;
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}
