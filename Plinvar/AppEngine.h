#pragma once

#include "Zorbel/NotchTool.h"

#include <functional>
#include <optional>

class NotchController;

// What the application state drives of the notch engine. The real one wraps the controller; tests
// count the calls.
class AppEngine {
public:
    virtual ~AppEngine() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // Opens the main display's notch, on `tool` when given and enabled.
    virtual void open(std::optional<NotchTool> tool) = 0;
    // Opens or closes the notch under the pointer.
    virtual void toggle() = 0;
    // The action of the notch header's settings button.
    virtual void setOpenSettings(std::function<void()> action) = 0;

    // The controller behind the engine, for the settings form; null in tests.
    virtual NotchController* controller() { return nullptr; }
};
