/*
 * Runs wrappedLines over a table of texts, widths and line limits, and compares the whole list of
 * lines it returns.
 */
#include "Zorbel/views/WrappedLines.h"

#include "Zorbel/views/NotchStyle.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace {

TEST(WrappedLines, BreaksAtLineBreaksFirstThenWraps) {
    const QFont font = systemFont(11);
    // Measured in the font under test, so the wrapping case holds whatever font the machine
    // supplies. The extra pixel lets "word word" fit, while a third word still has to move to the
    // next line.
    const int twoWords = QFontMetrics(font).horizontalAdvance(QStringLiteral("word word")) + 1;
    const struct {
        const char* text;
        int width;
        int maxLines;
        QStringList lines;
    } cases[] = {
        {"One\nTwo\nThree", 200, 3, {"One", "Two", "Three"}},
        {"One\nTwo\nThree", 200, 2, {"One", "Two Three"}}, // the last line holds the rest
        {"One\nTwo\nThree", 200, 1, {"One Two Three"}},
        {"One\r\nTwo", 200, 3, {"One", "Two"}},
        {"One\n\nTwo", 200, 3, {"One", "", "Two"}},
        {"One\u2028Two", 200, 3, {"One", "Two"}},
        {"word word word", 0, 3, {"word word", "word"}}, // 0: as wide as "word word"
        {"", 200, 3, {""}},
    };
    for (const auto& c : cases) {
        const int width = c.width > 0 ? c.width : twoWords;
        // The text is decoded as UTF-8 because U+2028 takes several bytes in the literal.
        EXPECT_EQ(wrappedLines(QString::fromUtf8(c.text), font, width, c.maxLines), c.lines)
            << c.text << " in " << width << " px, " << c.maxLines << " lines";
    }
}

} // namespace
