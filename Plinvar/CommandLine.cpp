/*
 * Parses the command line into an action, a text to print and a list of complaints, without
 * printing or exiting itself. Help is looked at before version, and either one returns at once, so
 * complaints are gathered only for a normal run. The tool names are listed once and serve both the
 * help text and the complaint about an unknown tool.
 */
#include "Plinvar/CommandLine.h"

#include "Zorbel/NotchTool.h"

#include <QCommandLineParser>

CommandLine CommandLine::read(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A notch at the top of the display that opens into a panel of tools."));
    // Declared as a plain option, so the parser only records it and the caller decides when to
    // print and exit.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption showVersion(QStringLiteral("version"),
                                         QStringLiteral("Show the version and exit."));
    QStringList tools;
    for (NotchTool tool : allCases<NotchTool>())
        tools.append(rawValue(tool));
    const QCommandLineOption open(QStringLiteral("open"),
                                  QStringLiteral("Open the notch on a tool (or on its current one when the "
                                                 "name is left out): %1.")
                                      .arg(tools.join(QStringLiteral(", "))),
                                  QStringLiteral("tool"));
    parser.addOption(help);
    parser.addOption(showVersion);
    parser.addOption(open);
    // "--open" as the last argument is fine (the current tool), so only unknown options count.
    parser.parse(arguments);

    CommandLine line;
    if (parser.isSet(help)) {
        line.action = Action::help;
        // The first line names the program as it is called, not as whatever runs this.
        const QString text = parser.helpText();
        // Everything from the first line break on is kept, so only the parser's own usage line is
        // replaced.
        line.text = QStringLiteral("Usage: plinvar [options]") + text.mid(text.indexOf(QLatin1Char('\n')));
        return line;
    }
    if (parser.isSet(showVersion)) {
        line.action = Action::version;
        line.text = QStringLiteral("plinvar %1\n").arg(version);
        return line;
    }
    // The dashes are put back by length: `x` is reported as `-x`, `colour` as `--colour`.
    for (const QString& unknown : parser.unknownOptionNames())
        line.complaints.append(
            QStringLiteral("plinvar: unknown option '%1%2' (see plinvar --help)")
                .arg(unknown.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), unknown));
    // The launch takes the argument after the first exact "--open" as the tool's name.
    const qsizetype at = arguments.indexOf(QStringLiteral("--open"));
    // With `plinvar --open` the index is 1 and the size 2, so there is no name to check and no
    // complaint.
    if (at >= 0 && at + 1 < arguments.size() && !fromRawValue<NotchTool>(arguments[at + 1]))
        line.complaints.append(
            QStringLiteral("plinvar: no tool is called '%1'; opening on the current one (tools: %2)")
                .arg(arguments[at + 1], tools.join(QStringLiteral(", "))));
    return line;
}
