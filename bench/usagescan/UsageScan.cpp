// plinvar-usage-scan DIR: runs the Claude Code log reader over DIR (a .claude/projects folder) twice,
// a first scan and an unchanged refresh, and prints the summary with both times as one JSON object.
// Exits 2 when DIR is missing or cannot be listed.

#include "Zorbel/tools/aiusage/ClaudeLogReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    // The program's own name counts as the first argument, so DIR makes two.
    if (args.size() != 2) {
        err << "usage: plinvar-usage-scan DIR\n";
        return 2;
    }
    if (!QFileInfo(args[1]).isDir()) {
        err << "plinvar-usage-scan: " << args[1] << " is not a folder\n";
        return 2;
    }
    ClaudeLogReader reader(args[1]);
    // Both scans get the same moment; with two clock readings the summaries could differ through
    // time alone, and the comparison below would mean nothing.
    const QDateTime now = QDateTime::currentDateTimeUtc();

    QElapsedTimer timer;
    timer.start();
    const std::optional<AIUsageClaude> first = reader.summary(now);
    const double firstSeconds = double(timer.nsecsElapsed()) / 1e9;
    // Restarted right before the second call to the same reader, so the refresh time holds nothing
    // of the first scan.
    timer.restart();
    const std::optional<AIUsageClaude> again = reader.summary(now);
    const double refreshSeconds = double(timer.nsecsElapsed()) / 1e9;
    if (!first || !again) {
        err << "plinvar-usage-scan: " << args[1] << " cannot be listed\n";
        return 2;
    }
    // A difference is a message on stderr and no failure: the JSON still follows and the exit code
    // stays 0.
    if (*first != *again)
        err << "plinvar-usage-scan: the unchanged refresh gave another summary\n";

    QJsonArray daily;
    // The days are counted in local time, although the scan was given the moment in UTC.
    const QDate today = now.toLocalTime().date();
    for (int i = 0; i < first->dailyTokens.size(); ++i) {
        // The last entry belongs to today and the others count back from it: with seven entries,
        // index 0 is six days ago and index 6 is addDays(0).
        const QDate day = today.addDays(i - (first->dailyTokens.size() - 1));
        daily.append(QJsonObject{{"date", day.toString(Qt::ISODate)}, {"tokens", first->dailyTokens[i]}});
    }
    const QJsonObject out{{"daily", daily},
                          {"weekTokens", first->weekTokens},
                          {"weekMessages", first->weekMessages},
                          {"blockTokens", first->blockTokens},
                          {"peakBlockTokens", first->peakBlockTokens},
                          {"firstScanSeconds", firstSeconds},
                          {"refreshSeconds", refreshSeconds}};
    // The temporary stream flushes when this statement ends. Messages go to stderr, so stdout
    // carries the JSON object alone.
    QTextStream(stdout) << QJsonDocument(out).toJson(QJsonDocument::Compact) << '\n';
    return 0;
}
