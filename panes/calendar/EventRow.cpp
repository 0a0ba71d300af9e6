/*
 * Paints one calendar event as a coloured bar beside two lines of text, the title over the start
 * time. sizeHint and paintEvent use the same fonts, gaps and timeLine text, so a change to one
 * must be made in the other or the measured size no longer fits what is drawn. Both read the clock
 * when they run, which lets the day word follow the current date at each repaint.
 */
#include "panes/calendar/EventRow.h"

#include "Zorbel/LocaleFormat.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/OutsideText.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int spacing = 8;
constexpr int titleSize = 12;
constexpr int timeSize = 10;
constexpr int lineGap = 1;
} // namespace

EventRow::EventRow(CalendarModel::Item item, QWidget* parent) : QWidget(parent), m_item(std::move(item)) {
    setAccessibleName(m_item.title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString EventRow::timeLine(const CalendarModel::Item& item, const QDateTime& now, const QLocale& locale) {
    if (item.allDay)
        return notchText("All day");
    // Both times are turned into local time before their dates are compared. In a zone two hours
    // ahead of UTC, a start at 22:30 UTC on the 4th is 00:30 on the 5th and has to count as the
    // 5th.
    const QDateTime start = item.start.toLocalTime();
    const QDate today = now.toLocalTime().date();
    // Hours and minutes only: Qt's short format has seconds under some locales (C among them).
    const QString time = LocaleFormat::skeletonDate(start, QStringLiteral("jmm"), locale);
    if (start.date() == today)
        return notchText("Today") + QLatin1Char(' ') + time;
    if (start.date() == today.addDays(1))
        return notchText("Tomorrow") + QLatin1Char(' ') + time;
    return LocaleFormat::skeletonDate(start, QStringLiteral("yMMMdjmm"), locale);
}

QColor EventRow::barColor(const CalendarModel::Item& item) {
    return item.color.value_or(SystemColor::accent());
}

QSize EventRow::sizeHint() const {
    const QFontMetrics title(systemFont(titleSize, QFont::Medium));
    const QFontMetrics time(systemFont(timeSize));
    const int text = std::max(title.horizontalAdvance(m_item.title),
                              time.horizontalAdvance(timeLine(m_item, QDateTime::currentDateTime())));
    // The taller of bar and text decides the height: line heights of 15 and 12 give 15 + 1 + 12 =
    // 28, which beats the bar's 26.
    return {barWidth + spacing + text, std::max(barHeight, title.height() + lineGap + time.height())};
}

QSize EventRow::minimumSizeHint() const {
    // The row may shrink to 3 + 8 + 40 = 51 pixels because paintEvent elides both lines; the
    // height does not give way.
    return {barWidth + spacing + 40, sizeHint().height()};
}

void EventRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double top = (height() - barHeight) / 2.0;
    QPainterPath bar;
    bar.addRoundedRect(QRectF(0, top, barWidth, barHeight), 2, 2);
    painter.fillPath(bar, barColor(m_item));

    const QFont titleFont = systemFont(titleSize, QFont::Medium);
    const QFont timeFont = systemFont(timeSize);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics timeMetrics(timeFont);
    const int left = barWidth + spacing;
    const int textWidth = width() - left;
    const int block = titleMetrics.height() + lineGap + timeMetrics.height();
    const int y = (height() - block) / 2;
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    // The title is elided before isolated sees it, so the cut falls in the title and not in what
    // isolated returns.
    painter.drawText(QRect(left, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     isolated(titleMetrics.elidedText(m_item.title, Qt::ElideRight, textWidth)));
    painter.setFont(timeFont);
    painter.setPen(dim());
    painter.drawText(
        QRect(left, y + titleMetrics.height() + lineGap, textWidth, timeMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        timeMetrics.elidedText(timeLine(m_item, QDateTime::currentDateTime()), Qt::ElideRight, textWidth));
}
