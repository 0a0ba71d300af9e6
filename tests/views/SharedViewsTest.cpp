/*
 * Checks the small widgets and helper functions that several views share. Calculations such as
 * clamping, layout and the choice of a name are compared with exact values, while drawing is
 * checked by rendering onto black and counting or reading pixels. The pixel checks use loose
 * thresholds, so that font and antialiasing differences do not matter.
 */
#include "Zorbel/views/HeaderButton.h"
#include "Zorbel/views/HostName.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/OpenPrivacy.h"
#include "Zorbel/views/PaneMessage.h"
#include "Zorbel/views/SectionLabel.h"
#include "Zorbel/views/UsageBar.h"
#include "platform/doubles/FakePrivacySettings.h"
#include "platform/linux/NullPrivacySettings.h"

#include <QTranslator>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The black ground and the DrawChildren flag alone, without the window background, mean that a
// bright pixel was painted by the widget itself. The widget is resized first so that it fills the
// image.
QImage render(QWidget& widget, QSize size) {
    widget.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

struct BarCase {
    double value;
    double clamped;
    QColor color;
};

TEST(UsageBar, ColourThresholdsAndClamping) {
    const QColor green = SystemColor::green(), orange = SystemColor::orange(), red = SystemColor::red();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Both limits belong to the lower colour: 0.6 is still green and 0.85 still orange. Finite
    // values are clamped to 0..1, so 1.7 becomes 1 and red, but NaN and both infinities count as
    // 0, so even +inf is green.
    const BarCase cases[] = {
        {0, 0, green},        {0.6, 0.6, green}, {0.6000001, 0.6000001, orange},
        {0.85, 0.85, orange}, {0.86, 0.86, red}, {-0.3, 0, green},
        {1.7, 1, red},        {nan, 0, green},   {inf, 0, green},
        {-inf, 0, green},
    };
    for (const BarCase& c : cases) {
        EXPECT_DOUBLE_EQ(UsageBar::clamped(c.value), c.clamped) << c.value;
        EXPECT_EQ(UsageBar::fillColor(c.value), c.color) << c.value;
    }
}

TEST(UsageBar, FillIsAtLeastAFourPixelStub) {
    // The value is clamped before it is scaled: -0.3 gives 0 pixels, raised to the minimum of 4,
    // while 1.7 gives the full 200 and not 340.
    EXPECT_DOUBLE_EQ(UsageBar::fillWidth(200, -0.3), 4);
    EXPECT_DOUBLE_EQ(UsageBar::fillWidth(200, 0.5), 100);
    EXPECT_DOUBLE_EQ(UsageBar::fillWidth(200, 1.7), 200);
    EXPECT_DOUBLE_EQ(UsageBar::fillWidth(3, 1), 4) << "a bar narrower than 4 still draws 4";
    EXPECT_DOUBLE_EQ(UsageBar::fillWidth(200, std::nan("")), 4);
}

TEST(UsageBar, AccessibleValueIsTheTruncatedPercent) {
    // 99.9 percent is cut to 99, not rounded, so "100%" is not announced before the bar is full.
    EXPECT_EQ(UsageBar::accessibleValue(0.999), "99%");
    EXPECT_EQ(UsageBar::accessibleValue(0.5), "50%");
    EXPECT_EQ(UsageBar::accessibleValue(1.7), "100%");
    EXPECT_EQ(UsageBar::accessibleValue(std::nan("")), "0%");
    UsageBar bar(0.999);
    // Asks through Qt's accessibility layer, as a screen reader would, to show that the widget
    // itself reports the same text as the static function.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Value), "99%");
}

// Answers from the main text table only, marking what it translated.
class MainTableOnly final : public QTranslator {
public:
    // An empty result tells Qt that this translator has no text, so a string looked up under
    // another context would come back without brackets and fail the test.
    QString translate(const char* context, const char* source, const char*, int) const override {
        return QByteArray(context) == "notchStrings" ? QStringLiteral("[%1]").arg(QString::fromUtf8(source))
                                                     : QString();
    }
    // No file is loaded here, so the base class would report the translator as empty.
    bool isEmpty() const override { return false; }
};

TEST(UsageBar, AccessibleValueComesFromTheMainTextTable) {
    MainTableOnly marker;
    QCoreApplication::installTranslator(&marker);
    EXPECT_EQ(UsageBar::accessibleValue(0.5), "[50%]");
    // Taken out so that the marker cannot answer in the German part or in later tests.
    QCoreApplication::removeTranslator(&marker);
    QTranslator german;
    ASSERT_TRUE(german.load(":/i18n/plinvar_de.qm"));
    QCoreApplication::installTranslator(&german);
    // The space before the sign shows that the whole format is translated, not just the number put
    // into it.
    EXPECT_EQ(UsageBar::accessibleValue(0.5), "50 %");
    QCoreApplication::removeTranslator(&german);
}

TEST(UsageBar, RendersTrackAndColouredFill) {
    UsageBar bar(0.9);
    const QImage image = render(bar, QSize(100, 6));
    // At 0.9 the fill covers 90 of the 100 pixels, so x = 50 lies inside it and x = 96 on the bare
    // track.
    const QColor fill = image.pixelColor(50, 3);
    EXPECT_GT(fill.red(), 200) << "red above 0.85";
    EXPECT_LT(fill.green(), 120);
    const QColor track = image.pixelColor(96, 3);
    EXPECT_GT(track.red(), 20) << "the track shows past the fill";
    EXPECT_LT(track.red(), 40);
}

TEST(HostName, DisplayNameThenApplicationNameThenThisApp) {
    EXPECT_EQ(hostNameFrom(QString("Plinvar Display"), QString("plinvar")), "Plinvar Display");
    // Absence decides, not content: nullopt passes on to the next name, while an empty string that
    // is present is returned as it is.
    EXPECT_EQ(hostNameFrom(std::nullopt, QString("plinvar")), "plinvar");
    EXPECT_EQ(hostNameFrom(std::nullopt, std::nullopt), "this app");
    EXPECT_EQ(hostNameFrom(QString(""), QString("plinvar")), "") << "an empty name still counts";
    EXPECT_EQ(hostNameFrom(std::nullopt, QString("")), "");
}

TEST(OpenPrivacy, LinuxHasNoPagesAndOpensNothing) {
    NullPrivacySettings linux;
    EXPECT_FALSE(privacyPagesAvailable(linux));
    EXPECT_FALSE(openPrivacy(linux, "Privacy_Camera"));
}

TEST(OpenPrivacy, PassesTheAnchorUnchanged) {
    FakePrivacySettings pages;
    EXPECT_TRUE(openPrivacy(pages, "Privacy_Camera"));
    EXPECT_FALSE(openPrivacy(pages, ""));
    // One entry after two calls: the empty anchor was refused and did not reach the list.
    EXPECT_EQ(pages.opened, QStringList{"Privacy_Camera"});
}

TEST(SharedColours, DimAndFaint) {
    // The mask drops the alpha byte, so this compares the colour alone, which is white.
    EXPECT_EQ(dim().rgb() & 0xFFFFFF, 0xFFFFFFu);
    // The tolerance leaves room for rounding to 8 bits, where 0.55 becomes 140/255, about 0.549.
    EXPECT_NEAR(dim().alphaF(), 0.55, 0.003);
    EXPECT_NEAR(faint().alphaF(), 0.08, 0.003);
}

TEST(PaneMessage, ButtonOnlyWithAnActionAndBelowTheText) {
    PaneMessage plain("lock", "No access");
    const PaneMessage::Layout a = plain.layout(QSizeF(400, 200));
    EXPECT_TRUE(a.button.isEmpty());
    EXPECT_DOUBLE_EQ(a.symbol.center().x(), 200);
    EXPECT_DOUBLE_EQ(a.text.top() - a.symbol.bottom(), PaneMessage::spacing);
    // The gap above the symbol must equal the gap below the text, as these are the first and last
    // parts of the stack when there is no button.
    EXPECT_NEAR(a.symbol.top() - 0, 200 - a.text.bottom(), 1e-9) << "centred vertically";

    int pressed = 0;
    PaneMessage withAction("lock", "No access", PaneMessage::Action{"Open Settings", [&] { ++pressed; }});
    const PaneMessage::Layout b = withAction.layout(QSizeF(400, 200));
    ASSERT_FALSE(b.button.isEmpty());
    EXPECT_DOUBLE_EQ(b.button.top() - b.text.bottom(), PaneMessage::spacing);
    // The button adds height below the text, and keeping the taller stack centred moves the symbol
    // up.
    EXPECT_LT(b.symbol.top(), a.symbol.top()) << "the stack grows upwards to stay centred";
}

TEST(PaneMessage, RendersSymbolAndText) {
    PaneMessage message("timer", "Timer");
    const QImage image = render(message, QSize(300, 200));
    const PaneMessage::Layout parts = message.layout(QSizeF(300, 200));
    // Counts pixels brighter than grey 60 inside a layout rectangle, with its edges cut to whole
    // pixels. This ties the drawing to the places that layout() reports.
    auto litIn = [&](const QRectF& r) {
        int lit = 0;
        for (int y = int(r.top()); y < int(r.bottom()); ++y)
            for (int x = int(r.left()); x < int(r.right()); ++x)
                lit += qGray(image.pixel(x, y)) > 60;
        return lit;
    };
    EXPECT_GT(litIn(parts.symbol), 20);
    EXPECT_GT(litIn(parts.text), 10);
    // Nothing may be lit above the symbol; the 2 pixels left out allow for soft edges.
    EXPECT_EQ(litIn(QRectF(0, 0, 300, parts.symbol.top() - 2)), 0);
}

TEST(HeaderButton, FrameTooltipAndAction) {
    int calls = 0;
    HeaderButton button("gearshape", "Settings");
    QObject::connect(&button, &HeaderButton::clicked, [&] { ++calls; });
    EXPECT_EQ(button.size(), QSize(26, 22));
    EXPECT_EQ(button.toolTip(), "Settings");
    EXPECT_EQ(button.accessibleName(), "Settings");
    button.click();
    EXPECT_EQ(calls, 1);
    const QImage image = render(button, button.size());
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += qGray(image.pixel(x, y)) > 40;
    EXPECT_GT(lit, 10);
}

TEST(HeaderButton, PanesUseItAtTheirOwnSizeAndInk) {
    // The brightest grey of the symbol, up and held down.
    const auto brightest = [](HeaderButton& button, bool down) {
        // Puts the button in its pressed look without a click, so no action runs.
        button.setDown(down);
        const QImage image = render(button, button.size());
        int most = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                most = std::max(most, qGray(image.pixel(x, y)));
        return most;
    };
    // Without a pressed colour the button keeps its default inks, and the symbol must then get
    // darker when held down.
    struct Case {
        const char* name;
        int symbolSize;
        QSize frame;
        std::optional<QColor> pressed;
        bool brighterWhenDown;
    };
    const Case cases[] = {
        {"the header's", 12, QSize(26, 22), std::nullopt, false},
        {"the clipboard's trash", 11, QSize(20, 20), std::nullopt, false},
        {"the city's pencil", 11, QSize(17, 17), whiteAt(0.8), true},
    };
    for (const Case& c : cases) {
        HeaderButton button("trash", "Help");
        // The header's case leaves the size alone, so it also checks that a new button starts with
        // symbol size 12 and a 26 by 22 frame.
        if (c.frame != HeaderButton::frame)
            button.setSymbolSize(c.symbolSize, c.frame);
        // The first ink is for the button when up, the second for when it is held down: white at
        // 0.55 and then at 0.8, hence brighter.
        if (c.pressed)
            button.setInk(dim(), *c.pressed);
        EXPECT_EQ(button.size(), c.frame) << c.name;
        EXPECT_EQ(button.sizeHint(), c.frame) << c.name;
        EXPECT_EQ(button.symbolSize(), c.symbolSize) << c.name;
        const int up = brightest(button, false);
        const int down = brightest(button, true);
        EXPECT_GT(up, 40) << c.name;
        if (c.brighterWhenDown)
            EXPECT_GT(down, up) << c.name;
        else
            EXPECT_LT(down, up) << c.name;
    }
}

TEST(SectionLabel, SymbolThenTitle) {
    SectionLabel label("calendar", "Today");
    const QImage image = render(label, label.sizeHint());
    // Counts lit pixels over the full height in columns x0 up to, but not including, x1.
    auto columnLit = [&](int x0, int x1) {
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = x0; x < x1; ++x)
                lit += qGray(image.pixel(x, y)) > 60;
        return lit;
    };
    // Columns 0 to 13 must show the symbol and those from 19 on the title; the five between them
    // are left out of both counts.
    EXPECT_GT(columnLit(0, 14), 5);
    EXPECT_GT(columnLit(19, image.width()), 5);
}

} // namespace
