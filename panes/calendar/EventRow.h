#pragma once

#include "Zorbel/tools/calendar/CalendarModel.h"

#include <QLocale>
#include <QWidget>

// One event: its calendar's colour bar, the title and when it starts.
class EventRow final : public QWidget {
    Q_OBJECT
public:
    explicit EventRow(CalendarModel::Item item, QWidget* parent = nullptr);

    // "All day", "Today 9:00 AM", "Tomorrow 9:00 AM"; an event that began before today (one still
    // running) or lies further out shows its start as a short date and time instead of a day word.
    static QString timeLine(const CalendarModel::Item& item, const QDateTime& now,
                            const QLocale& locale = QLocale());
    // The bar's colour: the calendar's, else the system blue.
    static QColor barColor(const CalendarModel::Item& item);

    static constexpr int barWidth = 3;
    static constexpr int barHeight = 26;

    const CalendarModel::Item& item() const { return m_item; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    CalendarModel::Item m_item;
};
