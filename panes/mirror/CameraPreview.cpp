/*
 * Paints the model's current frame into a view of fixed size and asks for a repaint each time the
 * model reports a new frame. aspectFillSource picks the crop that paintEvent stretches over the
 * whole view; without a frame only the outline is drawn.
 */
#include "panes/mirror/CameraPreview.h"

#include "Zorbel/tools/mirror/MirrorModel.h"
#include "Zorbel/views/NotchStyle.h"

#include <QPainter>
#include <QPainterPath>

CameraPreview::CameraPreview(MirrorModel& mirror, QWidget* parent) : QWidget(parent), m_mirror(mirror) {
    setFixedSize(frameSize);
    connect(&m_mirror, &MirrorModel::frameChanged, this, [this] { update(); });
}

QRectF CameraPreview::aspectFillSource(QSize image, QSizeF frame) {
    // An empty size would make the divisions below divide by zero.
    if (image.isEmpty() || frame.isEmpty())
        return {};
    // The larger ratio covers both sides. A 640x480 image in 400x225 gives max(0.625, 0.469), so
    // 640x360 of it is used, starting at y 60.
    const double scale = std::max(frame.width() / image.width(), frame.height() / image.height());
    const QSizeF shown(frame.width() / scale, frame.height() / scale);
    return QRectF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2, shown.width(),
                  shown.height());
}

void CameraPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF box(rect());
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    const QImage& frame = m_mirror.frame();
    if (!frame.isNull()) {
        painter.save();
        painter.setClipPath(shape);
        // Mirrored about the vertical axis.
        painter.translate(box.width(), 0);
        painter.scale(-1, 1);
        painter.drawImage(box, frame, aspectFillSource(frame.size(), box.size()));
        painter.restore();
    }
    painter.setPen(QPen(whiteAt(0.12), 1));
    painter.setBrush(Qt::NoBrush);
    QPainterPath outline;
    // Inset by half the pen's width, so the line lies wholly inside the widget instead of being
    // cut at its edge.
    outline.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.drawPath(outline);
}
