/*
 * Checks how the screenshot folder is found: by parsing the text of a user-dirs file, by ranking
 * the possible sources, and by a whole lookup over the real environment. The two table tests pass
 * the home folder and texts in as arguments. The last test points the config folder at a temporary
 * one and compares the lookup before and after something that is not a plain file appears there.
 */
#include "platform/linux/XdgScreenshotLocation.h"

#include "tests/support/OddFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The name becomes the test's suffix, so it must be unique and hold only letters and digits. An
// empty expected value means that the text gives no usable folder.
struct UserDirCase {
    const char* name;
    const char* text;
    std::optional<QString> expected;
};

class UserDirs : public ::testing::TestWithParam<UserDirCase> {};

TEST_P(UserDirs, ReadsTheScreenshotsEntry) {
    EXPECT_EQ(xdg::userDir(QString::fromUtf8(GetParam().text), "XDG_SCREENSHOTS_DIR", "/home/ann"),
              GetParam().expected);
}

// Home may be written as $HOME, ${HOME} or a tilde, and a slash at the end is dropped:
// "${HOME}/Shots/" gives /home/ann/Shots. The key must match whole, so XDG_SCREENSHOTS_DIR_OLD
// does not count, and an indented comment line is skipped.
INSTANTIATE_TEST_SUITE_P(
    Xdg, UserDirs,
    ::testing::Values(UserDirCase{"quotedHome", "XDG_SCREENSHOTS_DIR=\"$HOME/Pictures/Shots\"\n",
                                  "/home/ann/Pictures/Shots"},
                      UserDirCase{"unquotedAbsolute", "XDG_SCREENSHOTS_DIR=/data/shots", "/data/shots"},
                      UserDirCase{"tilde", "XDG_SCREENSHOTS_DIR=\"~/Shots\"", "/home/ann/Shots"},
                      UserDirCase{"bracedHome", "XDG_SCREENSHOTS_DIR=\"${HOME}/Shots/\"", "/home/ann/Shots"},
                      UserDirCase{"relativeIgnored", "XDG_SCREENSHOTS_DIR=\"Pictures/Shots\"", std::nullopt},
                      UserDirCase{"emptyIgnored", "XDG_SCREENSHOTS_DIR=\"\"", std::nullopt},
                      UserDirCase{"commentsAndOtherKeys",
                                  "# This file is written by xdg-user-dirs-update\n"
                                  "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                                  "  # XDG_SCREENSHOTS_DIR=\"$HOME/commented\"\n"
                                  "XDG_SCREENSHOTS_DIR=\"$HOME/Bilder/Bildschirmfotos\"\n",
                                  "/home/ann/Bilder/Bildschirmfotos"},
                      UserDirCase{"lastWins", "XDG_SCREENSHOTS_DIR=/a\nXDG_SCREENSHOTS_DIR=/b\n", "/b"},
                      UserDirCase{"prefixOfAnotherKey", "XDG_SCREENSHOTS_DIR_OLD=/a\n", std::nullopt},
                      UserDirCase{"escapedQuote", "XDG_SCREENSHOTS_DIR=\"$HOME/say \\\"hi\\\"\"",
                                  "/home/ann/say \"hi\""},
                      UserDirCase{"noFile", "", std::nullopt},
                      UserDirCase{"garbage", "\x01\x02=\n==\n=XDG_SCREENSHOTS_DIR\n", std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct FolderCase {
    const char* name;
    const char* environment;
    const char* userDirs;
    bool screenshotsExists;
    ScreenshotFolder expected;
};

class Folders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(Folders, TheFirstRuleThatAppliesWins) {
    const FolderCase& c = GetParam();
    // Answers for the disk: one path exists if the row says so, and every other path is missing.
    const auto isFolder = [&c](const QString& path) {
        return c.screenshotsExists && path == "/home/ann/Pictures/Screenshots";
    };
    EXPECT_EQ(
        xdg::chooseScreenshotFolder(c.environment, c.userDirs, "/home/ann", "/home/ann/Pictures", isFolder),
        c.expected);
}

// The order is the environment, the file's entry, an existing Screenshots folder below the
// pictures folder, then the pictures folder itself, the one result whose flag is true. A folder
// named by the file is taken even though isFolder denies it.
INSTANTIATE_TEST_SUITE_P(
    Xdg, Folders,
    ::testing::Values(
        FolderCase{
            "environment", "~/FromEnv", "XDG_SCREENSHOTS_DIR=/from/file", true, {"/home/ann/FromEnv", false}},
        FolderCase{"relativeEnvironmentFallsThrough",
                   "FromEnv",
                   "XDG_SCREENSHOTS_DIR=/from/file",
                   true,
                   {"/from/file", false}},
        FolderCase{"userDirs", "", "XDG_SCREENSHOTS_DIR=/from/file", false, {"/from/file", false}},
        FolderCase{"picturesScreenshots", "", "", true, {"/home/ann/Pictures/Screenshots", false}},
        FolderCase{"picturesByName", "", "", false, {"/home/ann/Pictures", true}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace

TEST(XdgScreenshotLocation, AUserDirsFileThatIsNoFileCountsAsNone) {
    using namespace oddfiles;
    // qgetenv gives a null array for a variable that is not set, which the end of the test uses to
    // decide between unsetting and putting back.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedScreenshots = qgetenv("XDG_SCREENSHOTS_DIR");
    // Cleared so that a value from the session running the tests cannot take part in the lookups.
    qunsetenv("XDG_SCREENSHOTS_DIR");
    for (const Kind kind : notFiles()) {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        // Taken while the folder is still empty, so this is the answer for a missing file that
        // each odd one must match.
        const ScreenshotFolder without = XdgScreenshotLocation().folder();
        const OddFile odd(kind, dir.filePath("user-dirs.dirs"));
        ASSERT_TRUE(odd.made()) << nameOf(kind);
        // Stays empty if the lookup never finishes, and then the comparison below fails too.
        std::optional<ScreenshotFolder> found;
        EXPECT_TRUE(returnsWithin(std::chrono::seconds(2), odd, [&] {
            found = XdgScreenshotLocation().folder();
        })) << nameOf(kind);
        EXPECT_EQ(found, without) << nameOf(kind);
        EXPECT_TRUE(odd.untouched()) << nameOf(kind);
    }
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
    if (!savedScreenshots.isNull())
        qputenv("XDG_SCREENSHOTS_DIR", savedScreenshots);
}
