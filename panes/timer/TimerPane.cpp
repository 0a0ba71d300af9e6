/*
 * Shows a countdown ring beside preset, start, reset and step buttons. The buttons only call the
 * timer model; its signals and the services' clock tick lead to refresh(), which computes a new
 * Look and applies it to the controls. The ring has no state of its own: it reads the pane's
 * m_look by reference, so refresh() has to store the new Look before it asks the ring to repaint.
 * look() takes the remaining time as an argument and does not read the clock.
 */
#include "panes/timer/TimerPane.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/views/ControlButton.h"
#include "Zorbel/views/NotchStyle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The ring and the time inside it, drawn from the pane's look.
class TimerRing final : public QWidget {
public:
    TimerRing(const TimerPane::Look& look, QWidget* parent) : QWidget(parent), m_look(look) {
        setFixedSize(TimerPane::ringSize, TimerPane::ringSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        // The pen straddles its path, so half its width is taken off each side to keep the stroke
        // inside the widget.
        const double inset = TimerPane::ringWidth / 2.0;
        const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        painter.setPen(QPen(whiteAt(0.12), TimerPane::ringWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawEllipse(circle);
        // look() leaves the fraction at 0 for an idle timer, which then shows just the pale track.
        if (m_look.fraction > 0) {
            painter.setPen(QPen(m_look.finished ? SystemColor::green() : SystemColor::orange(),
                                TimerPane::ringWidth, Qt::SolidLine, Qt::RoundCap));
            // From the top, clockwise: Qt counts anticlockwise from three o'clock in 1/16 degrees.
            painter.drawArc(circle, 90 * 16, -int(std::lround(m_look.fraction * 360 * 16)));
        }
        painter.setFont(systemFont(TimerPane::timeSize, QFont::DemiBold));
        painter.setPen(Qt::white);
        // Drawn with digits of equal width so that the centred time does not shift sideways as it
        // counts.
        drawMonospacedDigits(painter, QRectF(rect()), Qt::AlignCenter, m_look.timeText);
    }

private:
    // Refers to the pane's m_look, so that has to be assigned in place; a ring given a temporary
    // Look would be left dangling.
    const TimerPane::Look& m_look;
};

} // namespace

TimerPane::Look TimerPane::look(const TimerModel& timer, double remaining) {
    Look look;
    // Running means an end date is set, paused means a remainder is kept, and idle means neither.
    // A finished timer can be idle too.
    const bool idle = !timer.endDate() && !timer.pausedRemaining();
    look.finished = timer.finished();
    if (!idle) {
        // With 375 of 1500 seconds left this gives 0.25. The lower bound of one second avoids a
        // division by zero.
        const double fraction = remaining / std::max(timer.duration(), 1.0);
        // NaN is caught first because std::clamp would pass it through to the arc's angle.
        look.fraction = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    }
    look.timeText = timer.finished() ? notchText("Done") : TimerModel::format(remaining);
    // Only an end date makes the button pause; a paused, idle or finished timer without one gets
    // the prominent start look.
    if (timer.endDate()) {
        look.primaryTitle = notchText("Pause");
        look.primarySymbol = QStringLiteral("pause.fill");
    } else {
        look.primaryTitle = timer.pausedRemaining() ? notchText("Resume") : notchText("Start");
        look.primarySymbol = QStringLiteral("play.fill");
        look.primaryProminent = true;
    }
    // Reset is offered while running, paused or finished, and greyed out only when idle with
    // nothing finished.
    look.resetEnabled = !(idle && !timer.finished());
    look.stepperShown = idle;
    return look;
}

TimerPane::TimerPane(TimerModel& timer, NotchServices& services, QWidget* parent)
    : QWidget(parent), m_timer(timer) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addStretch(1);
    // m_look still has its default values here; refresh() at the end of the constructor fills it
    // in.
    m_ring = new TimerRing(m_look, this);
    row->addWidget(m_ring, 0, Qt::AlignVCenter);

    auto* controls = new QVBoxLayout;
    controls->setSpacing(12);
    controls->addStretch(1);
    auto* presets = new QHBoxLayout;
    presets->setSpacing(8);
    // Each button's closure captures its own preset in seconds; the title shows whole minutes, so
    // 1500 reads as 25.
    for (double preset : TimerModel::presets()) {
        auto* button = new ControlButton(notchFormat("%d min", qint64(preset / 60)), QString(), this);
        connect(button, &QAbstractButton::clicked, this, [this, preset] { m_timer.start(preset); });
        presets->addWidget(button);
        m_presets.append(button);
    }
    presets->addStretch(1);
    controls->addLayout(presets);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_primary = new ControlButton(QString(), QString(), this);
    connect(m_primary, &QAbstractButton::clicked, this, [this] {
        // The same test by which look() picks the title, made again at the click, so it goes by
        // the timer's present state. start() without a length serves both Start and Resume.
        if (m_timer.endDate())
            m_timer.pause();
        else
            m_timer.start();
    });
    m_reset = new ControlButton(notchText("Reset"), QStringLiteral("arrow.counterclockwise"), this);
    connect(m_reset, &QAbstractButton::clicked, this, [this] { m_timer.reset(); });
    m_decrement = new ControlButton(QString(), QStringLiteral("minus"), this);
    m_decrement->setFixedContentWidth(ControlButton::height);
    connect(m_decrement, &QAbstractButton::clicked, this, [this] { m_timer.adjust(-1); });
    m_increment = new ControlButton(QString(), QStringLiteral("plus"), this);
    m_increment->setFixedContentWidth(ControlButton::height);
    connect(m_increment, &QAbstractButton::clicked, this, [this] { m_timer.adjust(1); });
    buttons->addWidget(m_primary);
    buttons->addWidget(m_reset);
    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(1);
    stepper->addWidget(m_decrement);
    stepper->addWidget(m_increment);
    buttons->addLayout(stepper);
    buttons->addStretch(1);
    controls->addLayout(buttons);

    auto* hint = new QLabel(notchText("The time stays visible beside the closed notch."), this);
    hint->setFont(systemFont(11));
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, whiteAt(0.5));
    hint->setPalette(palette);
    controls->addWidget(hint);
    controls->addStretch(1);
    row->addLayout(controls);
    row->addStretch(1);

    const auto changed = [this] { refresh(); };
    connect(&m_timer, &TimerModel::durationChanged, this, changed);
    connect(&m_timer, &TimerModel::endDateChanged, this, changed);
    connect(&m_timer, &TimerModel::pausedRemainingChanged, this, changed);
    connect(&m_timer, &TimerModel::finishedChanged, this, changed);
    // No timer property changes while the seconds pass, so this tick is what keeps ring and time
    // moving.
    connect(&services, &NotchServices::nowChanged, this, changed);
    refresh();
}

// Takes the time left at this moment, so a refresh set off by a timer signal does not show the
// value of the last tick.
void TimerPane::refresh() {
    m_look = look(m_timer, m_timer.remainingNow());
    m_primary->setTitle(m_look.primaryTitle);
    m_primary->setSymbol(m_look.primarySymbol);
    m_primary->setStyle(m_look.primaryProminent ? ControlButton::Style::prominent
                                                : ControlButton::Style::plain,
                        SystemColor::orange());
    m_reset->setEnabled(m_look.resetEnabled);
    // The step buttons go away while a countdown is running or paused, so their adjustments are
    // offered only when idle.
    m_decrement->setVisible(m_look.stepperShown);
    m_increment->setVisible(m_look.stepperShown);
    // The ring is not told of the new Look in any other way, so without this it would keep showing
    // the old time.
    m_ring->update();
}
