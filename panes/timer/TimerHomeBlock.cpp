/*
 * Puts two alternatives into one home block, a button showing the time left and a button that
 * starts a focus, and lets the timer's state choose between them. One closure does all updating:
 * it runs once at the end of build() and then on the timer's signals and the services' clock tick.
 */
#include "panes/timer/TimerHomeBlock.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/views/ControlButton.h"
#include "Zorbel/views/NotchStyle.h"

#include <QBoxLayout>

namespace TimerHomeBlock {

using namespace HomeBlockParts;

void build(const Frame& frame) {
    QWidget* block = frame.block();
    QVBoxLayout* stack = frame.stack(0);
    auto* running = new PlainButton(block);
    running->setObjectName(QStringLiteral("open"));
    auto* time = new TextLine(systemFont(15, QFont::DemiBold), SystemColor::orange(), 1, running);
    time->setObjectName(QStringLiteral("time"));
    time->setSymbol(QStringLiteral("timer"));
    time->setMonospacedDigits(true);
    running->stack()->addWidget(time);
    QObject::connect(running, &QAbstractButton::clicked, block, frame.open());
    // The title is fixed text, apart from the length in focusSeconds (1500 / 60 = 25), so the two
    // have to be changed together.
    auto* focus = new ControlButton(notchText("Focus 25 min"), QStringLiteral("timer"), block);
    focus->setObjectName(QStringLiteral("focus"));
    stack->addWidget(running, 0, Qt::AlignLeft);
    stack->addWidget(focus, 0, Qt::AlignLeft);
    TimerModel& timer = frame.services().timer();
    QObject::connect(focus, &QAbstractButton::clicked, block, [&timer] { timer.start(focusSeconds); });
    // Captures the widget pointers by value because the closure lives on in the connections after
    // build() returns.
    auto sync = [&timer, running, focus, time] {
        const bool active = timer.isActive();
        running->setVisible(active);
        focus->setVisible(!active);
        // The time left at this moment: right after a start the hub's last tick lies up to a second
        // behind and would show a second too many.
        if (active)
            time->setText(TimerModel::format(timer.remainingNow()));
    };
    QObject::connect(&timer, &TimerModel::endDateChanged, block, sync);
    QObject::connect(&timer, &TimerModel::pausedRemainingChanged, block, sync);
    // While the timer runs its end date stays the same, so the clock tick is what moves the shown
    // time.
    QObject::connect(&frame.services(), &NotchServices::nowChanged, block, sync);
    // Sets the first state; until a signal came, both buttons would otherwise be in view.
    sync();
}

} // namespace TimerHomeBlock
