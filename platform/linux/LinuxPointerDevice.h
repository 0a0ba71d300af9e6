#pragma once

#include "platform/PointerDevice.h"

#include <QElapsedTimer>
#include <QPointF>
#include <optional>

struct xcb_connection_t;

// The pointer and the left button from the X server's pointer state: presses in other programs count
// (Qt's own button state sees only this program's windows). One query answers both, so a poll that
// asks for the position and then the button costs one round trip. Without an X connection both fall
// back to what Qt knows.
class LinuxPointerDevice final : public PointerDevice {
public:
    QPointF location() const override;
    bool leftButtonPressed() const override;

private:
    struct Sample {
        QPointF position; // Qt's global coordinates
        quint16 mask = 0;
    };
    // The server's answer, reused for the button when asked right after the position.
    std::optional<Sample> query() const;

    // Looked up once: the application keeps one connection for its life, and the lookup through
    // Qt's native interface costs more than the poll's own work.
    mutable xcb_connection_t* m_connection = nullptr;
    mutable bool m_connectionKnown = false;
    mutable std::optional<Sample> m_last;
    mutable QElapsedTimer m_lastAt;
};
