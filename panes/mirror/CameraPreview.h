#pragma once

#include <QRectF>
#include <QSize>
#include <QWidget>

class MirrorModel;

// The camera's newest picture, filling the view without distortion (cropped to its aspect ratio)
// and mirrored like a looking glass, inside a rounded frame.
class CameraPreview final : public QWidget {
    Q_OBJECT
public:
    explicit CameraPreview(MirrorModel& mirror, QWidget* parent = nullptr);

    // The part of an image of `image` pixels that fills `frame` keeping the aspect ratio, centred.
    static QRectF aspectFillSource(QSize image, QSizeF frame);

    static constexpr QSize frameSize{400, 225};
    static constexpr double radius = 20;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    MirrorModel& m_mirror;
};
