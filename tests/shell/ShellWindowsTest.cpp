/*
 * Tests the tray menu, the settings window and the pause alert as widgets over the doubles of
 * ShellFixture. A test changes a double, lets the state or the menu notice it, and then reads the
 * widgets; in the other direction it triggers a menu action or clicks a toggle and reads the
 * counters. No test needs a visible menu: opening is imitated by emitting aboutToShow.
 */
#include "Plinvar/MenuBarItem.h"
#include "Plinvar/PauseAlert.h"
#include "Plinvar/SettingsWindow.h"
#include "ShellFixture.h"
#include "platform/linux/UnavailableUpdater.h"

#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

using ShellWindowsTest = ShellFixture;

// The menu's visible entries as text; separators as "---", disabled entries in brackets.
QStringList menuTexts(const QMenu& menu) {
    QStringList out;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            out << QStringLiteral("---");
        else
            out << (action->isEnabled() ? action->text()
                                        : QLatin1Char('[') + action->text() + QLatin1Char(']'));
    }
    return out;
}

TEST_F(ShellWindowsTest, MenuIsRebuiltWhenThePauseStateChanges) {
    updater.canCheck = false;
    auto app = make();
    // Brings the state up to date before the menu is built, so the first comparison starts from
    // the running state.
    app->checkStravent();
    MenuBarItem item(*app, QUrl(QStringLiteral("https://example.org/?ref=plinvar")));
    const QStringList running{
        "Open Notch", "Settings…",   "[Check for Updates…]", "---", "Get more tools: Stravent ↗",
        "---",        "Quit Plinvar"};
    EXPECT_EQ(menuTexts(*item.menu()), running);

    claim(true, true);
    app->checkStravent();
    QStringList paused{"[Stravent’s notch is on, so Plinvar is paused.]",
                       "[Turn off Notch in Stravent to use Plinvar.]", "---", "[Open Notch]"};
    // mid(1) drops the enabled "Open Notch", whose greyed form closes the list above. Four new
    // rows and the remaining six make ten.
    paused += running.mid(1);
    EXPECT_EQ(menuTexts(*item.menu()), paused);

    claim(false, false);
    app->checkStravent();
    EXPECT_EQ(menuTexts(*item.menu()), running);
}

TEST_F(ShellWindowsTest, CheckForUpdatesFollowsTheUpdaterEachTimeTheMenuOpens) {
    auto app = make();
    MenuBarItem item(*app, std::nullopt);
    // Matches with contains because a disabled entry comes back in brackets. An absent entry gives
    // an empty string, which equals neither expected text and so fails the comparison.
    auto checkEntry = [&] {
        for (const QString& text : menuTexts(*item.menu()))
            if (text.contains(QStringLiteral("Check for Updates…")))
                return text;
        return QString();
    };
    // The closing false shows that the entry is also greyed again, not just enabled once.
    for (const bool canCheck : {false, true, false}) {
        updater.canCheck = canCheck;
        // The double sends no notice when canCheck changes; the menu has to ask again at this
        // signal.
        emit item.menu()->aboutToShow();
        EXPECT_EQ(checkEntry(),
                  canCheck ? QStringLiteral("Check for Updates…") : QStringLiteral("[Check for Updates…]"));
    }
}

TEST_F(ShellWindowsTest, MenuActionsReachTheApplicationState) {
    auto app = make();
    app->checkStravent();
    MenuBarItem item(*app, std::nullopt);
    int settingsRequests = 0;
    QObject::connect(app.get(), &AppState::settingsRequested, [&] { ++settingsRequests; });
    // Entries are found by their text, and the counts of exactly one below would also reveal an
    // action connected twice.
    for (QAction* action : item.menu()->actions()) {
        if (action->text() == QStringLiteral("Open Notch"))
            action->trigger();
        if (action->text() == QStringLiteral("Settings…"))
            action->trigger();
        if (action->text() == QStringLiteral("Check for Updates…"))
            action->trigger();
    }
    EXPECT_EQ(engine->toggles, 1);
    EXPECT_EQ(settingsRequests, 1);
    EXPECT_EQ(updater.checks, 1);
}

