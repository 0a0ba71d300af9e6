#pragma once

#include "Zorbel/tools/calendar/CalendarModel.h"

#include <QWidget>

class PrivacySettings;
class QVBoxLayout;

// The date in large type, the next events of today and tomorrow, and the open reminders; each list
// offers what the program can do about missing access instead of rows.
class CalendarPane final : public QWidget {
    Q_OBJECT
public:
    CalendarPane(CalendarModel& calendar, PrivacySettings& privacy, QWidget* parent = nullptr);

    // What one column shows in place of, or as, its list.
    enum class Column {
        allowButton,    // "Allow Calendar" / "Allow Reminders": asks for access
        settingsButton, // "Open Settings": opens the privacy page
        noService,      // no calendar service to ask (where there are no privacy pages)
        refused,        // the service refused (where there are no privacy pages)
        empty,          // access, nothing to list
        unavailable,    // access, but the fetch failed and there is no earlier list to show
        rows,
    };
    // `unavailable`: the last fetch failed (the rows are then the last good ones).
    static Column columnState(CalendarAuthorization status, bool empty, bool privacyPagesAvailable,
                              bool unavailable = false);

    static constexpr int dateWidth = 110;
    static constexpr int remindersWidth = 220;
    static constexpr int columnSpacing = 22;

private:
    void rebuildEvents();
    void rebuildReminders();
    void fill(QVBoxLayout* column, Column state, CalendarEntity entity);

    CalendarModel& m_calendar;
    PrivacySettings& m_privacy;
    QVBoxLayout* m_events;
    QVBoxLayout* m_reminders;
};
