/*
 * Shows one activity at a time in two wings: a screenshot, a countdown or music. Signals from the
 * models and the clock all lead to refresh, which has contentOf build a complete Content, sets the
 * equalizer from it and repaints only when it differs from the one held. paintEvent then draws
 * from m_content alone, without asking the models again. The equalizer is a child widget that sits
 * in the right wing and is shown for music only.
 */
#include "Zorbel/views/ClosedActivity.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/tools/captures/CapturesModel.h"
#include "Zorbel/tools/nowplaying/NowPlayingModel.h"
#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/views/Equalizer.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Scales `image` to cover `frame` entirely, centred, and clips it to rounded corners.
void drawAspectFill(QPainter& painter, const QImage& image, const QRectF& frame, double radius) {
    // A null image has no width or height, and the scale below would divide by zero.
    if (image.isNull() || frame.isEmpty())
        return;
    const QSizeF source = image.size();
    // The larger ratio covers the frame; the smaller would leave bars. A 100 x 50 image in a 20 x
    // 20 frame has ratios 0.2 and 0.4, is drawn at 40 x 20 and loses 10 on the left and right to
    // the clip.
    const double scale = std::max(frame.width() / source.width(), frame.height() / source.height());
    const QSizeF drawn = source * scale;
    const QRectF target(frame.center().x() - drawn.width() / 2, frame.center().y() - drawn.height() / 2,
                        drawn.width(), drawn.height());
    // Keeps the clip from cutting whatever is drawn after the image.
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(frame, radius, radius);
    painter.setClipPath(clip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, image);
    painter.restore();
}

QRectF centred(const QRectF& wing, QSizeF size) {
    return QRectF(wing.center().x() - size.width() / 2, wing.center().y() - size.height() / 2, size.width(),
                  size.height());
}

} // namespace

// The order of the tests is the priority. A fresh screenshot with announcements off is passed
// over, so a countdown or the music shows instead. Music is also what remains when nothing is
// going on.
ClosedActivity::Kind ClosedActivity::choose(bool freshScreenshot, bool announceScreenshots,
                                            bool countdownActive) {
    if (freshScreenshot && announceScreenshots)
        return Kind::screenshot;
    if (countdownActive)
        return Kind::timer;
    return Kind::music;
}

ClosedActivity::Content ClosedActivity::contentOf(const NotchServices& services) {
    const CapturesModel& captures = services.captures();
    const TimerModel& timer = services.timer();
    const NowPlayingModel& nowPlaying = services.nowPlaying();
    Content content;
    // A paused countdown has no need of an end date to count as active: either value is enough.
    content.kind = choose(captures.fresh().has_value(), services.settings().announceScreenshots(),
                          timer.endDate().has_value() || timer.pausedRemaining().has_value());
    switch (content.kind) {
    case Kind::screenshot: {
        // This kind is chosen only when fresh() holds a value, so it is read without another test.
        const QUrl& url = captures.fresh()->url;
        // Thumbnails are looked up by path rather than by URL. When none is found the image stays
        // empty and paintWings draws a symbol; thumbnailsChanged brings another refresh.
        const auto thumbnail =
            captures.thumbnails().constFind(url.isLocalFile() ? url.toLocalFile() : url.path());
        if (thumbnail != captures.thumbnails().constEnd() && !thumbnail->isNull())
            content.image = *thumbnail;
        break;
    }
    case Kind::timer:
        // The text is stored as it will be drawn, so a clock tick that leaves it the same compares
        // equal in refresh and costs no repaint.
        content.timerText = TimerModel::format(timer.remainingNow());
        break;
    case Kind::music:
        if (nowPlaying.artwork() && !nowPlaying.artwork()->isNull())
            content.image = *nowPlaying.artwork();
        content.playing = nowPlaying.track().has_value() && nowPlaying.track()->playing;
        break;
    }
    return content;
}

