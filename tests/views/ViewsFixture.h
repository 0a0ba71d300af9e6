#pragma once

#include "Zorbel/NotchBranding.h"
#include "Zorbel/NotchPlatform.h"
#include "Zorbel/NotchScreenModel.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/views/NotchStyle.h"
#include "tests/PlatformDoubles.h"

#include <QDir>
#include <QImage>
#include <QStringList>
#include <QWidget>

namespace views_test {

inline NotchGeometry drawnGeometry() {
    return NotchGeometry(NotchRect{0, 0, 1920, 1080}, NotchGeometry::drawnNotchSize, false);
}

inline NotchGeometry hardwareGeometry() {
    return NotchGeometry(NotchRect{0, 0, 1512, 982}, NotchSize{185, 32}, true);
}

// A hub over platform doubles and one display's screen model, without a controller: the views are
// driven by setting the model's fields as the controller would.
class ViewsFixture : public PlatformDoubles {
public:
    explicit ViewsFixture(NotchBranding branding = NotchBranding("Plinvar",
                                                                 QString("More tools at example.com"),
                                                                 QUrl("https://example.com/?ref=plinvar")),
                          NotchGeometry geometry = drawnGeometry())
        : services(settings, std::move(branding), platform), model(geometry) {
        QObject::connect(&services, &NotchServices::traced, &services,
                         [this](const char* call) { calls.append(QString::fromLatin1(call)); });
    }

    NotchPlatform platform = platformWith({});
    NotchServices services;
    NotchScreenModel model;
    QStringList calls;
};

// Renders a widget and its children onto transparent pixels.
inline QImage render(QWidget& widget, const QColor& ground = Qt::transparent) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// As the open panel shows a pane: the notch's palette on black.
inline QImage renderInPanel(QWidget& pane) {
    pane.setPalette(notchPalette());
    return render(pane, Qt::black);
}

// Keeps a copy for a person to look at when PLINVAR_VIEW_SHOTS names a folder.
inline void keep(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("PLINVAR_VIEW_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name + ".png"));
}

// Pixels in `rect` brighter than `threshold`.
inline int litPixels(const QImage& image, const QRect& rect, int threshold = 60) {
    int lit = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            lit += qGray(image.pixel(x, y)) > threshold && qAlpha(image.pixel(x, y)) > 128;
    return lit;
}

inline bool opaqueBlack(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return qAlpha(p) == 255 && qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0;
}

} // namespace views_test
