// Rules of the test sources themselves. A QtTest assertion macro inside a GoogleTest body records
// nothing gtest sees and returns from the body: the test passes however wrong the value, and the
// checks after it are skipped. tests/support/WaitUntil.h is the wait to use instead.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

QString sourceRoot() {
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath("..");
}

const QRegularExpression& qtTestAssertion() {
    static const QRegularExpression pattern(QStringLiteral(
        R"re(\b(Q(COMPARE|VERIFY)\w*|QTRY_\w+|QFAIL|QSKIP|QEXPECT_FAIL|QFETCH\w*|QTEST|QVERIFY_THROWS\w*)\s*\()re"));
    return pattern;
}

TEST(SuiteRules, ThePatternKnowsTheQtTestAssertions) {
    // "@" stands between a macro's first letter and the rest, so that this table itself holds no call
    // of one and the scan below needs no exception for this file.
    const std::pair<const char*, bool> cases[] = {
        {"    Q@COMPARE(a, b);", true},
        {"Q@VERIFY(ok);", true},
        {"Q@VERIFY2(ok, \"why\");", true},
        {"Q@TRY_COMPARE(list.size(), 2);", true},
        {"Q@TRY_VERIFY_WITH_TIMEOUT(done, 2000);", true},
        {"Q@COMPARE_NE(a, b);", true},
        {"if (x) Q@FAIL(\"no\");", true},
        {"Q@SKIP (\"later\");", true},
        {"Q@EXPECT_FAIL(\"\", \"known\", Continue);", true},
        {"Q@FETCH(int, value);", true},
        {"ASSERT_TRUE(waitUntil([&] { return done; }));", false},
        {"QTest::qWait(50);", false},
        {"QSignalSpy spy(&model, &Model::changed);", false},
        {"EXPECT_EQ(MYQ@COMPARE(a), 1);", false},
    };
    for (const auto& [line, found] : cases)
        EXPECT_EQ(qtTestAssertion().match(QString::fromLatin1(line).remove(QLatin1Char('@'))).hasMatch(),
                  found)
            << line;
}

TEST(SuiteRules, NoTestUsesAQtTestAssertionMacro) {
    const QDir root(sourceRoot());
    int files = 0;
    QDirIterator it(root.filePath("tests"), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
        ++files;
        QTextStream in(&file);
        for (int line = 1; !in.atEnd(); ++line) {
            const QString text = in.readLine();
            const QRegularExpressionMatch match = qtTestAssertion().match(text);
            EXPECT_FALSE(match.hasMatch())
                << root.relativeFilePath(path).toStdString() << ":" << line << " uses "
                << match.captured(1).toStdString()
                << ", which never fails a GoogleTest test: use EXPECT_*/ASSERT_* and waitUntil";
        }
    }
    EXPECT_GT(files, 50) << "the scan found no tests under " << root.filePath("tests").toStdString();
}

} // namespace
