#pragma once

#include "platform/CalendarStore.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class Clock;

// What is left of today and tomorrow in the user's calendars, and the open reminders. Fetches only
// when told to; keeps nothing on disk.
class CalendarModel final : public QObject {
    Q_OBJECT
public:
    struct Item {
        QString id{};
        QString title{};
        QDateTime start{};
        QDateTime end{};
        bool allDay = false;
        std::optional<QColor> color{};
        bool operator==(const Item&) const = default;
    };

    struct Reminder {
        QString id{};
        QString title{};
        std::optional<QDateTime> due{};
        std::optional<QColor> color{};
        bool operator==(const Reminder&) const = default;
    };

    static constexpr qsizetype maxItems = 8;
    static constexpr qsizetype maxReminders = 12;

    CalendarModel(CalendarStore& store, const Clock& clock, QObject* parent = nullptr);

    const QList<Item>& items() const { return m_items; }
    const QList<Reminder>& reminders() const { return m_reminders; }
    CalendarAuthorization status() const { return m_status; }
    CalendarAuthorization reminderStatus() const { return m_reminderStatus; }
    bool hasAccess() const { return m_status == CalendarAuthorization::fullAccess; }
    bool hasReminderAccess() const { return m_reminderStatus == CalendarAuthorization::fullAccess; }
    // The last fetch failed or timed out; the list is the last good one.
    bool eventsUnavailable() const { return m_eventsUnavailable; }
    bool remindersUnavailable() const { return m_remindersUnavailable; }

    // Re-reads both statuses and starts both fetches; the lists change when the answers arrive.
    void refresh();
    void requestAccess();
    void requestReminderAccess();
    // Marks the reminder done in the store; its row goes only once the store has saved it.
    void complete(const Reminder& reminder);

    // The store's lists turned into rows: the ended events dropped, sorted (stable), cut, then
    // converted with their fallbacks.
    static QList<Item> itemsFrom(QList<StoreEvent> events, const QDateTime& now);
    static QList<Reminder> remindersFrom(QList<StoreReminder> reminders);
    // The end of the event window: the start of the day after tomorrow, local time.
    static QDateTime windowEnd(const QDateTime& now);
    // Where the event fetch starts: the start of yesterday, local time.
    static QDateTime askedFrom(const QDateTime& now);

signals:
    void itemsChanged();
    void remindersChanged();
    void statusChanged();
    void reminderStatusChanged();
    void eventsUnavailableChanged();
    void remindersUnavailableChanged();

private:
    CalendarStore& m_store;
    const Clock& m_clock;
    QList<Item> m_items;
    QList<Reminder> m_reminders;
    CalendarAuthorization m_status;
    CalendarAuthorization m_reminderStatus;
    bool m_eventsUnavailable = false;
    bool m_remindersUnavailable = false;
    // Each fetch carries the generation it was started in; a late answer of an older one is dropped.
    quint64 m_eventGeneration = 0;
    quint64 m_reminderGeneration = 0;
};
