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
    const std::pair<const char*, bool> cases[] = {
        {"    QCOMPARE(a, b);", true},
        {"QVERIFY(ok);", true},
        {"QVERIFY2(ok, \"why\");", true},
        {"QTRY_COMPARE(list.size(), 2);", true},
        {"QTRY_VERIFY_WITH_TIMEOUT(done, 2000);", true},
        {"QCOMPARE_NE(a, b);", true},
        {"if (x) QFAIL(\"no\");", true},
        {"QSKIP (\"later\");", true},
        {"QEXPECT_FAIL(\"\", \"known\", Continue);", true},
        {"QFETCH(int, value);", true},
        {"ASSERT_TRUE(waitUntil([&] { return done; }));", false},
        {"QTest::qWait(50);", false},
        {"QSignalSpy spy(&model, &Model::changed);", false},
        {"EXPECT_EQ(MYQCOMPARE(a), 1);", false},
    };
    for (const auto& [line, found] : cases)
        EXPECT_EQ(qtTestAssertion().match(QString::fromLatin1(line)).hasMatch(), found) << line;
}

TEST(SuiteRules, NoTestUsesAQtTestAssertionMacro) {
    const QDir root(sourceRoot());
    int files = 0;
    QDirIterator it(root.filePath("tests"), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path) == QFileInfo(QStringLiteral(__FILE__)))
            continue; // its table of cases spells the macros out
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
