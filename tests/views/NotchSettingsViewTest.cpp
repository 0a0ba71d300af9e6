/*
 * Drives the settings form as a user would, by clicks, keys, the wheel and picker signals, and
 * reads the result back from the settings object and the fake store beneath it. Changes also go
 * the other way: a test sets a value on the settings and expects the form to follow. The store's
 * list of writes proves that showing a value stores nothing, so it is cleared right before the
 * step under test. Signals that Qt sends only for user input are emitted by hand.
 */
#include "Zorbel/views/NotchSettingsView.h"

#include "Zorbel/NotchSettings.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <limits>

namespace {

using W = HomeWidget;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Members are built in this order and destroyed in reverse. The settings work on the store, and
// the view is given the settings and a callback that counts into changes, so each must come after
// what it uses.
struct Form {
    explicit Form(QJsonObject stored = {}) : store(std::move(stored)) {}
    FakeDefaultsStore store;
    NotchSettings settings{store};
    int changes = 0;
    NotchSettingsView view{settings, [this] { ++changes; }};
};

// Sixteen steps of 0.05 s cover 0 to 0.8 s, so 0.12 s lies between positions 2 (0.10) and 3
// (0.15). Text and position are clamped to that range and NaN counts as 0, while the stored value
// stays as it is.
TEST(NotchSettingsView, HoverReadoutAndSliderShowClampedValuesAndWriteNothing) {
    const std::pair<double, const char*> readouts[] = {
        {0.12, "120 ms"}, {0.35000000000000003, "350 ms"},
        {0.8, "800 ms"},  {0, "0 ms"},
        {-1, "0 ms"},     {1e300, "800 ms"},
        {nan, "0 ms"},    {0.29, "290 ms"},
    };
    for (const auto& [seconds, text] : readouts)
        EXPECT_EQ(NotchSettingsView::hoverReadout(seconds), QString::fromUtf8(text)) << seconds;
    EXPECT_EQ(NotchSettingsView::sliderPosition(-1), 0);
    EXPECT_EQ(NotchSettingsView::sliderPosition(1e300), 16);
    EXPECT_EQ(NotchSettingsView::sliderPosition(nan), 0);

    // The 0.12 trap: the slider can only stand at 0.10 or 0.15; showing it must not write either.
    Form form;
    form.store.writes.clear();
    form.view.show();
    EXPECT_EQ(form.view.hoverDelayReadout()->text(), "120 ms");
    EXPECT_EQ(form.settings.hoverDelay(), 0.12);
    EXPECT_FALSE(form.store.writes.contains("notch.hoverDelay"));
    Form far(QJsonObject{{"notch.hoverDelay", 1e300}});
    far.store.writes.clear();
    far.view.show();
    EXPECT_EQ(far.view.hoverDelaySlider()->value(), 16);
    EXPECT_EQ(far.settings.hoverDelay(), 1e300);
    EXPECT_TRUE(far.store.writes.isEmpty());
    // A step by the user writes the slider's value.
    form.view.hoverDelaySlider()->setFocus();
    // The slider stands at position 2 for the stored 0.12, so one step lands on 3, which is 0.15
    // s; the step is not added to 0.12, which would give 0.17.
    form.view.hoverDelaySlider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(form.settings.hoverDelay(), 0.15);
}

TEST(NotchSettingsView, RowRules) {
    Form form;
    form.view.show();
    // The hover delay row only in hover mode.
    EXPECT_TRUE(form.view.hoverDelayRow()->isVisible());
    // setCurrentIndex alone does not emit activated, which QComboBox keeps for a user's choice, so
    // the signal is emitted by hand.
    form.view.openModePicker()->setCurrentIndex(1);
    emit form.view.openModePicker()->activated(1);
    EXPECT_EQ(form.settings.openMode(), NotchOpenMode::click);
    EXPECT_FALSE(form.view.hoverDelayRow()->isVisible());
    form.settings.setOpenMode(NotchOpenMode::hover);
    EXPECT_TRUE(form.view.hoverDelayRow()->isVisible());

    // Home rows: the ends disable their buttons; up on the second row makes it the first.
    EXPECT_EQ(form.view.homeRows().first(), W::greeting);
    EXPECT_FALSE(form.view.moveUpButton(W::greeting)->isEnabled());
    EXPECT_FALSE(form.view.moveDownButton(W::note)->isEnabled());
    EXPECT_TRUE(form.view.moveUpButton(W::weather)->isEnabled());
    EXPECT_EQ(form.view.moveUpButton(W::weather)->accessibleName(), "Move up");
    // Buttons are looked up by widget, not by position, so after the click the same button belongs
    // to the first row and must be disabled.
    form.view.moveUpButton(W::weather)->click();
    EXPECT_EQ(form.view.homeRows().mid(0, 2), (QList<W>{W::weather, W::greeting}));
    EXPECT_FALSE(form.view.moveUpButton(W::weather)->isEnabled());
    // Pickers show the column; "Hidden" stores "hidden"; restore brings back the defaults.
    EXPECT_EQ(form.view.columnPicker(W::aiUsage)->currentText(), "Left");
    EXPECT_EQ(form.view.columnPicker(W::nowPlaying)->currentText(), "Centre");
    EXPECT_EQ(form.view.columnPicker(W::note)->currentText(), "Hidden");
    EXPECT_EQ(form.view.columnPicker(W::note)->width(), 120);
    // Index 0 stands for Hidden. The form must go by the signal's argument, as the picker's
    // current entry is not changed here.
    emit form.view.columnPicker(W::weather)->activated(0);
    EXPECT_EQ(form.settings.homeColumns().value("weather"), "hidden");
    form.view.restoreButton()->click();
    EXPECT_EQ(form.view.homeRows().first(), W::greeting);
    EXPECT_EQ(form.view.columnPicker(W::weather)->currentText(), "Left");

    // The last enabled tool cannot be switched off.
    form.settings.setTools({NotchTool::note});
    EXPECT_FALSE(form.view.toolToggle(NotchTool::note)->isEnabled());
    EXPECT_TRUE(form.view.toolToggle(NotchTool::home)->isEnabled());
    form.view.toolToggle(NotchTool::home)->click();
    // home was switched on last yet stands first, so the list is not kept in the order of clicks.
    EXPECT_EQ(form.settings.tools(), (QList<NotchTool>{NotchTool::home, NotchTool::note}));
    EXPECT_TRUE(form.view.toolToggle(NotchTool::note)->isEnabled());
    form.view.toolToggle(NotchTool::home)->click();
    EXPECT_EQ(form.settings.tools(), (QList<NotchTool>{NotchTool::note}));
}

TEST(NotchSettingsView, BudgetParsesTheLocalesIntegersAndKeepsTheRest) {
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // Grouping commas, outer spaces and a minus sign are accepted. The twenty-digit number is
    // above the qint64 maximum of about 9.2e18 and counts as no number, not as a capped one.
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"-5", -5},
        {"1,000,000", 1000000},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"12345678901234567890", std::nullopt},
        {" 42 ", 42},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(NotchSettingsView::parseBudget(QString::fromUtf8(text), en), value) << text;

    Form form;
    form.view.setLocale(en);
    form.view.show();
    QLineEdit* field = form.view.budgetField();
    EXPECT_EQ(field->width(), 140);
    EXPECT_TRUE(field->alignment() & Qt::AlignRight);
    field->setText(QStringLiteral("1,000,000"));
    // setText does not emit editingFinished, the signal on which the form takes over the text.
    emit field->editingFinished();
    EXPECT_EQ(form.settings.claudeBlockBudget(), 1000000);
    EXPECT_EQ(field->text(), "1,000,000");
    field->setText(QStringLiteral("abc"));
    emit field->editingFinished();
    EXPECT_EQ(form.settings.claudeBlockBudget(), 1000000) << "text that is no number changes nothing";
    EXPECT_EQ(field->text(), "1,000,000");
    field->setText(QStringLiteral("-5"));
    emit field->editingFinished();
    EXPECT_EQ(form.settings.claudeBlockBudget(), -5) << "stored unclamped";
}

