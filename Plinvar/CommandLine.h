#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the program besides the launch decision: usage or the version
// (printed, and nothing started), and the complaints to print about it, one line each.
struct CommandLine {
    enum class Action { run, help, version };
    Action action = Action::run;
    QStringList complaints; // "plinvar: …" lines for stderr; the program still starts
    QString text;           // usage or version, for stdout

    // `arguments` is the whole command line, the program path included. Needs no application object,
    // so it runs before anything of the display is touched.
    static CommandLine read(const QStringList& arguments, const QString& version);
};
