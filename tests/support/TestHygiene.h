#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QLocale>
#include <QProcessEnvironment>
#include <QStringList>
#include <dirent.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>

// Fails a test that leaves something behind for the tests after it: a file in the temporary folder,
// a default locale or an environment variable it did not put back. The run gets a temporary folder
// of its own (TMPDIR), so what another program keeps in /tmp counts for nothing and what a test
// leaves is removed after it is reported.
class TestHygiene final : public testing::EmptyTestEventListener {
public:
    // What is in `tempRoot` now belongs to the run (Qt's runtime folder when XDG_RUNTIME_DIR is unset).
    explicit TestHygiene(QByteArray tempRoot)
        : m_tempRoot(std::move(tempRoot)), m_kept(entries(m_tempRoot)) {}

    // Entries of `folder` by their raw names: a non-UTF-8 name is what QDir cannot remove.
    static QList<QByteArray> entries(const QByteArray& folder) {
        QList<QByteArray> names;
        if (DIR* dir = ::opendir(folder.constData())) {
            while (const dirent* entry = ::readdir(dir)) {
                const QByteArray name(entry->d_name);
                if (name != "." && name != "..")
                    names.append(name);
            }
            ::closedir(dir);
        }
        return names;
    }

    // A folder in the temporary folder that serves the whole run (a bus daemon's, say) and that the
    // run's own end removes; the test that made it does not count as leaving it behind.
    static void keepForTheRun(const QString& path) {
        runLong().append(QFile::encodeName(QDir(path).dirName()));
    }

    // Removes `path` and what is under it, by raw names.
    static void removeTree(const QByteArray& path) {
        ::nftw(path.constData(), &removeOne, 16, FTW_DEPTH | FTW_PHYS);
    }

    void OnTestStart(const testing::TestInfo&) override {
        m_locale = QLocale();
        m_environment = QProcessEnvironment::systemEnvironment();
        m_directory = QDir::currentPath();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        EXPECT_EQ(QLocale().name().toStdString(), m_locale.name().toStdString())
            << "the test set a default locale and did not restore it";
        const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
        QStringList changed;
        for (const QString& key : m_environment.keys() + now.keys())
            if (!changed.contains(key) && (m_environment.contains(key) != now.contains(key) ||
                                           m_environment.value(key) != now.value(key)))
                changed.append(key);
        EXPECT_TRUE(changed.isEmpty())
            << "the test changed the environment: " << changed.join(", ").toStdString();
        EXPECT_EQ(QDir::currentPath().toStdString(), m_directory.toStdString())
            << "the test changed the working folder and did not go back";
        QList<QByteArray> left;
        for (const QByteArray& name : entries(m_tempRoot))
            if (!m_kept.contains(name) && !runLong().contains(name))
                left.append(name);
        EXPECT_TRUE(left.isEmpty()) << "the test left " << left.join(", ").toStdString() << " in "
                                    << m_tempRoot.toStdString();
        for (const QByteArray& name : left)
            removeTree(m_tempRoot + '/' + name);
    }

private:
    static QList<QByteArray>& runLong() {
        static QList<QByteArray> names;
        return names;
    }
    static int removeOne(const char* path, const struct stat*, int type, struct FTW*) {
        if (type == FTW_DP)
            ::rmdir(path);
        else
            ::unlink(path);
        return 0;
    }

    QByteArray m_tempRoot;
    QList<QByteArray> m_kept;
    QLocale m_locale;
    QProcessEnvironment m_environment;
    QString m_directory;
};
