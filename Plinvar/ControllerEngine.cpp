/*
 * Puts the settings store and the notch controller behind the engine interface, and stops the
 * controller before its members are destroyed.
 */
#include "Plinvar/ControllerEngine.h"

#include "Zorbel/NotchServices.h"

ControllerEngine::ControllerEngine(DefaultsStore& defaults, NotchBranding branding, NotchPlatform platform)
    : m_settings(defaults), m_notchController(m_settings, std::move(branding), std::move(platform)) {}

ControllerEngine::~ControllerEngine() {
    m_notchController.stop();
}

void ControllerEngine::setOpenSettings(std::function<void()> action) {
    // The hub is the context: the connection goes with it.
    NotchServices& services = m_notchController.services();
    // Drops the action of an earlier call, so one request never runs two; the first time there is
    // nothing to drop.
    QObject::disconnect(m_openSettings);
    m_openSettings =
        QObject::connect(&services, &NotchServices::settingsRequested, &services, std::move(action));
}
