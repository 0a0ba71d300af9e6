/*
 * Lays out the calendar pane: today's date, a column of events that takes the spare width and a
 * reminders column of fixed width. Model signals lead to rebuildEvents or rebuildReminders, which
 * reduce authorization, emptiness and availability to one Column value through columnState. fill
 * then empties that column's content layout and builds a button, a message or scrolling rows for
 * the value. columnState depends on its arguments alone, which lets the home blocks reach the same
 * decision without a pane.
 */
#include "panes/calendar/CalendarPane.h"

#include "Zorbel/NotchStrings.h"
#include "Zorbel/views/HomeBlockParts.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/SectionLabel.h"
#include "panes/calendar/EventRow.h"
#include "panes/calendar/ReminderRow.h"
#include "platform/PrivacySettings.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int stackSpacing = 8;
constexpr int messageSize = 12;

// Weekday, day of the month and month of today, read when drawn.
class DateColumn final : public QWidget {
public:
    explicit DateColumn(QWidget* parent) : QWidget(parent) {
        setFixedWidth(CalendarPane::dateWidth);
        // Room for two small lines and the large day number, plus the two gaps of 2 pixels that
        // paintEvent leaves between them.
        setMinimumHeight(lineHeight(13) * 2 + lineHeight(50) + 4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QDate today = QDate::currentDate();
        const QLocale locale;
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        int y = 0;
        // Draws one line at y and moves y below it, so the order of the three calls is the order
        // on screen. Text wider than the column, such as a long weekday name, is cut with an
        // ellipsis.
        auto line = [&](const QString& text, const QFont& font, const QColor& color) {
            painter.setFont(font);
            painter.setPen(color);
            const int height = QFontMetrics(font).height();
            painter.drawText(QRect(0, y, width(), height), Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetrics(font).elidedText(text, Qt::ElideRight, width()));
            y += height + 2;
        };
        line(locale.dayName(today.dayOfWeek(), QLocale::LongFormat), systemFont(13, QFont::DemiBold),
             SystemColor::red());
        line(QString::number(today.day()), systemFont(50, QFont::Bold), Qt::white);
        line(locale.standaloneMonthName(today.month(), QLocale::LongFormat), systemFont(13), dim());
    }

private:
    static int lineHeight(int pixelSize) { return QFontMetrics(systemFont(pixelSize)).height(); }
};

// Builds a titled column and returns only the layout below the title. Callers may clear that
// layout at will without losing the label. A fixedWidth of 0 means the column stretches; a
// positive one pins the width and takes no share of the spare space.
QVBoxLayout* makeColumn(QBoxLayout* into, const QString& symbol, const QString& title, int fixedWidth) {
    auto* holder = new QWidget;
    if (fixedWidth > 0)
        holder->setFixedWidth(fixedWidth);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(stackSpacing);
    column->addWidget(new SectionLabel(symbol, title), 0, Qt::AlignLeft);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    column->addLayout(content, 1);
    into->addWidget(holder, fixedWidth > 0 ? 0 : 1, Qt::AlignTop);
    return content;
}

QLabel* dimText(const QString& text) {
    auto* label = new QLabel(text);
    // Keeps Qt from guessing at rich text, so markup characters in a translation appear as they
    // are.
    label->setTextFormat(Qt::PlainText);
    label->setFont(systemFont(messageSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, dim());
    label->setPalette(palette);
    label->setWordWrap(true);
    return label;
}

QScrollArea* scrollOf(QWidget* list) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list follows the viewport's width, which is why the horizontal bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    // The scroll area takes ownership of the list here, so deleting the scroll area deletes the
    // rows as well.
    scroll->setWidget(list);
    // The panel is black whatever the desktop's theme: nothing here paints a ground of its own.
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAttribute(Qt::WA_TranslucentBackground);
    list->setAttribute(Qt::WA_TranslucentBackground);
    return scroll;
}

} // namespace

CalendarPane::Column CalendarPane::columnState(CalendarAuthorization status, bool empty,
                                               bool privacyPagesAvailable, bool unavailable) {
    switch (status) {
    case CalendarAuthorization::fullAccess:
        // Existing rows win over the unavailable flag: with rows and a failed fetch the result is
        // still rows, and fill adds the notice above them. The flag decides only between the two
        // messages for an empty list.
        return !empty ? Column::rows : unavailable ? Column::unavailable : Column::empty;
    case CalendarAuthorization::notDetermined:
        return Column::allowButton;
    case CalendarAuthorization::restricted:
        // Restricted and denied access offer the same button where privacy pages exist. Without
        // them the two part ways, here into the missing service and below into the refusal.
        return privacyPagesAvailable ? Column::settingsButton : Column::noService;
    case CalendarAuthorization::denied:
    case CalendarAuthorization::writeOnly:
        return privacyPagesAvailable ? Column::settingsButton : Column::refused;
    }
    // Reached only by a value outside the named enumerators. The switch has no default, so
    // compilers can warn when a new enumerator is not handled.
    return Column::noService;
}

