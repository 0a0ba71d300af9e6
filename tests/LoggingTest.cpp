// Logging stays quiet unless asked: every channel lives in its module's Logging file with warnings as
// its default, and a process started without rules has no plinvar channel that prints debug or info.
#include "Plinvar/Logging.h"
#include "Zorbel/Logging.h"
#include "platform/linux/Logging.h"
#include "tests/support/ShippedSources.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using shipped::sourceRoot;

// What the filter saw of each plinvar channel, gathered while it is installed.
QStringList& probeLines() {
    static QStringList lines;
    return lines;
}
QLoggingCategory::CategoryFilter rulesFilter = nullptr;

void recordingFilter(QLoggingCategory* category) {
    rulesFilter(category); // the rules decide; the probe only reads what they decided
    const QString name = QString::fromLatin1(category->categoryName());
    if (name.startsWith(QLatin1String("plinvar.")))
        probeLines().append(name + QLatin1Char(' ') + (category->isDebugEnabled() ? "debug" : "-") +
                            QLatin1Char(' ') + (category->isInfoEnabled() ? "info" : "-"));
}

} // namespace

// Run by the test below in a process of its own (`plinvar_tests --logging-probe`): registers every
// channel of the three modules, then prints one line per plinvar channel as the rules leave it.
int runLoggingProbe() {
#define PLINVAR_TOUCH_CATEGORY(function, name) function();
    ZORBEL_LOGGING_CATEGORIES(PLINVAR_TOUCH_CATEGORY)
    PLATFORM_LINUX_LOGGING_CATEGORIES(PLINVAR_TOUCH_CATEGORY)
    PLINVAR_LOGGING_CATEGORIES(PLINVAR_TOUCH_CATEGORY)
#undef PLINVAR_TOUCH_CATEGORY
    // Installing a filter passes every registered channel through it; the rules' own filter is
    // taken first, as installing hands the channels over before it returns.
    rulesFilter = QLoggingCategory::installFilter(nullptr);
    QLoggingCategory::installFilter(recordingFilter);
    QLoggingCategory::installFilter(rulesFilter);
    for (const QString& line : probeLines())
        std::printf("%s\n", qPrintable(line));
    return 0;
}

namespace {

// Every logging declaration and bare qDebug/qInfo of the shipped code.
QList<shipped::SourceLine> loggingLines() {
    static const QRegularExpression pattern(QStringLiteral(
        R"(Q_(DECLARE_)?LOGGING_CATEGORY\s*\(|\bq(Debug|Info)\s*\(|\bqC(Debug|Info)\s*\(\s*\))"));
    QList<shipped::SourceLine> found;
    for (const shipped::SourceLine& line : shipped::sourceLines())
        if (pattern.match(line.text).hasMatch())
            found.append({line.file, line.line, line.text.trimmed()});
    return found;
}

TEST(Logging, ChannelsAreDeclaredOnlyInTheModulesLoggingFiles) {
    const QStringList loggingFiles{"Zorbel/Logging.h",         "Zorbel/Logging.cpp",
                                   "platform/linux/Logging.h", "platform/linux/Logging.cpp",
                                   "Plinvar/Logging.h",        "Plinvar/Logging.cpp"};
    const QList<shipped::SourceLine> lines = loggingLines();
    ASSERT_TRUE(QFileInfo::exists(QDir(sourceRoot()).filePath("Zorbel/Logging.h")))
        << sourceRoot().toStdString();
    for (const shipped::SourceLine& line : lines) {
        EXPECT_TRUE(loggingFiles.contains(line.file))
            << line.file.toStdString() << ":" << line.line << ": " << line.text.toStdString()
            << " (channels belong in the module's Logging file, debug output in qCDebug of one)";
        // The Logging files define through their tables, always at warnings.
        if (line.text.startsWith(QLatin1String("#define")) &&
            line.text.contains(QLatin1String("Q_LOGGING_CATEGORY"))) {
            EXPECT_TRUE(line.text.contains(QLatin1String("QtWarningMsg"))) << line.text.toStdString();
        }
    }
}

TEST(Logging, AFreshProcessWithoutRulesPrintsNoDebugOrInfo) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.remove(QStringLiteral("QT_LOGGING_CONF"));
    // No qtlogging.ini of the user's or the desktop's reaches the probe.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), config.path());
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--logging-probe")});
    ASSERT_TRUE(probe.waitForFinished(30000)) << probe.errorString().toStdString();
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    const QStringList lines =
        QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    QStringList names;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '));
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        EXPECT_EQ(fields.at(1).toStdString(), "-")
            << fields.at(0).toStdString() << " prints debug output by default";
        EXPECT_EQ(fields.at(2).toStdString(), "-")
            << fields.at(0).toStdString() << " prints info output by default";
        names.append(fields.at(0));
    }
    // Each name once: a second channel of the same name would take its own default.
    QStringList unique = names;
    unique.removeDuplicates();
    EXPECT_EQ(names, unique);
    for (const char* expected : {"plinvar.app", "plinvar.engine", "plinvar.store", "plinvar.x11",
                                 "plinvar.tool.weather", "plinvar.tool.nowPlaying"})
        EXPECT_TRUE(names.contains(QLatin1String(expected))) << expected << " was not seen by the probe";
}

} // namespace
