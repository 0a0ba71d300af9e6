#include "Plinvar/CommandLine.h"
#include "Plinvar/PlinvarApp.h"
#include "platform/linux/AsyncBus.h"
#include "platform/linux/UnixSignals.h"
#include "platform/linux/X11Window.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    // Read before anything of the display or the session is touched: usage and the version need
    // neither, and a launch that cannot run says why before it creates any file.
    QStringList arguments;
    for (int n = 0; n < argc; ++n)
        arguments.append(QString::fromLocal8Bit(argv[n]));
    const CommandLine line = CommandLine::read(arguments, QStringLiteral(PLINVAR_VERSION));
    if (line.action != CommandLine::Action::run) {
        QTextStream(stdout) << line.text;
        return 0;
    }
    QTextStream errors(stderr);
    for (const QString& complaint : line.complaints)
        errors << complaint << '\n';
    errors.flush();
    if (!X11Window::displayAvailable()) {
        errors << "Plinvar needs an X11 display (DISPLAY is not set or cannot be opened)\n";
        return 1;
    }

    AsyncBus::cutOffSilentSessionBus();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plinvar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Plinvar"));
    QApplication::setApplicationVersion(QStringLiteral(PLINVAR_VERSION));
    // Plinvar lives in the tray: closing the settings window or the pause alert does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Logout and Ctrl+C end the event loop normally so pending settings reach the disk.
    UnixSignals::quitOnTermination();
    return PlinvarApp::run(app);
}
