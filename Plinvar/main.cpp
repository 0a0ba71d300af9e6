#include "Plinvar/PlinvarApp.h"
#include "platform/linux/AsyncBus.h"
#include "platform/linux/UnixSignals.h"

#include <QApplication>

int main(int argc, char** argv) {
    AsyncBus::cutOffSilentSessionBus();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plinvar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Plinvar"));
    // Plinvar lives in the tray: closing the settings window or the pause alert does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Logout and Ctrl+C end the event loop normally so pending settings reach the disk.
    UnixSignals::quitOnTermination();
    return PlinvarApp::run(app);
}
