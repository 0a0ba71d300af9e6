#pragma once

#include "Zorbel/tools/nowplaying/NowPlayingModel.h"

#include <QRectF>
#include <QWidget>
#include <optional>

class PaneMessage;
class PrivacySettings;
class TransportButton;

// The now-playing tool's view: cover, title, artist, progress with times and the three transport
// buttons of the shown track; without a track, the permission message or an invitation to play
// something. Full size in the panel, `compact` on the home dashboard. It only reads the model and
// sends commands; refreshing is the hub's work.
class NowPlayingPane final : public QWidget {
    Q_OBJECT
public:
    NowPlayingPane(NowPlayingModel& model, bool compact, PrivacySettings& privacy, QWidget* parent = nullptr);

    enum class Content { track, locked, empty };

    // Everything the pane shows, decided from the model's state alone.
    struct Display {
        Content content = Content::empty;
        QString title; // on one line: line breaks become spaces
        QString artist;
        std::optional<double> progress; // 0...1, only with a known length
        QString elapsed;                // both empty when the times are hidden
        QString total;
        QString playSymbol;
        QString playLabel;
        QString messageSymbol;
        QString message;
        bool offersSettings = false;
        bool operator==(const Display&) const = default;
    };
    static Display display(const std::optional<NowPlayingModel::Track>& track, bool permissionDenied,
                           bool compact, const QString& hostName, bool privacyPagesAvailable);

    struct Measures {
        int spacing;
        int artworkSide;
        int artworkRadius;
        int titleSize;
        int artistSize;
        bool showsTimes;
        int buttonSpacing;
        int playSize;
        int skipSize;
    };
    static Measures measures(bool compact);

    // Where the parts of the track layout sit in a pane of `size` (empty rectangles for parts not
    // shown).
    struct Layout {
        QRectF artwork;
        QRectF title;
        QRectF artist;
        QRectF bar;
        QRectF times;
        QRectF buttons;
    };
    Layout layout(QSizeF size) const;

    const Display& current() const { return m_display; }
    bool compact() const { return m_compact; }
    TransportButton* button(NowPlayingModel::Command command) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void refresh(bool force);
    void placeButtons();
    void paintArtwork(QPainter& painter, const QRectF& frame) const;

    NowPlayingModel& m_model;
    bool m_compact;
    PrivacySettings& m_privacy;
    Display m_display;
    PaneMessage* m_message = nullptr;
    TransportButton* m_previous;
    TransportButton* m_playPause;
    TransportButton* m_next;
};
