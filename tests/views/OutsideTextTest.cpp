/*
 * Checks that isolated() keeps foreign text from changing the drawing order of the text around it.
 * One test fixes the exact characters returned; the other lays out label, isolated text and tail
 * through positions() and compares x coordinates, so it judges what Qt draws rather than the
 * string.
 */
#include "Zorbel/views/OutsideText.h"

#include <QFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// Where each character of `text` is drawn, from the left, in one line laid out as Qt draws labels.
QList<double> positions(const QString& text) {
    QTextLayout layout(text, QFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Far wider than the texts here, so everything stays on one line and the x values can be
    // compared.
    line.setLineWidth(10000);
    layout.endLayout();
    QList<double> xs;
    for (int i = 0; i < text.size(); ++i)
        xs.append(line.cursorToX(i));
    return xs;
}

TEST(OutsideText, IsAnIsolateAndNothingElse) {
    EXPECT_EQ(isolated(""), "");
    EXPECT_EQ(isolated("Berlin"), QString(QChar(0x2068)) + "Berlin" + QChar(0x2069));
    const QString hostile = QString(QChar(0x202E)) + "evil";
    EXPECT_EQ(isolated(hostile).mid(1, hostile.size()), hostile) << "the text itself is kept as it came";
}

TEST(OutsideText, AnOverrideInsideDoesNotTurnRoundWhatFollows) {
    struct Case {
        const char* name;
        QString outside;
    };
    const Case cases[] = {
        {"right-to-left override", QString(QChar(0x202E)) + "evil"},
        {"right-to-left embedding", QString(QChar(0x202B)) + "abc"},
        {"right-to-left mark and Hebrew", QString(QChar(0x200F)) + QString::fromUtf8("שלום")},
        {"an isolate left open", QString(QChar(0x2067)) + "abc"},
    };
    for (const Case& c : cases) {
        // "Label: <outside> (tail)": the tail must stay to the right of everything before it.
        const QString before = "Label: ";
        const QString drawn = before + isolated(c.outside);
        const QString tail = " tail";
        const QList<double> xs = positions(drawn + tail);
        // The tail starts with a space at index drawn.size(), so the +1 takes the x of its "t".
        const double tailStart = xs.at(drawn.size() + 1);
        for (int i = 0; i < drawn.size(); ++i)
            EXPECT_LT(xs.at(i), tailStart) << c.name << ": character " << i << " is drawn after the tail";
        // Starts at the "a" of the tail and compares it with the "t" before it.
        for (int i = drawn.size() + 2; i < xs.size(); ++i)
            EXPECT_GT(xs.at(i), xs.at(i - 1)) << c.name << ": the tail is turned round";
    }
}

} // namespace
