#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "platform/linux/JsonDefaultsStore.h"
#include "platform/linux/UnixSignals.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plinvar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Plinvar"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Logout and Ctrl+C end the event loop normally so pending settings reach the disk.
    UnixSignals::quitOnTermination();
    NotchStrings::install();

    JsonDefaultsStore defaults(JsonDefaultsStore::pathFor(QStringLiteral("plinvar")));
    NotchSettings settings(defaults);

    return app.exec();
}
