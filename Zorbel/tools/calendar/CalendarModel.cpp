#include "Zorbel/tools/calendar/CalendarModel.h"

#include "Zorbel/NotchStrings.h"
#include "Zorbel/Observe.h"
#include "platform/Clock.h"

#include <QPointer>
#include <QUuid>
#include <algorithm>

CalendarModel::CalendarModel(CalendarStore& store, const Clock& clock, QObject* parent)
    : QObject(parent), m_store(store), m_clock(clock), m_status(store.status(CalendarEntity::events)),
      m_reminderStatus(store.status(CalendarEntity::reminders)) {
    // The first connection to the service ends after start-up; show its outcome without waiting for
    // the next refresh.
    connect(&m_store, &CalendarStore::statusKnown, this, &CalendarModel::refresh);
}

QDateTime CalendarModel::windowEnd(const QDateTime& now) {
    return now.toLocalTime().date().addDays(2).startOfDay();
}

QDateTime CalendarModel::askedFrom(const QDateTime& now) {
    return now.toLocalTime().date().addDays(-1).startOfDay();
}

QList<CalendarModel::Item> CalendarModel::itemsFrom(QList<StoreEvent> events, const QDateTime& now) {
    // The store is asked from yesterday on: what has ended goes before the cut, so that it never
    // takes a place of what is still to come.
    events.removeIf([&now](const StoreEvent& event) {
        return event.end.isValid() ? event.end <= now : event.start < now;
    });
    std::stable_sort(events.begin(), events.end(),
                     [](const StoreEvent& a, const StoreEvent& b) { return a.start < b.start; });
    if (events.size() > maxItems)
        events.resize(maxItems);
    QList<Item> items;
    items.reserve(events.size());
    for (const StoreEvent& event : events) {
        items.append(Item{
            .id = event.id && !event.id->isEmpty() ? *event.id
                                                   : QUuid::createUuid().toString(QUuid::WithoutBraces),
            .title = event.title && !event.title->isEmpty() ? *event.title : notchText("Event"),
            .start = event.start,
            .end = event.end,
            .allDay = event.allDay,
            .color = event.color,
        });
    }
    return items;
}

QList<CalendarModel::Reminder> CalendarModel::remindersFrom(QList<StoreReminder> reminders) {
    // Undated reminders sort after every dated one and keep the store's order among themselves.
    std::stable_sort(reminders.begin(), reminders.end(), [](const StoreReminder& a, const StoreReminder& b) {
        if (!a.due || !b.due)
            return a.due.has_value() && !b.due.has_value();
        return *a.due < *b.due;
    });
    if (reminders.size() > maxReminders)
        reminders.resize(maxReminders);
    QList<Reminder> rows;
    rows.reserve(reminders.size());
    for (const StoreReminder& reminder : reminders)
        rows.append(Reminder{.id = reminder.id,
                             .title = reminder.title.value_or(QString()),
                             .due = reminder.due,
                             .color = reminder.color});
    return rows;
}

void CalendarModel::refresh() {
    // The first refresh is the calendar's first need: only now is the store loaded and connected.
    m_store.prepare();
    observe::assign(this, m_status, m_store.status(CalendarEntity::events), &CalendarModel::statusChanged);
    observe::assign(this, m_reminderStatus, m_store.status(CalendarEntity::reminders),
                    &CalendarModel::reminderStatusChanged);

    const quint64 events = ++m_eventGeneration;
    if (hasAccess()) {
        const QDateTime now = m_clock.now();
        const QDateTime end = windowEnd(now);
        if (end.isValid()) {
            QPointer<CalendarModel> self(this);
            // Not from now: the service leaves out occurrences written in a zone west of UTC that
            // start within that zone's offset of the asked start.
            m_store.fetchEvents(askedFrom(now), end,
                                [self, events, now](std::optional<QList<StoreEvent>> answer) {
                                    if (!self || events != self->m_eventGeneration)
                                        return;
                                    // A failed fetch is no news about the calendar: the last
                                    // good list stays.
                                    observe::assign(self.data(), self->m_eventsUnavailable, !answer,
                                                    &CalendarModel::eventsUnavailableChanged);
                                    if (answer)
                                        observe::assign(self.data(), self->m_items, itemsFrom(*answer, now),
                                                        &CalendarModel::itemsChanged);
                                });
        }
    } else {
        observe::assign(this, m_eventsUnavailable, false, &CalendarModel::eventsUnavailableChanged);
        observe::assign(this, m_items, QList<Item>{}, &CalendarModel::itemsChanged);
    }

    const quint64 reminders = ++m_reminderGeneration;
    if (hasReminderAccess()) {
        QPointer<CalendarModel> self(this);
        m_store.fetchIncompleteReminders([self, reminders](std::optional<QList<StoreReminder>> answer) {
            if (!self || reminders != self->m_reminderGeneration)
                return;
            observe::assign(self.data(), self->m_remindersUnavailable, !answer,
                            &CalendarModel::remindersUnavailableChanged);
            if (answer)
                observe::assign(self.data(), self->m_reminders, remindersFrom(*answer),
                                &CalendarModel::remindersChanged);
        });
    } else {
        observe::assign(this, m_remindersUnavailable, false, &CalendarModel::remindersUnavailableChanged);
        observe::assign(this, m_reminders, QList<Reminder>{}, &CalendarModel::remindersChanged);
    }
}

void CalendarModel::requestAccess() {
    QPointer<CalendarModel> self(this);
    m_store.requestAccess(CalendarEntity::events, [self] {
        if (self)
            self->refresh();
    });
}

void CalendarModel::requestReminderAccess() {
    QPointer<CalendarModel> self(this);
    m_store.requestAccess(CalendarEntity::reminders, [self] {
        if (self)
            self->refresh();
    });
}

void CalendarModel::complete(const Reminder& reminder) {
    // A fetch already on its way may still hold this reminder: let its answer go.
    ++m_reminderGeneration;
    QPointer<CalendarModel> self(this);
    const QString id = reminder.id;
    m_store.completeReminder(id, [self, id](CompletionResult result) {
        if (!self || result != CompletionResult::saved)
            return;
        observe::edit(
            self.data(), self->m_reminders,
            [&id](QList<Reminder>& list) { list.removeIf([&id](const Reminder& r) { return r.id == id; }); },
            &CalendarModel::remindersChanged);
    });
}
