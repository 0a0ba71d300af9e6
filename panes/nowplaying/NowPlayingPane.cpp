/*
 * Draws the current track, or shows a message when there is none, and sends button presses to the
 * model as commands. Model changes reach refresh, which condenses the state into a Display and
 * goes on only if it differs from the last one. layout derives the rectangles from m_display and
 * the pane's size for both paintEvent and placeButtons, so m_display must be up to date before
 * either runs. The cover is read from the model while painting.
 */
#include "panes/nowplaying/NowPlayingPane.h"

#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/views/HostName.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/OpenPrivacy.h"
#include "Zorbel/views/PaneMessage.h"
#include "Zorbel/views/Symbols.h"
#include "panes/nowplaying/TransportButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr double columnSpacing = 5;
constexpr double barPadding = 3;
constexpr double barHeight = 4;
constexpr double timeSize = 10;
constexpr double buttonsPadding = 2;
constexpr double placeholderSymbolSize = 30;

// Each break character becomes one space, so a carriage return with a line feed gives two. The
// text is taken by value and the caller's string stays as it was.
QString oneLine(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return text;
}

double lineHeight(const QFont& font) {
    // Rounded up to whole pixels, so a row is not lower than its font's height.
    return std::ceil(QFontMetricsF(font).height());
}

// Draws `image` filling `frame` with its aspect kept; the overflow is left to the clip.
void drawFilled(QPainter& painter, const QRectF& frame, const QImage& image) {
    // The smallest size that covers the frame: a 200x100 cover in a 130x130 frame becomes 260x130,
    // with 65 hanging over on the left and on the right.
    const QSizeF size = QSizeF(image.size()).scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(frame.center().x() - size.width() / 2, frame.center().y() - size.height() / 2,
                        size.width(), size.height());
    painter.drawImage(target, image);
}

} // namespace

