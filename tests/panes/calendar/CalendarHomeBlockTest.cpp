/*
 * Checks what the Home blocks for events and reminders say, and whether they offer a button, for
 * different access states and after a failed fetch. A test sets statuses or lists on the fixture's
 * calendar double and calls refresh() so that the model takes them over. It then builds a new
 * HomeBlock and reads the accessible names of its children.
 */
#include "panes/calendar/CalendarHomeBlock.h"

#include "Zorbel/tools/calendar/CalendarModel.h"
#include "panes/home/HomeBlock.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

namespace {

using namespace views_test;

class CalendarHomeBlockViews : public testing::Test, public ViewsFixture {};

// Without privacy pages (this desktop) the states the block cannot act on are said in words; a
// button shows only where it does something.
TEST_F(CalendarHomeBlockViews, CalendarBlocksSayWhatTheyCannotOffer) {
    privacy.isAvailable = false;
    // A row sets both statuses, and the mixed row shows that each block follows its own: with
    // events at fullAccess and reminders at notDetermined, one says the day is done while the
    // other still asks.
    const struct {
        CalendarAuthorization events;
        CalendarAuthorization reminders;
        const char* eventsShown;
        const char* remindersShown;
    } cases[] = {
        {CalendarAuthorization::notDetermined, CalendarAuthorization::notDetermined, "Allow Calendar",
         "Allow Reminders"},
        {CalendarAuthorization::restricted, CalendarAuthorization::restricted, "No calendar service found.",
         "No calendar service found."},
        {CalendarAuthorization::denied, CalendarAuthorization::writeOnly,
         "Access to the calendars was refused.", "Access to the calendars was refused."},
        {CalendarAuthorization::fullAccess, CalendarAuthorization::notDetermined, "No more events today",
         "Allow Reminders"},
        {CalendarAuthorization::fullAccess, CalendarAuthorization::fullAccess, "No more events today",
         "All done"},
    };
    for (const auto& c : cases) {
        calendar.setStatus(CalendarEntity::events, c.events);
        calendar.setStatus(CalendarEntity::reminders, c.reminders);
        // The statuses were changed in the store behind the model's back, so the model must read
        // them again before a block is built.
        services.calendar().refresh();
        for (const auto& [widget, shown] : {std::pair{HomeWidget::events, c.eventsShown},
                                            std::pair{HomeWidget::reminders, c.remindersShown}}) {
            HomeBlock block(widget, services, {});
            QStringList texts;
            // Texts are found by accessible name, whichever widget class carries them. The child
            // named open is skipped so that its name cannot pass for the state's text.
            for (QWidget* child : block.findChildren<QWidget*>())
                if (!child->accessibleName().isEmpty() && child->objectName() != QLatin1String("open"))
                    texts.append(child->accessibleName());
            EXPECT_TRUE(texts.contains(QString::fromUtf8(shown)))
                << shown << " in " << texts.join('|').toStdString();
            // The button must exist exactly when the text starts with "Allow". With the privacy
            // pages unavailable, refused and restricted states therefore have none.
            const bool button = block.findChild<QAbstractButton*>(QStringLiteral("access")) != nullptr;
            EXPECT_EQ(button, QByteArray(shown).startsWith("Allow")) << shown;
        }
    }
}

// A fetch that failed is said as such on Home too, never as a day with nothing left in it.
TEST_F(CalendarHomeBlockViews, AFailedFetchIsNotShownAsNothingToDo) {
    calendar.setStatus(CalendarEntity::events, CalendarAuthorization::fullAccess);
    calendar.setStatus(CalendarEntity::reminders, CalendarAuthorization::fullAccess);
    // An empty optional stands for a fetch that failed; an empty list would be a successful fetch
    // with nothing in it, which is the case this test keeps apart.
    calendar.m_events = std::nullopt;
    calendar.m_reminders = std::nullopt;
    services.calendar().refresh();
    for (const auto& [widget, nothing] : {std::pair{HomeWidget::events, "No more events today"},
                                          std::pair{HomeWidget::reminders, "All done"}}) {
        HomeBlock block(widget, services, {});
        QStringList texts;
        for (QWidget* child : block.findChildren<QWidget*>())
            texts.append(child->accessibleName());
        EXPECT_TRUE(texts.contains(QStringLiteral("Calendar not available right now.")))
            << texts.join('|').toStdString();
        // Checked as well as the message above, because a block showing both texts would still
        // mislead.
        EXPECT_FALSE(texts.contains(QString::fromUtf8(nothing))) << nothing;
    }
}

} // namespace
