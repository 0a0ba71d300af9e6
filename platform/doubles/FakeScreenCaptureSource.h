#pragma once

#include "platform/ScreenCaptureSource.h"

// A capture list set by the test; `publish` stands for a finished scan.
class FakeScreenCaptureSource final : public ScreenCaptureSource {
public:
    void start() override {
        ++m_starts;
        m_running = true;
    }
    void stop() override { m_running = false; }
    bool running() const override { return m_running; }
    QList<ScreenCapture> snapshot() const override { return m_captures; }

    void publish(QList<ScreenCapture> captures) {
        m_captures = std::move(captures);
        emit changed();
    }

    QList<ScreenCapture> m_captures;
    bool m_running = false;
    int m_starts = 0;
};