TEST_F(ShellWindowsTest, TrayIconIsShipped) {
    const QIcon icon = MenuBarItem::icon();
    // A QIcon can be made from a missing file without any error, so the resource is looked up on
    // its own.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/plinvar-tray.svg")));
    const QImage drawn = icon.pixmap(22, 22).toImage();
    // Reading a pixel needs an image, so a failed rendering must end the test here.
    ASSERT_FALSE(drawn.isNull());
    // The filled top third is opaque; the corners around the rounded outline are clear.
    EXPECT_GT(qAlpha(drawn.pixel(11, 8)), 200);
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
}

TEST_F(ShellWindowsTest, SettingsWindowHasTheFixedSizeAndFollowsLaunchAtLogin) {
    auto app = make();
    SettingsWindow window(*app);
    EXPECT_EQ(window.size(), QSize(560, 760));
    EXPECT_NE(window.formArea(), nullptr);
    EXPECT_EQ(window.loginToggle()->text(), QStringLiteral("Open Plinvar at login"));
    EXPECT_FALSE(window.loginToggle()->isChecked());

    // The box starts unchecked, so this click asks for launch at login and the double accepts it.
    window.loginToggle()->click();
    EXPECT_TRUE(loginItems.enabled);
    EXPECT_TRUE(window.loginToggle()->isChecked());

    // A refusal puts the box back to the real state and logs once.
    loginItems.failure = QStringLiteral("denied");
    // The box is on by now, so this click asks to turn the setting off. Since that is refused,
    // checked is still the real state.
    window.loginToggle()->click();
    EXPECT_TRUE(window.loginToggle()->isChecked());
    EXPECT_EQ(logLines, QStringList{"Plinvar: launch at login failed: denied"});
}

TEST_F(ShellWindowsTest, SettingsWindowRendersItsTogglesAtTheBottom) {
    auto app = make();
    SettingsWindow window(*app);
    // grab() renders the widget without showing it on a screen.
    const QImage image = window.grab().toImage();
    EXPECT_EQ(image.size(), QSize(560, 760));
    // Names a folder for keeping the picture; when it is unset or empty, nothing is written and
    // the checks run all the same.
    const QString shots = qEnvironmentVariable("PLINVAR_SHOTS");
    if (!shots.isEmpty())
        image.save(shots + QStringLiteral("/settings-window.png"));
    // The toggles sit below the form area, in the lower part of the window.
    EXPECT_GT(window.loginToggle()->mapTo(&window, QPoint()).y(), 600);
}

TEST_F(ShellWindowsTest, AutomaticUpdatesAreOffAndLockedWithoutAnUpdater) {
    // Built by hand instead of through make(), which always passes the updater double. The updater
    // is declared first so that it outlives the state that refers to it.
    UnavailableUpdater none;
    AppState app(AppPlatform{.updater = none,
                             .loginItems = loginItems,
                             .companion = companion,
                             .defaults = defaults,
                             .log = {},
                             .showPauseAlert = {}},
                 [] { return std::make_unique<CountingEngine>(); });
    SettingsWindow window(app);
    EXPECT_EQ(window.updatesToggle()->text(), QStringLiteral("Install updates automatically"));
    EXPECT_FALSE(window.updatesToggle()->isEnabled());
    EXPECT_FALSE(window.updatesToggle()->isChecked());

    MenuBarItem item(app, std::nullopt);
    for (const QAction* action : item.menu()->actions())
        if (action->text() == QStringLiteral("Check for Updates…")) {
            EXPECT_FALSE(action->isEnabled());
        }
}

TEST(PauseAlert, ShowsTheTwoTextsAndNeverStacks) {
    PauseAlert alert;
    alert.show();
    // current() gives the box now open, or null when there is none.
    QMessageBox* first = alert.current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("Stravent’s notch is on, so Plinvar is paused."));
    EXPECT_EQ(first->informativeText(), QStringLiteral("Turn off Notch in Stravent to use Plinvar."));
    alert.show();
    // A second show() while the box is open must keep the same box.
    EXPECT_EQ(alert.current(), first);
    first->close();
    // The closed box is deleted through a posted event. No event loop runs here, so the deletion
    // is carried out explicitly; after this line the pointer first must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(alert.current(), nullptr);
    alert.show();
    // Compared with null and not with the first box, because a new box may be allocated at the
    // same address.
    EXPECT_NE(alert.current(), nullptr);
}

} // namespace
