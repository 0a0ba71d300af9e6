// A plain text window for end-to-end tests: it takes the keyboard focus like any editor and writes
// what it holds to the file named by its one argument after every change.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    QPlainTextEdit editor;
    editor.setWindowTitle(QStringLiteral("plinvar-test-text-window"));
    editor.setGeometry(100, 600, 400, 200);
    QObject::connect(&editor, &QPlainTextEdit::textChanged, &editor, [&] {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(editor.toPlainText().toUtf8());
    });
    editor.show();
    return app.exec();
}
