// Serves a folder's files on 127.0.0.1 for end-to-end tests, so no test reaches an outside service.
// Prints its address on the first line of standard output and each request target on standard error.
#include "tests/support/TestHttpServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

// Exits 2 when the root is missing and 1 when the server does not listen; otherwise it stays in
// the event loop until the process is ended.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption root(QStringLiteral("root"), QStringLiteral("Folder whose files are served."),
                                  QStringLiteral("dir"));
    const QCommandLineOption portFile(QStringLiteral("port-file"), QStringLiteral("Write the port here."),
                                      QStringLiteral("file"));
    const QCommandLineOption trickle(QStringLiteral("trickle-ms"),
                                     QStringLiteral("Send each body one byte every this many milliseconds."),
                                     QStringLiteral("ms"));
    const QCommandLineOption closeDelimited(QStringLiteral("close-delimited"),
                                            QStringLiteral("Send no Content-Length; close to end a body."));
    parser.addOptions({root, portFile, trickle, closeDelimited});
    parser.process(app);
    if (!parser.isSet(root)) {
        std::fputs("plinvar-test-http-server: --root is required\n", stderr);
        return 2;
    }
    TestHttpServer server;
    if (!server.isListening())
        return 1;
    // Without --trickle-ms the value is an empty string, which toInt turns into 0, as it does any
    // text that is not a number.
    server.serveFolder(parser.value(root),
                       TestHttpServer::Answer{.trickleMs = parser.value(trickle).toInt(),
                                              .closeDelimited = parser.isSet(closeDelimited)});
    // The port is written before the address is printed, and the file closes at the end of this
    // block, so a script that has read the address line finds the port file complete.
    if (parser.isSet(portFile)) {
        QFile file(parser.value(portFile));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::number(server.port()) + '\n');
    }
    std::printf("%s\n", server.baseUrl().toString().toUtf8().constData());
    std::fflush(stdout);
    // Counts the requests already printed. With 3 requests stored and logged at 1, the next tick
    // prints indexes 1 and 2 and leaves it at 3, so no request is printed twice.
    qsizetype logged = 0;
    QTimer log;
    QObject::connect(&log, &QTimer::timeout, [&] {
        for (; logged < server.requests().size(); ++logged)
            std::fprintf(stderr, "%s\n", server.requests()[logged].toUtf8().constData());
    });
    log.start(50);
    return app.exec();
}
