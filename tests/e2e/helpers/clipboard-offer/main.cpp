// Puts one clipboard content with several formats on the X11 clipboard, as a password manager does
// (xclip offers one format per run), and serves it until another program takes the clipboard over or
// the test ends it.
//   plinvar-test-clipboard-offer TYPE=VALUE [TYPE=VALUE ...]
// "text/plain" is offered through setText, so every text target (UTF8_STRING, STRING) is there too.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fputs("usage: plinvar-test-clipboard-offer TYPE=VALUE...\n", stderr);
        return 2;
    }
    auto* mime = new QMimeData;
    for (const QString& argument : arguments) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            std::fprintf(stderr, "plinvar-test-clipboard-offer: not TYPE=VALUE: %s\n", qPrintable(argument));
            return 2;
        }
        const QString type = argument.left(equals);
        const QString value = argument.mid(equals + 1);
        if (type == QLatin1String("text/plain"))
            mime->setText(value);
        else
            mime->setData(type, value.toUtf8());
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    QObject::connect(clipboard, &QClipboard::dataChanged, &app, [clipboard] {
        if (!clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    std::puts("offered");
    std::fflush(stdout);
    // Never outlive a test that forgot us.
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);
    return app.exec();
}
