#pragma once

#include "Zorbel/NotchController.h"
#include "Zorbel/NotchPlatform.h"
#include "Zorbel/NotchScreenModel.h"
#include "Zorbel/NotchServices.h"
#include "platform/doubles/FakePanelWindow.h"
#include "tests/PlatformDoubles.h"

#include <QStringList>
#include <map>
#include <memory>

namespace engine_test {

// A display without a camera housing, frame in the engine's y-up space.
inline ScreenInfo plainScreen(quint64 id, double x, double y = 0, double width = 1920, double height = 1080) {
    return ScreenInfo{.id = id,
                      .frame = QRectF(x, y, width, height),
                      .topInset = 0,
                      .auxiliaryTopLeftArea = std::nullopt,
                      .auxiliaryTopRightArea = std::nullopt};
}

// A display with a housing 185 wide and 32 high.
inline ScreenInfo notchedScreen(quint64 id, double x, double y = 0) {
    ScreenInfo screen = plainScreen(id, x, y, 1512, 982);
    screen.topInset = 32;
    screen.auxiliaryTopLeftArea = QRectF(x, y + 950, 663.5, 32);
    screen.auxiliaryTopRightArea = QRectF(x + 848.5, y + 950, 663.5, 32);
    return screen;
}

// The doubles of every platform service the engine calls, and a controller over them.
class EngineFixture : public PlatformDoubles {
public:
    EngineFixture() {
        screens.list = {plainScreen(1, 0)};
        screens.main = 1;
    }

    NotchPlatform platform() {
        return platformWith([this](NotchScreenModel& model, NotchServices&) -> std::unique_ptr<PanelWindow> {
            auto panel = std::make_unique<FakePanelWindow>();
            panels[&model] = panel.get();
            ++panelsMade;
            return panel;
        });
    }

    NotchController& makeController() {
        controller = std::make_unique<NotchController>(settings, NotchBranding::none(), platform());
        QObject::connect(&controller->services(), &NotchServices::traced, &controller->services(),
                         [this](const char* call) { calls.append(QString::fromLatin1(call)); });
        return *controller;
    }

    NotchController& started() {
        makeController().start();
        calls.clear();
        return *controller;
    }

    NotchScreenModel& model(quint64 screen = 1) const { return *controller->model(screen); }
    FakePanelWindow& panel(quint64 screen = 1) { return *panels.at(controller->model(screen)); }
    NotchServices& services() const { return controller->services(); }

    // One poll after `seconds` have passed, with the pointer at (x, y) in y-up space.
    void poll(double x, double y, bool pressed = false, double seconds = 0) {
        clock.advance(seconds);
        pointer.point = QPointF(x, y);
        pointer.pressed = pressed;
        controller->trackPointer();
    }

    std::map<NotchScreenModel*, FakePanelWindow*> panels; // valid while the model lives
    int panelsMade = 0;
    QStringList calls;
    std::unique_ptr<NotchController> controller;
};

// Points on the one 1920 x 1080 display at the origin.
inline constexpr double centreX = 960;
inline constexpr double onClosedNotch = 1060; // y inside the closed hit rectangle (1042 to 1081)
inline constexpr double inOpenPanel = 800;    // y inside the open one (742 to 1081), below the closed
inline constexpr double farAway = 100;

} // namespace engine_test
