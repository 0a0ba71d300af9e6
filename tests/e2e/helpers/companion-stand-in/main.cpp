// Stands in for the companion application in the end-to-end script: owns a bus name on the session
// bus for a number of seconds, then lets it go.
//   plinvar-companion-stand-in BUS_NAME SECONDS
// Exits 0 when it held and released the name, 1 on a bad argument or a bus that refused.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QTextStream>
#include <QTimer>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bool ok = false;
    const int seconds = arguments.size() == 3 ? arguments[2].toInt(&ok) : 0;
    QTextStream err(stderr);
    if (!ok || seconds < 0 || arguments[1].isEmpty()) {
        err << "usage: plinvar-companion-stand-in BUS_NAME SECONDS\n";
        return 1;
    }
    const QString name = arguments[1];
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        err << "no session bus\n";
        return 1;
    }
    if (!bus.registerService(name)) {
        err << "could not take " << name << ": " << bus.lastError().message() << "\n";
        return 1;
    }
    int status = 0;
    QTimer::singleShot(seconds * 1000, &app, [&] {
        if (!bus.unregisterService(name)) {
            err << "could not release " << name << "\n";
            status = 1;
        }
        app.quit();
    });
    app.exec();
    return status;
}
