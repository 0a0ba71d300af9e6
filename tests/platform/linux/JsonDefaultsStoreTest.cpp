#include "platform/linux/JsonDefaultsStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

TEST(JsonDefaultsStore, KeepsValueKindsApart) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plinvar/defaults.json");
    {
        JsonDefaultsStore store(path);
        store.setBool("b", true);
        store.setInteger("i", 9007199254740993LL); // beyond a double's exact range
        store.setDouble("d", 0.12);
        store.setString("s", "12");
        store.setStringList("l", {"a", "b"});
        store.setStringMap("m", {{"weather", "left"}});
        store.setData("x", QByteArray("\x00\x01\xff", 3));
        store.set("mixed", QJsonArray{QStringLiteral("a"), 1});
    }
    JsonDefaultsStore store(path);
    EXPECT_EQ(store.boolValue("b"), true);
    EXPECT_EQ(store.integerValue("i"), 9007199254740993LL);
    EXPECT_EQ(store.doubleValue("d"), 0.12);
    EXPECT_EQ(store.stringValue("s"), QStringLiteral("12"));
    EXPECT_EQ(store.stringListValue("l"), (QStringList{"a", "b"}));
    EXPECT_EQ(store.stringMapValue("m"), (QMap<QString, QString>{{"weather", "left"}}));
    EXPECT_EQ(store.dataValue("x"), QByteArray("\x00\x01\xff", 3));

    // Another kind than the one asked for is absent.
    EXPECT_EQ(store.integerValue("d"), std::nullopt);
    EXPECT_EQ(store.doubleValue("s"), std::nullopt);
    EXPECT_EQ(store.boolValue("i"), std::nullopt);
    EXPECT_EQ(store.stringListValue("s"), std::nullopt);
    EXPECT_EQ(store.stringListValue("mixed"), std::nullopt);
    EXPECT_EQ(store.stringMapValue("x"), std::nullopt);
    EXPECT_EQ(store.dataValue("m"), std::nullopt);
    EXPECT_EQ(store.stringValue("missing"), std::nullopt);
    EXPECT_EQ(store.doubleValue("i"), 9007199254740992.0); // a number satisfies a read of a real
}

TEST(JsonDefaultsStore, WritesReadableFileOnlyTheUserCanRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cfg/plinvar/defaults.json");
    JsonDefaultsStore store(path, 20);
    store.setString("notch.note", "hello");
    EXPECT_FALSE(QFile::exists(path)); // memory first, disk shortly after
    store.setString("notch.note", "hello again");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 2000);

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const QByteArray bytes = readAll(path);
    EXPECT_TRUE(bytes.contains("\n    \"notch.note\": \"hello again\"")) << bytes.constData();
    // The temporary file of the atomic replace does not stay behind.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"defaults.json"});

    store.remove("notch.note");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(QJsonDocument::fromJson(readAll(path)).object(), QJsonObject{});
}

TEST(JsonDefaultsStore, UnreadableFileIsMovedAsideNotOverwritten) {
    for (const QByteArray& content : {QByteArray("{\"notch.note\": \"unterminated"), QByteArray("[1, 2]")}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        writeFile(path, content);
        JsonDefaultsStore store(path, 5);
        EXPECT_EQ(store.stringValue("notch.note"), std::nullopt);
        ASSERT_FALSE(store.setAsidePath().isEmpty());
        EXPECT_TRUE(store.setAsidePath().startsWith(path + ".corrupt-"));
        EXPECT_EQ(readAll(store.setAsidePath()), content);
        store.setBool("notch.allDisplays", true);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(readAll(store.setAsidePath()), content);
        EXPECT_EQ(QJsonDocument::fromJson(readAll(path)).object().value("notch.allDisplays"),
                  QJsonValue(true));
    }
}

TEST(JsonDefaultsStore, PathFollowsXdgConfigHome) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/xdg-test");
    EXPECT_EQ(JsonDefaultsStore::pathFor("plinvar"), QStringLiteral("/tmp/xdg-test/plinvar/defaults.json"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(JsonDefaultsStore::pathFor("plinvar"), QDir::homePath() + "/.config/plinvar/defaults.json");
    if (!saved.isEmpty())
        qputenv("XDG_CONFIG_HOME", saved);
}
