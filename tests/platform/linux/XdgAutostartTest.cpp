/*
 * Checks how a desktop autostart entry is worded, written, read back and removed. The table test
 * covers the quoting of a single Exec argument, the next test the escaping that the entry text
 * adds on top, and the fixture tests register, query and unregister against a real file in a
 * temporary folder. The folders above that file do not exist at first, so a test that puts
 * something there by hand needs them made beforehand, by registerItem or mkpath.
 */
#include "platform/linux/XdgAutostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct QuoteCase {
    const char* argument;
    const char* exec;
};

class ExecQuotingTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ExecQuotingTest, QuotesAsTheDesktopEntryFormatAsks) {
    EXPECT_EQ(XdgAutostart::execArgument(QString::fromUtf8(GetParam().argument)),
              QString::fromUtf8(GetParam().exec));
}

// A percent sign is doubled but does not call for quotes, so /opt/100%/plinvar stays bare. A
// space, dollar, backtick, quote, backslash, semicolon, ampersand or bar does. Inside the quotes
// only the dollar, backtick, quote and backslash get a backslash; the others stand as they are. An
// empty argument becomes a pair of quotes, or it would vanish from the line.
INSTANTIATE_TEST_SUITE_P(
    Table, ExecQuotingTest,
    ::testing::Values(QuoteCase{"/usr/bin/plinvar", "/usr/bin/plinvar"},
                      QuoteCase{"/opt/My Apps/plinvar", "\"/opt/My Apps/plinvar\""},
                      QuoteCase{"/opt/100%/plinvar", "/opt/100%%/plinvar"},
                      QuoteCase{"/home/a b/50% off/plinvar", "\"/home/a b/50%% off/plinvar\""},
                      QuoteCase{"/x/$HOME/`id`/plinvar", "\"/x/\\$HOME/\\`id\\`/plinvar\""},
                      QuoteCase{"/x/say \"hi\"/plinvar", "\"/x/say \\\"hi\\\"/plinvar\""},
                      QuoteCase{"/x/back\\slash", "\"/x/back\\\\slash\""},
                      QuoteCase{"/x/a;b&c|d", "\"/x/a;b&c|d\""}, QuoteCase{"", "\"\""}));

TEST(XdgAutostartEntry, WritesTheStringEscapesOverTheQuoting) {
    // A backslash is escaped once for the quoting and once more for the string value.
    const QByteArray text = XdgAutostart::entryText(QStringLiteral("/x/back\\slash"));
    // The C++ literal halves its own backslashes, so the eight here are four in the file: one in
    // the path, two after quoting, four after the string escape.
    EXPECT_TRUE(text.contains("\nExec=\"/x/back\\\\\\\\slash\"\n")) << text.constData();
}

class XdgAutostartTest : public ::testing::Test {
protected:
    QString entry() const { return dir.filePath(QStringLiteral("config/autostart/plinvar.desktop")); }
    // Opening with WriteOnly truncates, so each text replaces the one before. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void writeEntry(const QByteArray& text) const {
        QFile file(entry());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;
    // Holds both a space and a percent sign, so the entry needs quotes and doubling at once.
    const QString program = QStringLiteral("/home/a b/50% off/plinvar");
};

TEST_F(XdgAutostartTest, RegisterWritesAnEntryThatReadsBackAsEnabled) {
    XdgAutostart items(entry(), program);
    EXPECT_FALSE(items.isEnabled());
    EXPECT_EQ(items.registerItem(), std::nullopt);
    EXPECT_TRUE(items.isEnabled());
    QFile file(entry());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\nExec=\"/home/a b/50%% off/plinvar\"\n")) << text.constData();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
}

TEST_F(XdgAutostartTest, UnregisterRemovesTheEntryAndIsHarmlessWhenAbsent) {
    XdgAutostart items(entry(), program);
    ASSERT_EQ(items.registerItem(), std::nullopt);
    EXPECT_EQ(items.unregisterItem(), std::nullopt);
    EXPECT_FALSE(QFile::exists(entry()));
    EXPECT_FALSE(items.isEnabled());
    EXPECT_EQ(items.unregisterItem(), std::nullopt);
}

TEST_F(XdgAutostartTest, StatusReadsTheEntryBack) {
    XdgAutostart items(entry(), program);
    ASSERT_EQ(items.registerItem(), std::nullopt);
    const QByteArray good = XdgAutostart::entryText(program);

    struct Case {
        const char* name;
        QByteArray text;
        bool enabled;
    };
    // Most rows change one thing in a good entry. The replacements work on copies and rely on the
    // exact key text that entryText writes: if that changed, the replacement would do nothing and
    // the row would wrongly read as enabled.
    const QList<Case> cases{
        {"as written", good, true},
        {"hidden", good + "Hidden=true\n", false},
        {"hidden false", good + "Hidden=false\n", true},
        {"switched off in GNOME",
         QByteArray(good).replace("X-GNOME-Autostart-enabled=true", "X-GNOME-Autostart-enabled=false"),
         false},
        {"another program", XdgAutostart::entryText(QStringLiteral("/usr/bin/other")), false},
        {"the same program unquoted", "[Desktop Entry]\nType=Application\nExec=/home/a b/50% off/plinvar\n",
         false},
        {"not an application", QByteArray(good).replace("Type=Application", "Type=Link"), false},
        {"Exec outside the main group", "[Other]\nExec=/usr/bin/plinvar\n", false},
        {"garbage", "\x01\x02 not a desktop file", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        writeEntry(c.text);
        EXPECT_EQ(items.isEnabled(), c.enabled) << c.name;
    }
}

TEST_F(XdgAutostartTest, OnlyAPlainFileIsAnEntry) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(entry()).absolutePath()));
    // Opening a FIFO for reading blocks until a writer comes, so isEnabled has to look at the kind
    // of file before it opens it; otherwise this test hangs.
    ASSERT_EQ(::mkfifo(QFile::encodeName(entry()).constData(), 0600), 0);
    EXPECT_FALSE(XdgAutostart(entry(), program).isEnabled());
}

TEST_F(XdgAutostartTest, RegisterFailsWithATextWhenTheFolderCannotBeMade) {
    // A file where the autostart folder should be.
    QFile blocker(dir.filePath(QStringLiteral("config")));
    // The file takes the name of the parent folder, config, so config/autostart cannot be created
    // below it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    XdgAutostart items(entry(), program);
    const auto error = items.registerItem();
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
    EXPECT_FALSE(items.isEnabled());
}

} // namespace
