#include "Plinvar/ControllerEngine.h"

#include "Zorbel/NotchServices.h"

ControllerEngine::ControllerEngine(DefaultsStore& defaults, NotchBranding branding, NotchPlatform platform)
    : settings(defaults), notchController(settings, std::move(branding), std::move(platform)) {}

ControllerEngine::~ControllerEngine() {
    notchController.stop();
}

void ControllerEngine::setOpenSettings(std::function<void()> action) {
    notchController.services().openSettings = std::move(action);
}
