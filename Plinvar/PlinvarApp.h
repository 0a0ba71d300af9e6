#pragma once

#include <QStringList>
#include <memory>

class QApplication;

// The composition root: builds the platform services, the application state with its engine, the
// menu-bar item and the settings window, and wires the reopen hand-over.
class PlinvarApp {
public:
    // Runs Plinvar in the given application object; returns the exit status. A launch while
    // another Plinvar runs in this session hands its command line over and ends at once.
    static int run(QApplication& application);
};
