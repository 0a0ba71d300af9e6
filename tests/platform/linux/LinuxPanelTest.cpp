/*
 * Checks the screen list and the panel window against the running Qt platform, without simulating
 * input. The screen test compares the reported frames with Qt's own geometry. The panel tests
 * convert a y-up frame to Qt's y-down geometry, switch click-through on a shown window, and ask
 * for a set of widgets whether a press should take the keyboard.
 */
#include "platform/linux/LinuxScreens.h"
#include "platform/linux/X11Panel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QWindow>
#include <gtest/gtest.h>

TEST(LinuxScreens, ThePrimaryScreenIsTheMainOneAtTheOriginWithTheDrawnNotch) {
    LinuxScreens screens;
    const QList<ScreenInfo> list = screens.screens();
    ASSERT_EQ(list.size(), QGuiApplication::screens().size());
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(screens.mainScreen(), list.first().id);
    // The origin is 0, 0 even when Qt places the primary screen elsewhere on the desktop.
    EXPECT_EQ(list.first().frame, QRectF(0, 0, primary.width(), primary.height()));
    EXPECT_EQ(list.first().topInset, 0);
    EXPECT_FALSE(list.first().auxiliaryTopLeftArea);
}

TEST(X11Panel, ClickThroughTogglesOnTheSameShownWindow) {
    X11Panel panel;
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    // The engine's y-up frame of a panel hanging from the primary display's top edge.
    panel.setFrame(QRectF(100, primary.height() - 390, 880, 390));
    // On a screen 1080 high the frame starts at 690 and ends at 690 + 390 = 1080, the top edge in
    // y-up terms, so it lands at the screen's own top.
    EXPECT_EQ(panel.geometry(), QRect(primary.x() + 100, primary.y(), 880, 390));
    panel.orderFront();
    ASSERT_TRUE(panel.isVisible());
    const WId id = panel.winId();
    EXPECT_TRUE(panel.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));

    panel.setIgnoresMouse(false);
    EXPECT_FALSE(panel.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    panel.setIgnoresMouse(true);
    EXPECT_TRUE(panel.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(panel.isVisible());
    // The same id shows that the window was not recreated for the new flag.
    EXPECT_EQ(panel.winId(), id);

    panel.orderOut();
    EXPECT_FALSE(panel.isVisible());
}

TEST(X11Panel, OnlyAPressOnAnEditableTextWidgetTakesTheKeyboard) {
    QWidget panel;
    auto* line = new QLineEdit(&panel);
    auto* readOnlyLine = new QLineEdit(&panel);
    readOnlyLine->setReadOnly(true);
    auto* disabledLine = new QLineEdit(&panel);
    disabledLine->setEnabled(false);
    auto* text = new QPlainTextEdit(&panel);
    auto* readOnlyText = new QPlainTextEdit(&panel);
    readOnlyText->setReadOnly(true);
    auto* spin = new QSpinBox(&panel);
    auto* button = new QPushButton(QStringLiteral("Tab"), &panel);
    auto* label = new QLabel(QStringLiteral("Weather"), &panel);
    // Presses on a text editor arrive at its viewport, so the viewport has to be judged by the
    // editor that owns it.
    const std::pair<const QWidget*, bool> cases[] = {
        {line, true},
        {readOnlyLine, false},
        {disabledLine, false},
        {text->viewport(), true},
        {readOnlyText->viewport(), false},
        {spin, true},
        {button, false},
        {label, false},
        {&panel, false},
        {nullptr, false},
    };
    for (const auto& [widget, takes] : cases)
        EXPECT_EQ(X11Panel::takesKeyboard(widget, &panel), takes)
            << (widget ? widget->metaObject()->className() : "nothing");
}