NowPlayingPane::NowPlayingPane(NowPlayingModel& model, bool compact, PrivacySettings& privacy,
                               QWidget* parent)
    : QWidget(parent), m_model(model), m_compact(compact), m_privacy(privacy) {
    setObjectName(QStringLiteral("pane.nowPlaying"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const Measures sizes = measures(compact);
    m_previous = new TransportButton(QStringLiteral("backward.fill"), sizes.skipSize, this);
    m_playPause = new TransportButton(QStringLiteral("play.fill"), sizes.playSize, this);
    m_next = new TransportButton(QStringLiteral("forward.fill"), sizes.skipSize, this);
    m_previous->setAccessibleName(notchText("Previous"));
    m_next->setAccessibleName(notchText("Next"));
    connect(m_previous, &QAbstractButton::clicked, this,
            [this] { m_model.send(NowPlayingModel::Command::previous); });
    connect(m_playPause, &QAbstractButton::clicked, this,
            [this] { m_model.send(NowPlayingModel::Command::playPause); });
    connect(m_next, &QAbstractButton::clicked, this,
            [this] { m_model.send(NowPlayingModel::Command::next); });
    const auto changed = [this] { refresh(false); };
    connect(&model, &NowPlayingModel::trackChanged, this, changed);
    connect(&model, &NowPlayingModel::permissionDeniedChanged, this, changed);
    // The cover is not part of Display, so refresh would find no difference and skip the repaint.
    connect(&model, &NowPlayingModel::artworkChanged, this, [this] { QWidget::update(); });
    // Forced, so that the first message and the buttons are set up whatever a default Display
    // holds.
    refresh(true);
}

NowPlayingPane::Measures NowPlayingPane::measures(bool compact) {
    // The values go by position in the member order of Measures, so a member added there needs its
    // value at the same place in both rows.
    if (compact)
        return {12, 78, 12, 14, 11, false, 18, 18, 17};
    return {18, 130, 18, 18, 13, true, 28, 24, 17};
}

// Works from its arguments and the translated texts, without touching the pane. A track wins over
// a refused permission, which wins over the invitation to play. Fields that a case does not use
// keep their defaults, so two equal states also compare equal in refresh.
NowPlayingPane::Display NowPlayingPane::display(const std::optional<NowPlayingModel::Track>& track,
                                                bool permissionDenied, bool compact, const QString& hostName,
                                                bool privacyPagesAvailable) {
    Display result;
    if (track) {
        result.content = Content::track;
        result.title = oneLine(track->title);
        result.artist = oneLine(track->artist);
        // Without a positive duration progress stays unset and the times stay empty, which makes
        // layout leave out their rows. The test also guards the division.
        if (track->duration > 0) {
            // A position past the end counts as the end and a negative one as the start: 250 of
            // 200 gives 1.0, and -5 gives 0.0.
            result.progress =
                std::clamp(std::min(track->position, track->duration) / track->duration, 0.0, 1.0);
            if (!compact) {
                result.elapsed = TimerModel::format(track->position);
                result.total = TimerModel::format(track->duration);
            }
        }
        // The symbol and label tell what a press will do, not the present state.
        result.playSymbol = track->playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
        result.playLabel = track->playing ? notchText("Pause") : notchText("Play");
        return result;
    }
    if (permissionDenied) {
        result.content = Content::locked;
        result.messageSymbol = QStringLiteral("lock");
        result.message = notchFormat(
            "The music player refused to answer %@.\nRestart the player, then try again.", hostName);
        result.offersSettings = privacyPagesAvailable;
        return result;
    }
    result.content = Content::empty;
    result.messageSymbol = QStringLiteral("music.note");
    result.message = notchText("Play something in a music player or Spotify\nand it shows up here.");
    return result;
}

void NowPlayingPane::refresh(bool force) {
    Display next = display(m_model.track(), m_model.permissionDenied(), m_compact, hostName(),
                           privacyPagesAvailable(m_privacy));
    if (!force && next == m_display)
        return;
    // The message widget depends on these fields alone, so a moving position or a new title does
    // not recreate it. messageSymbol needs no test of its own, since display ties it to content.
    const bool messageChanged = force || next.content != m_display.content ||
                                next.message != m_display.message ||
                                next.offersSettings != m_display.offersSettings;
    m_display = std::move(next);
    if (messageChanged) {
        delete m_message;
        // resizeEvent tests this pointer, and with a track no new message follows, so it must not
        // keep the deleted address.
        m_message = nullptr;
        if (m_display.content != Content::track) {
            std::optional<PaneMessage::Action> action;
            if (m_display.offersSettings)
                action = PaneMessage::Action{notchText("Open Settings"), [this] {
                                                 openPrivacy(m_privacy, QStringLiteral("Privacy_Automation"));
                                             }};
            m_message = new PaneMessage(m_display.messageSymbol, m_display.message, std::move(action), this);
            // The pane may already have its final size, in which case no resize event would place
            // the new child.
            m_message->setGeometry(rect());
            m_message->show();
        }
    }
    const bool showsTrack = m_display.content == Content::track;
    for (TransportButton* button : {m_previous, m_playPause, m_next})
        button->setVisible(showsTrack);
    // playSymbol is empty without a track, so the hidden button falls back to the play symbol.
    m_playPause->setSymbol(showsTrack ? m_display.playSymbol : QStringLiteral("play.fill"));
    m_playPause->setAccessibleName(m_display.playLabel);
    // The button row moves when the bar or the times come or go, even if the pane's size stays the
    // same.
    placeButtons();
    QWidget::update();
}

TransportButton* NowPlayingPane::button(NowPlayingModel::Command command) const {
    switch (command) {
    case NowPlayingModel::Command::previous:
        return m_previous;
    case NowPlayingModel::Command::playPause:
        return m_playPause;
    case NowPlayingModel::Command::next:
        return m_next;
    }
    // Reached for a command that has no button here.
    return nullptr;
}

NowPlayingPane::Layout NowPlayingPane::layout(QSizeF size) const {
    const Measures sizes = measures(m_compact);
    // Parts that are not shown keep their empty rectangles; paintEvent relies on this for the
    // times.
    Layout result;
    // The panel and the home block already keep the pane off their edges.
    const double left = 0;
    const double columnX = left + sizes.artworkSide + sizes.spacing;
    // The limit keeps a pane narrower than its cover from getting a negative width. In a compact
    // pane 320 wide the column starts at 78 + 12 = 90 and is 230 wide.
    const double columnWidth = std::max(0.0, size.width() - left - columnX);
    const double titleHeight = lineHeight(systemFont(sizes.titleSize, QFont::DemiBold));
    const double artistHeight = lineHeight(systemFont(sizes.artistSize));
    const double timesHeight = lineHeight(systemFont(int(timeSize)));
    // The 16 is twice the slack of 8 that TransportButton keeps around its symbol, so the row is
    // as high as its tallest button: 24 + 16 = 40 at full size. The two values must change
    // together.
    const double buttonsHeight = std::max(sizes.playSize, sizes.skipSize) + 16.0;

    // The rows are walked twice: here to add up their height, so the column can be centred, and
    // below to place each one. A gap or row changed in one walk must be changed in the other, or
    // the column sits off centre.
    double height = titleHeight + columnSpacing + artistHeight;
    if (m_display.progress) {
        height += columnSpacing + barPadding + barHeight;
        if (!m_display.elapsed.isEmpty())
            height += columnSpacing + timesHeight;
    }
    height += columnSpacing + buttonsPadding + buttonsHeight;

    result.artwork =
        QRectF(left, (size.height() - sizes.artworkSide) / 2, sizes.artworkSide, sizes.artworkSide);
    // The column is centred on its own, apart from the cover. If it is higher than the pane, y
    // turns negative and it overhangs equally above and below.
    double y = (size.height() - height) / 2;
    result.title = QRectF(columnX, y, columnWidth, titleHeight);
    y += titleHeight + columnSpacing;
    result.artist = QRectF(columnX, y, columnWidth, artistHeight);
    y += artistHeight;
    if (m_display.progress) {
        y += columnSpacing + barPadding;
        result.bar = QRectF(columnX, y, columnWidth, barHeight);
        y += barHeight;
        if (!m_display.elapsed.isEmpty()) {
            y += columnSpacing;
            result.times = QRectF(columnX, y, columnWidth, timesHeight);
            y += timesHeight;
        }
    }
    y += columnSpacing + buttonsPadding;
    result.buttons = QRectF(columnX, y, columnWidth, buttonsHeight);
    return result;
}

void NowPlayingPane::placeButtons() {
    const Measures sizes = measures(m_compact);
    const QRectF row = layout(size()).buttons;
    const QSize previous = m_previous->sizeHint(), play = m_playPause->sizeHint(), next = m_next->sizeHint();
    // The glyphs, not the buttons' slack, are spaced as the row asks.
    const double slack = (previous.width() - sizes.skipSize) / 2.0;
    // Each of two neighbours adds its slack to the visible distance. At full size a skip button is
    // 33 wide for a symbol of 17, so the slack is 8, the gap is 28 - 16 = 12 and the row is 33 +
    // 40 + 33 + 24 = 130 wide.
    const double gap = sizes.buttonSpacing - 2 * slack;
    const double width = previous.width() + play.width() + next.width() + 2 * gap;
    double x = row.center().x() - width / 2;
    const double midY = row.center().y();
    for (TransportButton* button : {m_previous, m_playPause, m_next}) {
        const QSize hint = button->sizeHint();
        // Only the placed position is rounded; x keeps its fraction, so rounding errors do not add
        // up along the row.
        button->setGeometry(QRect(int(std::round(x)), int(std::round(midY - hint.height() / 2.0)),
                                  hint.width(), hint.height()));
        x += hint.width() + gap;
    }
}

QSize NowPlayingPane::sizeHint() const {
    // The home block fixes the compact pane to this height, so a change here changes the block as
    // well.
    return m_compact ? QSize(320, 110) : QSize(700, 220);
}

void NowPlayingPane::resizeEvent(QResizeEvent*) {
    // No Qt layout manages the children, so the message and the buttons are moved by hand.
    if (m_message)
        m_message->setGeometry(rect());
    placeButtons();
}

void NowPlayingPane::paintArtwork(QPainter& painter, const QRectF& frame) const {
    const Measures sizes = measures(m_compact);
    QPainterPath clip;
    clip.addRoundedRect(frame, sizes.artworkRadius, sizes.artworkRadius);
    // The rounded clip must end with the cover, or the text and the bar drawn afterwards would be
    // cut away.
    painter.save();
    painter.setClipPath(clip);
    const std::optional<QImage>& artwork = m_model.artwork();
    // A null image counts as no cover and gets the placeholder.
    if (artwork && !artwork->isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        drawFilled(painter, frame, *artwork);
    } else {
        painter.fillRect(frame, faint());
        Symbols::draw(painter, frame, QStringLiteral("music.note"), placeholderSymbolSize, whiteAt(0.5));
    }
    painter.restore();
}

void NowPlayingPane::paintEvent(QPaintEvent*) {
    // Without a track the message widget fills the pane and nothing is painted beneath it.
    if (m_display.content != Content::track)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const Measures sizes = measures(m_compact);
    const Layout parts = layout(size());
    paintArtwork(painter, parts.artwork);

    const QFont titleFont = systemFont(sizes.titleSize, QFont::DemiBold);
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    // Shortened with the metrics of the font that draws it, so the measured width matches the
    // drawn one.
    painter.drawText(
        parts.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(titleFont).elidedText(m_display.title, Qt::ElideRight, parts.title.width()));
    const QFont artistFont = systemFont(sizes.artistSize);
    painter.setFont(artistFont);
    painter.setPen(dim());
    painter.drawText(
        parts.artist, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(artistFont).elidedText(m_display.artist, Qt::ElideRight, parts.artist.width()));

    if (m_display.progress) {
        QPainterPath track;
        track.addRoundedRect(parts.bar, barHeight / 2, barHeight / 2);
        painter.fillPath(track, whiteAt(0.2));
        QRectF filled = parts.bar;
        // Progress lies in 0...1, so the fill stays within the track: 0.25 of a bar 230 wide fills
        // 57.5.
        filled.setWidth(parts.bar.width() * *m_display.progress);
        if (filled.width() > 0) {
            QPainterPath fill;
            fill.addRoundedRect(filled, barHeight / 2, barHeight / 2);
            painter.fillPath(fill, Qt::white);
        }
    }
    // Empty for a compact pane or an unknown length. Both times share this rectangle, the elapsed
    // one at its left and the total at its right.
    if (!parts.times.isEmpty()) {
        painter.setFont(systemFont(int(timeSize)));
        painter.setPen(whiteAt(0.5));
        drawMonospacedDigits(painter, parts.times, Qt::AlignLeft | Qt::AlignVCenter, m_display.elapsed);
        drawMonospacedDigits(painter, parts.times, Qt::AlignRight | Qt::AlignVCenter, m_display.total);
    }
}
