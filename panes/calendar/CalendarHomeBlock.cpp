/*
 * Fills the home blocks for today's events and for reminders from the shared calendar model. Each
 * builder creates an empty list below a header, then a sync closure that asks
 * CalendarPane::columnState what to show and has fillList rebuild the list from scratch. The
 * closure runs once at the end of the builder and again on each of three model signals, so the
 * block needs no state of its own beyond the layout.
 */
#include "panes/calendar/CalendarHomeBlock.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/calendar/CalendarModel.h"
#include "Zorbel/views/ControlButton.h"
#include "panes/calendar/CalendarPane.h"
#include "panes/calendar/EventRow.h"
#include "panes/calendar/ReminderRow.h"
#include "platform/PrivacySettings.h"

#include <QBoxLayout>
#include <QPointer>

namespace CalendarHomeBlock {

using namespace HomeBlockParts;

namespace {

// The rows or the state of a calendar list below its header. Access states the block cannot act on
// say what the calendar pane says for them on this desktop; a button is offered only where it does
// something.
void fillList(QVBoxLayout* list, CalendarPane::Column state, bool events, CalendarModel& calendar,
              PrivacySettings& privacy) {
    // Each case below only appends, so the previous content has to go first.
    clearLayout(list);
    switch (state) {
    case CalendarPane::Column::allowButton:
    case CalendarPane::Column::settingsButton: {
        // Both button states share this code. What a click does is fixed here, and a status change
        // replaces the button because it triggers a new sync.
        const bool allow = state == CalendarPane::Column::allowButton;
        auto* button = new ControlButton(allow ? notchText(events ? "Allow Calendar" : "Allow Reminders")
                                               : notchText("Open Settings"));
        button->setObjectName(QStringLiteral("access"));
        // The weak pointer turns a click after the model's end into a no-op. The privacy object is
        // held by a plain pointer and has to outlive the button.
        QPointer<CalendarModel> model(&calendar);
        PrivacySettings* pages = &privacy;
        QObject::connect(button, &QAbstractButton::clicked, button, [model, pages, events, allow] {
            if (!model)
                return;
            if (allow) {
                if (events)
                    model->requestAccess();
                else
                    model->requestReminderAccess();
            } else {
                pages->open(QLatin1String(events ? "Privacy_Calendars" : "Privacy_Reminders"));
            }
        });
        list->addWidget(button, 0, Qt::AlignLeft);
        return;
    }
    case CalendarPane::Column::noService:
        list->addWidget(dimLine(notchText("No calendar service found."), 11, nullptr));
        return;
    case CalendarPane::Column::refused:
        list->addWidget(dimLine(notchText("Access to the calendars was refused."), 11, nullptr));
        return;
    case CalendarPane::Column::empty:
        list->addWidget(dimLine(notchText(events ? "No more events today" : "All done"), 11, nullptr));
        return;
    case CalendarPane::Column::unavailable:
        list->addWidget(dimLine(notchText("Calendar not available right now."), 11, nullptr));
        return;
    case CalendarPane::Column::rows:
        if (events) {
            // At most two events are shown, and at most three reminders below; mid simply returns
            // fewer when the list is shorter.
            for (const CalendarModel::Item& item : calendar.items().mid(0, 2))
                list->addWidget(new EventRow(item));
        } else {
            for (const CalendarModel::Reminder& reminder : calendar.reminders().mid(0, 3))
                list->addWidget(new ReminderRow(reminder, calendar));
        }
        return;
    }
}

// Returns a nested layout rather than the header's own stack, so that clearing the list on a
// refresh leaves the header in place.
QVBoxLayout* listBelowHeader(const Frame& frame, const char* symbol, const char* title) {
    QVBoxLayout* stack = frame.headerBlock(QLatin1String(symbol), notchText(title), 6);
    auto* list = new QVBoxLayout;
    list->setSpacing(6);
    stack->addLayout(list);
    return list;
}

} // namespace

void buildEvents(const Frame& frame) {
    QVBoxLayout* list = listBelowHeader(frame, "calendar", QT_TRANSLATE_NOOP("notchStrings", "Today"));
    CalendarModel& calendar = frame.services().calendar();
    PrivacySettings& privacy = frame.services().privacy();
    // The reference captures bind to the service objects themselves, not to this function's
    // locals, so they stay usable after it returns as long as the services live. The list pointer
    // is copied.
    auto sync = [list, &calendar, &privacy] {
        fillList(list,
                 CalendarPane::columnState(calendar.status(), calendar.items().isEmpty(), privacy.available(),
                                           calendar.eventsUnavailable()),
                 true, calendar, privacy);
    };
    // The block is the context object: its destruction ends these connections, so sync is not
    // called for a list that went with it.
    QObject::connect(&calendar, &CalendarModel::statusChanged, frame.block(), sync);
    QObject::connect(&calendar, &CalendarModel::itemsChanged, frame.block(), sync);
    QObject::connect(&calendar, &CalendarModel::eventsUnavailableChanged, frame.block(), sync);
    // The signals only report later changes; this call shows the present state.
    sync();
}

void buildReminders(const Frame& frame) {
    QVBoxLayout* list = listBelowHeader(frame, "checklist", QT_TRANSLATE_NOOP("notchStrings", "Reminders"));
    CalendarModel& calendar = frame.services().calendar();
    PrivacySettings& privacy = frame.services().privacy();
    // Same scheme as in buildEvents, but fed by the reminders' own status, list and unavailable
    // flag, so the two blocks can show different states at the same time.
    auto sync = [list, &calendar, &privacy] {
        fillList(list,
                 CalendarPane::columnState(calendar.reminderStatus(), calendar.reminders().isEmpty(),
                                           privacy.available(), calendar.remindersUnavailable()),
                 false, calendar, privacy);
    };
    QObject::connect(&calendar, &CalendarModel::reminderStatusChanged, frame.block(), sync);
    QObject::connect(&calendar, &CalendarModel::remindersChanged, frame.block(), sync);
    QObject::connect(&calendar, &CalendarModel::remindersUnavailableChanged, frame.block(), sync);
    sync();
}

} // namespace CalendarHomeBlock
