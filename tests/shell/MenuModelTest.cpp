/*
 * Compares the entries that menuModel returns with hand-written rows, as plain data and without a
 * widget. Its two arguments are the paused state and whether an update check is possible. Most
 * checks pass the entries through shown, which drops the hidden ones, and then match them by
 * position in expectShown; the last test skips that filter so that hidden entries count too.
 */
#include "Plinvar/MenuModel.h"

#include <gtest/gtest.h>

namespace {

using Kind = MenuEntry::Kind;

struct Shown {
    Kind kind;
    QString text;
    bool enabled;
    QString shortcut;
    MenuCommand command;
};

// The entries a person sees, in order.
QList<Shown> shown(const QList<MenuEntry>& entries) {
    QList<Shown> out;
    for (const MenuEntry& e : entries)
        if (e.visible)
            out.append({e.kind, e.text, e.enabled, e.shortcut, e.command});
    return out;
}

void expectShown(const QList<Shown>& actual, const QList<Shown>& expected) {
    // A fatal assertion only leaves this helper, not the calling test, but that is enough to keep
    // the loop below from indexing past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_EQ(actual[i].text, expected[i].text);
        // The enabled flag of a separator is ignored, so the true in the separator rows of the
        // expected lists has no effect.
        if (expected[i].kind != Kind::separator) {
            EXPECT_EQ(actual[i].enabled, expected[i].enabled);
        }
        EXPECT_EQ(actual[i].shortcut, expected[i].shortcut);
        EXPECT_EQ(actual[i].command, expected[i].command);
    }
}

const QList<Shown> commonTail(bool paused, bool canCheck) {
    return {
        {Kind::button, QStringLiteral("Open Notch"), !paused, QStringLiteral("Ctrl+Alt+Meta+N"),
         MenuCommand::openNotch},
        {Kind::button, QStringLiteral("Settings…"), true, QStringLiteral("Ctrl+,"), MenuCommand::settings},
        {Kind::button, QStringLiteral("Check for Updates…"), canCheck, {}, MenuCommand::checkForUpdates},
        {Kind::separator, {}, true, {}, MenuCommand::none},
        {Kind::link, QStringLiteral("Get more tools: Stravent ↗"), true, {}, MenuCommand::website},
        {Kind::separator, {}, true, {}, MenuCommand::none},
        {Kind::button, QStringLiteral("Quit Plinvar"), true, QStringLiteral("Ctrl+Q"), MenuCommand::quit},
    };
}

TEST(MenuModel, RunningShowsTheCommandsOnly) {
    expectShown(shown(menuModel(false, false)), commonTail(false, false));
}

TEST(MenuModel, PausedStartsWithTheTwoPauseTextsAndDisablesOpenNotch) {
    QList<Shown> expected{
        {Kind::text,
         QStringLiteral("Stravent’s notch is on, so Plinvar is paused."),
         false,
         {},
         MenuCommand::none},
        {Kind::text,
         QStringLiteral("Turn off Notch in Stravent to use Plinvar."),
         false,
         {},
         MenuCommand::none},
        {Kind::separator, {}, true, {}, MenuCommand::none},
    };
    // Three pause rows and the seven common ones make ten expected entries.
    expected += commonTail(true, false);
    expectShown(shown(menuModel(true, false)), expected);
}

TEST(MenuModel, CheckForUpdatesFollowsTheUpdater) {
    expectShown(shown(menuModel(false, true)), commonTail(false, true));
}

TEST(MenuModel, BothStatesHoldTheSameEntries) {
    // The lists are compared unfiltered. The running menu shows seven entries and the paused one
    // ten, so equal sizes mean the running list carries the pause rows too, with visible unset.
    const auto running = menuModel(false, false);
    const auto paused = menuModel(true, false);
    ASSERT_EQ(running.size(), paused.size());
    for (qsizetype i = 0; i < running.size(); ++i) {
        EXPECT_EQ(running[i].kind, paused[i].kind);
        EXPECT_EQ(running[i].text, paused[i].text);
    }
}

} // namespace
