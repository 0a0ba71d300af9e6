// Every quoted include of the shipped code against the layer table of HACKING.md: dependencies point
// one way, Plinvar → views and panes → Zorbel → platform, and the test doubles stay out of it.
#include "tests/support/ShippedSources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using shipped::sourceRoot;

struct Layer {
    const char* folder;
    QStringList mayInclude; // folders, each with its subfolders unless a deeper layer claims them
};

// Longest folder first, so a path belongs to the deepest layer that names it.
const Layer layers[] = {
    {"Zorbel/views/", {"Zorbel/views/", "panes/", "Zorbel/", "platform/"}},
    {"Zorbel/", {"Zorbel/", "platform/"}},
    {"panes/", {"panes/", "Zorbel/views/", "Zorbel/", "platform/"}},
    {"platform/doubles/", {"platform/doubles/", "platform/"}},
    {"platform/linux/", {"platform/linux/", "platform/"}},
    {"platform/", {"platform/"}},
    {"Plinvar/", {"Plinvar/", "Zorbel/views/", "panes/", "Zorbel/", "platform/linux/", "platform/"}},
};

const Layer* layerOf(const QString& path) {
    for (const Layer& layer : layers)
        if (path.startsWith(QLatin1String(layer.folder)))
            return &layer;
    return nullptr;
}

struct Include {
    QString file;
    int line = 0;
    QString target;
};

QList<Include> quotedIncludes() {
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QList<Include> found;
    for (const shipped::SourceLine& line : shipped::sourceLines()) {
        const QRegularExpressionMatch match = include.match(line.text);
        if (match.hasMatch())
            found.append({line.file, line.line, match.captured(1)});
    }
    return found;
}

TEST(Layering, TheTableSortsPathsIntoTheirDeepestLayer) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zorbel/NotchServices.h", "Zorbel/"},
        {"Zorbel/tools/timer/TimerModel.h", "Zorbel/"},
        {"Zorbel/views/NotchView.h", "Zorbel/views/"},
        {"panes/timer/TimerPane.h", "panes/"},
        {"platform/Clock.h", "platform/"},
        {"platform/linux/X11Panel.h", "platform/linux/"},
        {"platform/doubles/FakeClock.h", "platform/doubles/"},
        {"Plinvar/main.cpp", "Plinvar/"},
    };
    for (const auto& [path, folder] : cases) {
        const Layer* layer = layerOf(QString::fromLatin1(path));
        ASSERT_NE(layer, nullptr) << path;
        EXPECT_STREQ(layer->folder, folder) << path;
    }
    EXPECT_EQ(layerOf(QStringLiteral("tests/main.cpp")), nullptr);
}

TEST(Layering, EveryIncludeKeepsToItsLayer) {
    const QList<Include> includes = quotedIncludes();
    ASSERT_GT(includes.size(), 50) << "the scan found no sources under " << sourceRoot().toStdString();
    const QDir root(sourceRoot());
    for (const Include& include : includes) {
        const Layer* from = layerOf(include.file);
        ASSERT_NE(from, nullptr) << include.file.toStdString();
        const std::string where = include.file.toStdString() + ":" + std::to_string(include.line) +
                                  " includes " + include.target.toStdString();
        // Paths are from the project root, so the table can read them.
        EXPECT_TRUE(QFileInfo::exists(root.filePath(include.target)) || include.target.endsWith(".moc"))
            << where << ", which is no file under the project root";
        const Layer* to = layerOf(include.target);
        if (to == nullptr)
            continue; // generated files
        EXPECT_TRUE(from->mayInclude.contains(QLatin1String(to->folder)))
            << where << ": " << from->folder << " may include only "
            << from->mayInclude.join(", ").toStdString();
    }
}

// The tool folder a path lies in ("panes/weather/", "Zorbel/tools/weather/"), empty outside them.
QString toolFolder(const QString& path) {
    for (const char* root : {"panes/", "Zorbel/tools/"}) {
        const QString prefix = QLatin1String(root);
        if (!path.startsWith(prefix))
            continue;
        const qsizetype slash = path.indexOf(QLatin1Char('/'), prefix.size());
        return slash < 0 ? QString() : path.left(slash + 1);
    }
    return {};
}

// Where a tool folder may reach into another tool's: the home table of blocks, which takes each
// tool's home block and nothing else of it. (`panes/ToolPanes.*`, the one switch of panes, lies
// in no tool folder.)
struct Crossing {
    const char* file;
    const char* targetSuffix;
};
const Crossing crossings[] = {
    {"panes/home/HomeBlock.cpp", "HomeBlock.h"},
};

TEST(Layering, EachToolKeepsToItsOwnFolder) {
    EXPECT_EQ(toolFolder(QStringLiteral("panes/weather/WeatherHomeBlock.h")), "panes/weather/");
    EXPECT_EQ(toolFolder(QStringLiteral("Zorbel/tools/weather/WeatherModel.h")), "Zorbel/tools/weather/");
    EXPECT_EQ(toolFolder(QStringLiteral("panes/ToolPanes.h")), QString());
    EXPECT_EQ(toolFolder(QStringLiteral("Zorbel/views/MiniBar.h")), QString());
    for (const Include& include : quotedIncludes()) {
        const QString from = toolFolder(include.file);
        const QString to = toolFolder(include.target);
        // A pane may read another tool's model it shows; tool folders of one kind stay apart.
        if (from.isEmpty() || to.isEmpty() || from == to ||
            from.section(QLatin1Char('/'), 0, 0) != to.section(QLatin1Char('/'), 0, 0))
            continue;
        const bool allowed = std::any_of(std::begin(crossings), std::end(crossings), [&](const Crossing& c) {
            return include.file == QLatin1String(c.file) &&
                   include.target.endsWith(QLatin1String(c.targetSuffix));
        });
        EXPECT_TRUE(allowed) << include.file.toStdString() << ":" << include.line << " includes "
                             << include.target.toStdString() << ", another tool's file";
    }
}

} // namespace
