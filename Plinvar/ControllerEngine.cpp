#include "Plinvar/ControllerEngine.h"

#include "Zorbel/NotchServices.h"

ControllerEngine::ControllerEngine(DefaultsStore& defaults, NotchBranding branding, NotchPlatform platform)
    : settings(defaults), notchController(settings, std::move(branding), std::move(platform)) {}

ControllerEngine::~ControllerEngine() {
    notchController.stop();
}

void ControllerEngine::setOpenSettings(std::function<void()> action) {
    // The hub is the context: the connection goes with it.
    NotchServices& services = notchController.services();
    QObject::disconnect(openSettings);
    openSettings =
        QObject::connect(&services, &NotchServices::settingsRequested, &services, std::move(action));
}
