#pragma once

#include "Zorbel/NotchServices.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

class Equalizer;

// The two wings beside a closed notch: a screenshot just taken, else a running or paused countdown,
// else the music that plays. Whether the wings show at all is the hub's call.
class ClosedActivity final : public QWidget {
    Q_OBJECT
public:
    ClosedActivity(NotchServices& services, double notchWidth, QWidget* parent = nullptr);

    using Kind = ActivityKind;

    struct Content {
        Kind kind = Kind::music;
        std::optional<QImage> image; // the screenshot's thumbnail or the track's artwork
        QString timerText;
        bool playing = false;
        bool operator==(const Content&) const = default;
    };
    // What the wings show now, read from the hub's models and its clock.
    static Content contentOf(const NotchServices& services);

    Content content() const { return m_content; }
    double notchWidth() const { return m_notchWidth; }
    void setNotchWidth(double width);
    QRectF leftWing() const;
    QRectF rightWing() const;
    Equalizer* equalizer() const { return m_equalizer; }

    // The wings of `content` in the two rectangles; the equalizer is a child widget of its own.
    static void paintWings(QPainter& painter, const QRectF& left, const QRectF& right,
                           const Content& content);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void refresh();

    NotchServices& m_services;
    double m_notchWidth;
    Content m_content;
    Equalizer* m_equalizer;
};
