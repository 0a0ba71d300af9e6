/*
 * Drives the real settings window over an AppState whose engine is a ControllerEngine on platform
 * doubles. The tests measure the layout, click the link and the toggles, compare rendered pixels
 * and send key presses, then read the effect from the window, from the recorded links or from the
 * doubles. In each test the state is created before the window that refers to it, so that it is
 * destroyed after it.
 */
#include "Plinvar/SettingsWindow.h"
#include "Plinvar/ControllerEngine.h"
#include "ShellFixture.h"
#include "Zorbel/NotchController.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/views/NotchSettingsView.h"
#include "Zorbel/views/Symbols.h"
#include "tests/views/ViewsFixture.h"
#include "tests/zorbel/EngineFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSet>
#include <QTest>

namespace {

// The window over a real engine on platform doubles.
class SettingsWindowTest : public ShellFixture, public engine_test::EngineFixture {
protected:
    // Both base classes have a member called defaults, so each use names its base: the application
    // state reads one store and the notch engine the other. The factory captures this fixture, so
    // the returned state must not outlive the test. The two empty fields are the log and the pause
    // alert, which these tests do not observe.
    std::unique_ptr<AppState> withEngine() {
        return std::make_unique<AppState>(
            AppPlatform{updater, loginItems, companion, ShellFixture::defaults, {}, {}}, [this] {
                return std::make_unique<ControllerEngine>(EngineFixture::defaults, NotchBranding::none(),
                                                          platform());
            });
    }
};

TEST_F(SettingsWindowTest, StacksTheCardTheFormAndTheTogglesAndRebuildsPanelsForDisplays) {
    auto app = withEngine();
    QList<QUrl> opened;
    SettingsWindow window(*app, [&](const QUrl& url) { opened.append(url); });
    window.show();
    EXPECT_EQ(window.size(), QSize(560, 760));
    ASSERT_NE(window.form(), nullptr);
    const QRect card = window.card()->geometry();
    EXPECT_EQ(window.card()->mapTo(&window, QPoint()), QPoint(20, 20)) << "20 left and top";
    // The window is 560 wide, and 20 on either side leaves 520 for the card.
    EXPECT_EQ(card.width(), 520) << "20 right";
    EXPECT_EQ(window.form()->geometry().top(), window.card()->mapTo(&window, QPoint(0, card.height())).y())
        << "no space below the card";
    EXPECT_EQ(window.loginToggle()->parentWidget()->height(), 110);
    // QRect::bottom() is top plus height minus one, so a strip 110 high that ends flush with the
    // 760 high window covers rows 650 to 759.
    EXPECT_EQ(window.loginToggle()->parentWidget()->geometry().bottom(), 759);

    // The link goes to the maker's site with the program's reference.
    window.card()->linkButton()->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), NotchBranding::siteLink(QStringLiteral(PLINVAR_SITE_ROOT)));
    EXPECT_EQ(opened.first().query(), "ref=plinvar");

    // Six features with distinct symbols that the symbol table draws.
    QSet<QString> symbols;
    for (const MoreToolsCard::Feature& feature : window.card()->features()) {
        symbols.insert(QString::fromLatin1(feature.symbol));
        EXPECT_TRUE(Symbols::lookup(QString::fromLatin1(feature.symbol)).has_value()) << feature.symbol;
    }
    // The set drops duplicates, so two features sharing a symbol would leave fewer than six.
    EXPECT_EQ(symbols.size(), 6);

    // A display setting rebuilds the panels of the running engine at once: the second display gets one.
    screens.list = {engine_test::plainScreen(1, 0), engine_test::plainScreen(2, 1920)};
    app->engine().start();
    // Two screens are listed, yet start makes a single panel, because allDisplays is still off;
    // the click below turns it on.
    EXPECT_EQ(panelsMade, 1);
    const int before = panelsMade;
    window.form()->toggle(QStringLiteral("allDisplays"))->click();
    EXPECT_TRUE(app->controller()->services().settings().allDisplays());
    // Only the growth is compared: the count goes from 1 to 2.
    EXPECT_EQ(panelsMade, before + 1);
    const int afterDisplays = panelsMade;
    window.form()->toggle(QStringLiteral("liveActivities"))->click();
    EXPECT_EQ(panelsMade, afterDisplays) << "other settings only reach the store";
    // The value lands in the engine's store under the notch prefix, not in the application's
    // store.
    EXPECT_TRUE(EngineFixture::defaults.values.contains("notch.liveActivities"));
    app->engine().stop();
}

TEST_F(SettingsWindowTest, RendersTheCardAboveTheForm) {
    auto app = withEngine();
    SettingsWindow window(*app, [](const QUrl&) {});
    window.show();
    // Lets the layout and paint events queued by show() run before the picture is taken.
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    views_test::keep(image, "settings-window");
    // The card's tint differs from the window's ground inside its rounded frame.
    const QRgb ground = image.pixel(5, 300);
    // The point is given in the card and mapped to the window: (40, 8) becomes (60, 28) with the
    // card at (20, 20). Using it directly as an image position relies on a device pixel ratio of
    // 1.
    const QRgb tinted = image.pixel(window.card()->mapTo(&window, QPoint(40, 8)));
    EXPECT_NE(ground, tinted);
}

} // namespace

namespace {

TEST_F(SettingsWindowTest, CtrlWAndEscapeCloseTheWindowOtherKeysDoNot) {
    // No window manager's close button to rely on: the keyboard closes the window, also from a field.
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool inBudgetField;
        bool closes;
    };
    // The last two rows guard against matching too much: W without Ctrl, and Escape with Ctrl,
    // must leave the window open.
    const Case cases[] = {
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, false, true},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false, true},
        {"Escape in the budget field", Qt::Key_Escape, Qt::NoModifier, true, true},
        {"W", Qt::Key_W, Qt::NoModifier, false, false},
        {"Ctrl+Escape", Qt::Key_Escape, Qt::ControlModifier, false, false},
    };
    auto app = withEngine();
    {
        // An open list takes the Escape for itself and closes; the window stays.
        SettingsWindow window(*app, [](const QUrl&) {});
        window.present();
        // Keyboard focus needs an active window. The wait returns false when it times out, and the
        // assertion then ends the test before any key is sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QComboBox* picker = window.form()->openModePicker();
        picker->showPopup();
        // view() is the list inside the popup; its window() is the separate top-level widget whose
        // visibility tells whether the list is open.
        QWidget* list = picker->view()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        // The key goes to whichever widget has the focus, as a real key press would, and not
        // straight to the window, which would bypass the popup.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(window.isVisible()) << "Escape in an open list closed the window";
    }
    for (const Case& c : cases) {
        // Each row gets a window of its own, since the row before may have closed the last one;
        // the application state is shared by them all.
        SettingsWindow window(*app, [](const QUrl&) {});
        window.present();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << c.name;
        QWidget* target = &window;
        if (c.inBudgetField) {
            ASSERT_NE(window.form(), nullptr);
            // Starting from the field shows that a focused line edit does not keep the Escape from
            // the window.
            target = window.form()->budgetField();
            target->setFocus();
        }
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(!window.isVisible(), c.closes) << c.name;
    }
}

} // namespace
