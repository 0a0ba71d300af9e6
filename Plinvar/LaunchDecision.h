#pragma once

#include "Zorbel/NotchTool.h"

#include <QStringList>
#include <optional>

// What start-up does with the notch, decided from the command line and the first-run flag.
struct LaunchPlan {
    bool opens = false;            // the notch of the main display opens shortly after start-up
    std::optional<NotchTool> tool; // the tool it opens on; none keeps its current tool
    bool marksWelcomed = false;    // this is the first launch: remember that it has run

    bool operator==(const LaunchPlan&) const = default;
};

// `arguments` is the whole command line, the program path included. "--open" must match exactly;
// the argument after it is taken as a tool's raw value. The first launch always opens on home.
LaunchPlan decideLaunch(const QStringList& arguments, bool welcomed);