TEST(NotchSettingsView, OnChangeOnlyForDisplaysAndTheShortcutWhileShown) {
    Form form;
    form.settings.setAllDisplays(true);
    EXPECT_EQ(form.changes, 0) << "not while hidden";
    form.view.show();
    EXPECT_EQ(form.changes, 0) << "never on first show";
    // From here the count goes up by one for allDisplays, by none for clipboardHistory, then by
    // one each for shortcutEnabled and showWithoutNotch, which makes 3.
    form.view.toggle("allDisplays")->click();
    EXPECT_EQ(form.changes, 1);
    EXPECT_FALSE(form.settings.allDisplays());
    form.view.toggle("clipboardHistory")->click();
    EXPECT_FALSE(form.settings.clipboardHistory());
    EXPECT_EQ(form.changes, 1) << "the clipboard switch is no display setting";
    form.view.toggle("shortcutEnabled")->click();
    form.view.toggle("showWithoutNotch")->click();
    EXPECT_EQ(form.changes, 3);
    EXPECT_EQ(form.view.toggle("shortcutEnabled")->text(), "Open and close with Ctrl+Alt+Super+N");
}

// A switch's object name ties things together: it is the name of the NotchSettings property and,
// after the prefix "notch.", the key in the store. A switch with any other name fails here, even
// if clicking it works.
TEST(NotchSettingsView, EverySwitchShowsWritesAndFollowsTheSettingItIsNamedFor) {
    Form form({{"notch.readCodexUsage", true}, {"notch.liveActivities", false}});
    const QMetaObject& meta = NotchSettings::staticMetaObject;
    QList<QCheckBox*> switches;
    for (QCheckBox* box : form.view.findChildren<QCheckBox*>())
        if (!box->objectName().startsWith(QLatin1String("tool.")))
            switches.append(box);
    ASSERT_EQ(switches.size(), 9);
    // Each switch against the setting of its name, after every step, so a switch that follows another
    // setting's signal (or none) shows.
    const auto everySwitchShowsItsSetting = [&] {
        for (QCheckBox* box : switches) {
            const QMetaProperty property = meta.property(meta.indexOfProperty(box->objectName().toLatin1()));
            if (!property.isValid() || box->isChecked() != property.read(&form.settings).toBool())
                return false;
        }
        return true;
    };
    EXPECT_TRUE(everySwitchShowsItsSetting()) << "the stored values as the form opens";
    for (QCheckBox* box : switches) {
        const std::string name = box->objectName().toStdString();
        const QMetaProperty property = meta.property(meta.indexOfProperty(box->objectName().toLatin1()));
        ASSERT_TRUE(property.isValid()) << name << " names no setting";
        const bool before = property.read(&form.settings).toBool();
        form.store.writes.clear();
        box->click();
        EXPECT_EQ(property.read(&form.settings).toBool(), !before) << name;
        // Compared with a list of one entry, so a click that writes twice, or writes a second key
        // as well, fails too.
        EXPECT_EQ(form.store.writes, QStringList{QStringLiteral("notch.") + box->objectName()}) << name;
        EXPECT_TRUE(everySwitchShowsItsSetting()) << name << " after a click";
        // The value goes back through the setting, not the box. That tests the way from settings
        // to form and also restores the state for the next switch.
        ASSERT_TRUE(property.write(&form.settings, before));
        EXPECT_EQ(box->isChecked(), before) << name << " does not follow a change from elsewhere";
        EXPECT_TRUE(everySwitchShowsItsSetting()) << name << " after a change from elsewhere";
    }
}

