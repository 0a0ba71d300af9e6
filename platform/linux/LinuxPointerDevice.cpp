#include "platform/linux/LinuxPointerDevice.h"

#include "platform/linux/ScreenSpace.h"
#include "platform/linux/X11Window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {
constexpr quint16 leftButtonMask = 1 << 8; // Button1Mask
} // namespace

QPointF LinuxPointerDevice::location() const {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    return ScreenSpace::pointToEngine(QPointF(QCursor::pos()), primary->geometry());
}

bool LinuxPointerDevice::leftButtonPressed() const {
    if (const auto mask = X11Window::buttonMask(X11Window::connection()))
        return (*mask & leftButtonMask) != 0;
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}