CalendarPane::CalendarPane(CalendarModel& calendar, PrivacySettings& privacy, QWidget* parent)
    : QWidget(parent), m_calendar(calendar), m_privacy(privacy) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(columnSpacing);
    row->addWidget(new DateColumn(this), 0, Qt::AlignTop);
    // Both content layouts must exist before the first rebuild, which fills them through these
    // members.
    m_events = makeColumn(row, QStringLiteral("calendar"), notchText("Events"), 0);
    m_reminders = makeColumn(row, QStringLiteral("checklist"), notchText("Reminders"), remindersWidth);

    // Three signals lead to each column, one for each changing input of columnState. Keeping the
    // columns apart means that a change in the reminders leaves the events list and its scroll
    // position alone.
    connect(&m_calendar, &CalendarModel::statusChanged, this, &CalendarPane::rebuildEvents);
    connect(&m_calendar, &CalendarModel::itemsChanged, this, &CalendarPane::rebuildEvents);
    connect(&m_calendar, &CalendarModel::reminderStatusChanged, this, &CalendarPane::rebuildReminders);
    connect(&m_calendar, &CalendarModel::remindersChanged, this, &CalendarPane::rebuildReminders);
    connect(&m_calendar, &CalendarModel::eventsUnavailableChanged, this, &CalendarPane::rebuildEvents);
    connect(&m_calendar, &CalendarModel::remindersUnavailableChanged, this, &CalendarPane::rebuildReminders);
    // Shows what the model already holds, since the signals only announce later changes.
    rebuildEvents();
    rebuildReminders();
}

void CalendarPane::rebuildEvents() {
    fill(m_events,
         columnState(m_calendar.status(), m_calendar.items().isEmpty(), m_privacy.available(),
                     m_calendar.eventsUnavailable()),
         CalendarEntity::events);
}

void CalendarPane::rebuildReminders() {
    fill(m_reminders,
         columnState(m_calendar.reminderStatus(), m_calendar.reminders().isEmpty(), m_privacy.available(),
                     m_calendar.remindersUnavailable()),
         CalendarEntity::reminders);
}

// Replaces the whole content of one column. Rows are not updated in place, so a rebuild creates a
// new scroll area that starts at its top.
void CalendarPane::fill(QVBoxLayout* column, Column state, CalendarEntity entity) {
    HomeBlockParts::clearLayout(column);
    const bool events = entity == CalendarEntity::events;
    switch (state) {
    case Column::allowButton:
    case Column::settingsButton: {
        const bool allow = state == Column::allowButton;
        auto* button = new QPushButton(allow ? notchText(events ? "Allow Calendar" : "Allow Reminders")
                                             : notchText("Open Settings"));
        button->setFont(systemFont(11));
        button->setCursor(Qt::PointingHandCursor);
        // Guards against a click after the model is gone. The privacy object has no such guard and
        // must outlive the pane.
        QPointer<CalendarModel> model(&m_calendar);
        PrivacySettings* privacy = &m_privacy;
        connect(button, &QPushButton::clicked, this, [model, privacy, events] {
            if (!model)
                return;
            // The status may have moved on since the button was made: act on the current one.
            const CalendarAuthorization now = events ? model->status() : model->reminderStatus();
            // Any status other than notDetermined opens the settings page. A button made as "Allow
            // Calendar" therefore leads there if access was denied in the meantime.
            if (now == CalendarAuthorization::notDetermined) {
                if (events)
                    model->requestAccess();
                else
                    model->requestReminderAccess();
            } else {
                privacy->open(QLatin1String(events ? "Privacy_Calendars" : "Privacy_Reminders"));
            }
        });
        column->addWidget(button, 0, Qt::AlignLeft | Qt::AlignTop);
        break;
    }
    case Column::noService:
        column->addWidget(dimText(notchText("No calendar service found.")), 0, Qt::AlignTop);
        break;
    case Column::refused:
        column->addWidget(dimText(notchText("Access to the calendars was refused.")), 0, Qt::AlignTop);
        break;
    case Column::empty:
        column->addWidget(dimText(notchText(events ? "Nothing else today or tomorrow." : "All done")), 0,
                          Qt::AlignTop);
        break;
    case Column::unavailable:
        column->addWidget(dimText(notchText("Calendar not available right now.")), 0, Qt::AlignTop);
        break;
    case Column::rows: {
        // The rows kept from the last good fetch, said to be so.
        if (events ? m_calendar.eventsUnavailable() : m_calendar.remindersUnavailable())
            column->addWidget(dimText(notchText("Calendar not available right now.")), 0, Qt::AlignTop);
        // The rows get a widget of their own because a scroll area scrolls a single widget, not a
        // layout.
        auto* list = new QWidget;
        auto* stack = new QVBoxLayout(list);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(stackSpacing);
        if (events) {
            for (const CalendarModel::Item& item : m_calendar.items())
                stack->addWidget(new EventRow(item));
        } else {
            for (const CalendarModel::Reminder& reminder : m_calendar.reminders())
                stack->addWidget(new ReminderRow(reminder, m_calendar));
        }
        // The list grows to fill the viewport; this stretch takes the extra height so that a few
        // rows stay together at the top.
        stack->addStretch(1);
        column->addWidget(scrollOf(list), 1);
        // Returns instead of breaking: the scroll area should have the column's spare height, and
        // the stretch after the switch would claim half of it.
        return;
    }
    }
    // Pushes a lone button or message to the top of the column.
    column->addStretch(1);
}
