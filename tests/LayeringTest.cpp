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

} // namespace
