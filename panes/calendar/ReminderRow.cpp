/*
 * Shows an open reminder as a round button followed by its title. The button is a real child
 * widget placed by resizeEvent, while the title is painted, and both sizeHint and paintEvent start
 * the text from the button's width. A click hands the reminder to the model and leaves the row
 * itself unchanged.
 */
#include "panes/calendar/ReminderRow.h"

#include "Zorbel/NotchStrings.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/OutsideText.h"
#include "Zorbel/views/Symbols.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

namespace {
constexpr int textSize = 12;
constexpr int spacing = 8;
} // namespace

ReminderRow::ReminderRow(CalendarModel::Reminder reminder, CalendarModel& calendar, QWidget* parent)
    : QWidget(parent), m_reminder(std::move(reminder)), m_circle(new QToolButton(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_circle->setAutoRaise(true);
    m_circle->setCursor(Qt::PointingHandCursor);
    m_circle->setStyleSheet(
        QStringLiteral("QToolButton { border: none; padding: 0; background: transparent; }"));
    m_circle->setIcon(Symbols::pixmap(QStringLiteral("circle"), textSize + 2, circleColor(m_reminder),
                                      devicePixelRatioF()));
    m_circle->setIconSize(QSize(textSize + 2, textSize + 2));
    // The button is 16 pixels wide around a 14 pixel icon, which leaves one pixel on each side.
    m_circle->setFixedSize(textSize + 4, textSize + 4);
    // The button has an icon and no text, so a screen reader depends on this name for both the
    // action and the reminder.
    m_circle->setAccessibleName(notchText("Complete") + QLatin1Char(' ') + m_reminder.title);
    // The row may be rebuilt as soon as the model changes: take what the click needs first.
    QPointer<CalendarModel> model(&calendar);
    // The lambda owns its copy of the reminder, and the QPointer turns null when the model is
    // destroyed, so a click after that does nothing.
    connect(m_circle, &QToolButton::clicked, this, [model, reminder = m_reminder] {
        if (model)
            model->complete(reminder);
    });
}

QColor ReminderRow::circleColor(const CalendarModel::Reminder& reminder) {
    return reminder.color.value_or(SystemColor::orange());
}

QSize ReminderRow::sizeHint() const {
    const QFontMetrics metrics(systemFont(textSize));
    return {m_circle->width() + spacing + metrics.horizontalAdvance(m_reminder.title),
            std::max(m_circle->height(), metrics.height())};
}

void ReminderRow::resizeEvent(QResizeEvent*) {
    // No layout manages the button, so it has to be centred again at each resize; a row 20 high
    // puts it at y = 2.
    m_circle->move(0, (height() - m_circle->height()) / 2);
}

void ReminderRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont font = systemFont(textSize);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int left = m_circle->width() + spacing;
    const QRect text(left, 0, width() - left, height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     isolated(QFontMetrics(font).elidedText(m_reminder.title, Qt::ElideRight, text.width())));
}
