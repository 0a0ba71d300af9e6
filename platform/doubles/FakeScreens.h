#pragma once

#include "platform/Screens.h"

// Displays set by a test.
class FakeScreens final : public Screens {
    Q_OBJECT
public:
    using Screens::Screens;

    QList<ScreenInfo> screens() const override { return list; }
    std::optional<quint64> mainScreen() const override { return main; }

    // Replaces the configuration and tells the observers, as a display change does.
    void reconfigure(QList<ScreenInfo> screens, std::optional<quint64> mainScreen) {
        list = std::move(screens);
        main = mainScreen;
        emit changed();
    }

    QList<ScreenInfo> list;
    std::optional<quint64> main;
};
