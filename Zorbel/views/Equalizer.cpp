/*
 * Draws a row of bars whose heights depend on nothing but the clock and the playing flag, so no
 * animation state is kept between frames. setPlaying starts or stops the timer, a timeout asks for
 * a repaint, and paintEvent reads the time and works the heights out afresh.
 */
#include "Zorbel/views/Equalizer.h"

#include "Zorbel/views/NotchStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

Equalizer::Equalizer(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(frameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void Equalizer::setPlaying(bool playing) {
    if (playing == m_playing)
        return;
    m_playing = playing;
    if (playing)
        m_timer.start();
    else
        m_timer.stop();
    // The stopped timer asks for no more frames, so this repaint is what lays the bars flat after
    // a pause.
    update();
}

double Equalizer::barHeight(int index, double t, bool playing) {
    if (!playing)
        return 4;
    const double i = index;
    // Speed and phase depend on the index, so the bars move out of step: bar 0 follows sin(3.1t),
    // bar 3 sin(8.2t + 3). The result stays within 5 to 14, inside the 16-pixel frame.
    return std::abs(std::sin((i * 1.7 + 3.1) * t + i)) * 9 + 5;
}

double Equalizer::referenceSeconds(const QDateTime& time) {
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return double(reference.msecsTo(time)) / 1000.0;
}

void Equalizer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double t = referenceSeconds(QDateTime::currentDateTimeUtc());
    const double total = bars * barWidth + (bars - 1) * barSpacing;
    // Four bars and three gaps take 19.5, so in a width of 20 the row starts at 0.25.
    double x = (width() - total) / 2;
    const QColor green = SystemColor::green();
    for (int i = 0; i < bars; ++i) {
        const double h = barHeight(i, t, m_playing);
        const QRectF bar(x, (height() - h) / 2, barWidth, h);
        // A colour's standard gradient: a touch lighter at the top.
        QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
        gradient.setColorAt(0, green.lighter(118));
        gradient.setColorAt(1, green);
        QPainterPath capsule;
        capsule.addRoundedRect(bar, barWidth / 2, barWidth / 2);
        painter.fillPath(capsule, gradient);
        x += barWidth + barSpacing;
    }
}