TEST(NotchSettingsView, WheelOverAnUnfocusedPickerScrollsTheForm) {
    Form form;
    // The height is kept small so that the form is taller than its window and has room to scroll.
    form.view.resize(560, 400);
    form.view.show();
    QComboBox* picker = form.view.columnPicker(W::weather);
    form.view.ensureWidgetVisible(picker);
    const int before = picker->currentIndex();
    const int scrolled = form.view.verticalScrollBar()->value();
    // One wheel step downwards, with the usual angle delta of 120. A plain combo box would take it
    // as a change of entry.
    QWheelEvent wheel(QPointF(5, 5), picker->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(picker, &wheel);
    EXPECT_EQ(picker->currentIndex(), before);
    EXPECT_EQ(form.settings.column(W::weather), HomeColumn::left);
    EXPECT_GT(form.view.verticalScrollBar()->value(), scrolled) << "the form scrolls instead";
}

TEST(NotchSettingsView, TabVisitsTheControlsInRowOrderAndSpaceSwitches) {
    Form form;
    form.view.show();
    form.view.activateWindow();
    const QList<QWidget*> stops = form.view.tabStops();
    ASSERT_GT(stops.size(), 40);
    // The focus chain from the first control, keeping what Tab stops at; footnotes are no stops.
    QList<QWidget*> visited{stops.first()};
    // The chain is a ring and can also hold labels, containers and scroll bars. The walk ends on
    // returning to the first stop or once it has as many stops as the list.
    for (QWidget* at = stops.first()->nextInFocusChain();
         at && visited.size() < stops.size() && at != stops.first(); at = at->nextInFocusChain())
        if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(&form.view) && at->isEnabled() &&
            form.view.isAncestorOf(at) && !qobject_cast<QScrollBar*>(at))
            visited.append(at);
    // Tab skips disabled stops, so both sides leave them out. The walk may run on past the enabled
    // stops of the list, hence only its first part is compared.
    QList<QWidget*> enabled;
    for (QWidget* stop : stops)
        if (stop->isEnabled())
            enabled.append(stop);
    EXPECT_EQ(visited.mid(0, enabled.size()), enabled);
    QCheckBox* history = form.view.toggle("clipboardHistory");
    history->setFocus();
    QTest::keyClick(history, Qt::Key_Space);
    EXPECT_FALSE(form.settings.clipboardHistory());
}

TEST(NotchSettingsView, RendersItsSections) {
    Form form;
    form.view.resize(560, 520);
    form.view.show();
    QCoreApplication::processEvents();
    form.view.ensureWidgetVisible(form.view.restoreButton());
    const QImage image = form.view.grab().toImage();
    views_test::keep(image, "settings-form");
    EXPECT_EQ(image.size(), QSize(560, 520));
    // isVisible tells whether a widget is shown, not whether it lies in the part scrolled into
    // view, so pickers outside the picture pass too.
    for (HomeWidget widget : allCases<HomeWidget>())
        EXPECT_TRUE(form.view.columnPicker(widget)->isVisible()) << rawValue(widget).toStdString();
}

} // namespace
