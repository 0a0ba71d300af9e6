// Feeds every kept fuzz input to its entry: an input that once crashed a parser fails here if the
// fault returns. Seconds, not a fuzzing run.
#include "tests/fuzz/FuzzEntries.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace fuzz {
// Has to be in the namespace of Target, where GoogleTest finds it by argument-dependent lookup.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}
} // namespace fuzz

namespace {

const QDir corpus(QStringLiteral(PLINVAR_FUZZ_CORPUS));

// Checks both directions, since a folder that matches no target name would otherwise sit there
// without ever being replayed.
TEST(CorpusReplay, EveryTargetHasACorpusAndEveryCorpusATarget) {
    QStringList named;
    for (const fuzz::Target& target : fuzz::targets()) {
        named << QString::fromLatin1(target.name);
        EXPECT_FALSE(QDir(corpus.filePath(named.last())).isEmpty(QDir::Files)) << target.name;
    }
    for (const QString& folder : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(named.contains(folder)) << folder.toStdString() << " names no fuzz target";
}

class Replay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(Replay, EveryCorpusFile) {
    const QDir folder(corpus.filePath(QString::fromLatin1(GetParam().name)));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    // With no files the loop below would do nothing and the test would pass.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        SCOPED_TRACE(name.toStdString());
        // A failed check inside an entry traps, which ends the whole test process, so the files
        // after it in name order are not run.
        GetParam().run(bytes);
    }
}

// The target's name becomes the test name's suffix, as in
// Targets/Replay.EveryCorpusFile/proc_stat, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Targets, Replay, ::testing::ValuesIn(fuzz::targets().begin(), fuzz::targets().end()),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
