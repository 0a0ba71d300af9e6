/*
 * Stands in for the real engine in tests: calls are counted or stored in public fields, which a
 * test reads and may also set, as with running.
 */
#pragma once

#include "Plinvar/AppEngine.h"

#include <QList>

// An engine that only records what the application state asks of it.
class CountingEngine final : public AppEngine {
public:
    // Counts even when already running, so that a needless start shows.
    void start() override {
        ++starts;
        running = true;
    }
    void stop() override {
        ++stops;
        running = false;
    }
    bool isRunning() const override { return running; }
    void open(std::optional<NotchTool> tool) override { opens.append(tool); }
    void toggle() override { ++toggles; }
    void setOpenSettings(std::function<void()> action) override { openSettings = std::move(action); }

    int starts = 0;
    int stops = 0;
    int toggles = 0;
    bool running = false;
    QList<std::optional<NotchTool>> opens;
    std::function<void()> openSettings;
};
