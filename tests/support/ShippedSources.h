#pragma once

// The shipped code as text, for the tests that hold rules over the whole tree (layers, logging).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTextStream>

namespace shipped {

// The project root, from where this file stands.
inline QString sourceRoot() {
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath("../..");
}

struct SourceLine {
    QString file; // from the project root
    int line = 0;
    QString text;
};

// Every line of every .cpp and .h under Zorbel/, panes/, platform/ and Plinvar/.
inline QList<SourceLine> sourceLines() {
    const QDir root(sourceRoot());
    QList<SourceLine> lines;
    for (const char* folder : {"Zorbel", "panes", "platform", "Plinvar"}) {
        QDirIterator it(root.filePath(folder), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            QTextStream in(&file);
            for (int line = 1; !in.atEnd(); ++line)
                lines.append({root.relativeFilePath(path), line, in.readLine()});
        }
    }
    return lines;
}

} // namespace shipped
