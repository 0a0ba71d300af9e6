#pragma once

#include "Zorbel/tools/calendar/CalendarModel.h"

#include <QWidget>

class QToolButton;

// One open reminder: a circle that completes it, then its title.
class ReminderRow final : public QWidget {
    Q_OBJECT
public:
    ReminderRow(CalendarModel::Reminder reminder, CalendarModel& calendar, QWidget* parent = nullptr);

    // The circle's colour: the list's, else the system orange.
    static QColor circleColor(const CalendarModel::Reminder& reminder);

    const CalendarModel::Reminder& reminder() const { return m_reminder; }
    QToolButton* circle() const { return m_circle; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    CalendarModel::Reminder m_reminder;
    QToolButton* m_circle;
};