ClosedActivity::ClosedActivity(NotchServices& services, double notchWidth, QWidget* parent)
    : QWidget(parent), services(services), m_notchWidth(notchWidth), m_equalizer(new Equalizer(this)) {
    setObjectName(QStringLiteral("closedActivity"));
    // Clicks and hovering go to whatever lies beneath the wings.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const auto changed = [this] { refresh(); };
    connect(&services, &NotchServices::nowChanged, this, changed);
    connect(&services.settings(), &NotchSettings::announceScreenshotsChanged, this, changed);
    connect(&services.captures(), &CapturesModel::freshChanged, this, changed);
    connect(&services.captures(), &CapturesModel::thumbnailsChanged, this, changed);
    connect(&services.timer(), &TimerModel::endDateChanged, this, changed);
    connect(&services.timer(), &TimerModel::pausedRemainingChanged, this, changed);
    connect(&services.timer(), &TimerModel::durationChanged, this, changed);
    connect(&services.nowPlaying(), &NowPlayingModel::trackChanged, this, changed);
    connect(&services.nowPlaying(), &NowPlayingModel::artworkChanged, this, changed);
    // The signals tell of later changes only, so the first content is read here.
    refresh();
}

void ClosedActivity::setNotchWidth(double width) {
    if (width == m_notchWidth)
        return;
    m_notchWidth = width;
    update();
}

QRectF ClosedActivity::leftWing() const {
    return QRectF(0, 0, wingWidth, height());
}

// Measured from the right edge, so it moves with the widget's width, while the left wing stays at
// 0.
QRectF ClosedActivity::rightWing() const {
    return QRectF(width() - wingWidth, 0, wingWidth, height());
}

void ClosedActivity::refresh() {
    Content next = contentOf(services);
    // The equalizer is set before the comparison. The first content can equal the default
    // m_content, music that is not playing, and returning early would leave the equalizer without
    // its state.
    m_equalizer->setVisible(next.kind == Kind::music);
    m_equalizer->setPlaying(next.kind == Kind::music && next.playing);
    if (next == m_content)
        return;
    m_content = std::move(next);
    update();
}

void ClosedActivity::resizeEvent(QResizeEvent*) {
    const QRectF wing = rightWing();
    // No layout places the equalizer, so it is centred by hand at each resize. move() takes whole
    // pixels, hence the rounding.
    m_equalizer->move(int(std::round(wing.center().x() - m_equalizer->width() / 2.0)),
                      int(std::round(wing.center().y() - m_equalizer->height() / 2.0)));
}

void ClosedActivity::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintWings(painter, leftWing(), rightWing(), m_content);
}

// Draws from its arguments alone, so it can paint any Content into any two rectangles. The
// painter's font, pen and hints are put back at the end.
void ClosedActivity::paintWings(QPainter& painter, const QRectF& left, const QRectF& right,
                                const Content& content) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    switch (content.kind) {
    case Kind::screenshot: {
        const QRectF frame = centred(left, {34, 22});
        if (content.image)
            drawAspectFill(painter, *content.image, frame, 4);
        else
            Symbols::draw(painter, frame, QStringLiteral("camera.viewfinder"), 12, Qt::white);
        Symbols::draw(painter, right, QStringLiteral("checkmark.circle.fill"), 14, SystemColor::green());
        break;
    }
    case Kind::timer:
        Symbols::draw(painter, left, QStringLiteral("timer"), 13, SystemColor::orange());
        painter.setFont(systemFont(13, QFont::DemiBold));
        painter.setPen(SystemColor::orange());
        drawMonospacedDigits(painter, right, Qt::AlignCenter, content.timerText);
        break;
    // Only the left wing is painted for music; the right one is left to the equalizer. Without
    // artwork a note stands in the same 20 x 20 frame.
    case Kind::music: {
        const QRectF frame = centred(left, {20, 20});
        if (content.image)
            drawAspectFill(painter, *content.image, frame, 5);
        else
            Symbols::draw(painter, frame, QStringLiteral("music.note"), 12, whiteAt(0.8));
        break;
    }
    }
    painter.restore();
}
