#pragma once

#include "Plinvar/AppEngine.h"
#include "Zorbel/NotchBranding.h"
#include "Zorbel/NotchController.h"
#include "Zorbel/NotchPlatform.h"
#include "Zorbel/NotchSettings.h"

class DefaultsStore;

// The real engine: the settings store over the preferences and the notch controller built on it.
class ControllerEngine final : public AppEngine {
public:
    ControllerEngine(DefaultsStore& defaults, NotchBranding branding, NotchPlatform platform);
    ~ControllerEngine() override;

    void start() override { m_notchController.start(); }
    void stop() override { m_notchController.stop(); }
    bool isRunning() const override { return m_notchController.isRunning(); }
    void open(std::optional<NotchTool> tool) override { m_notchController.open(tool); }
    void toggle() override { m_notchController.toggle(); }
    void setOpenSettings(std::function<void()> action) override;
    NotchController* controller() override { return &m_notchController; }

private:
    // Declared first: the controller and its hub hold a reference to it.
    NotchSettings m_settings;
    NotchController m_notchController;
    QMetaObject::Connection m_openSettings;
};
