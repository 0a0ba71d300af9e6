#pragma once

#include "Zorbel/NotchBranding.h"
#include "Zorbel/NotchPlatform.h"
#include "Zorbel/NotchScreenModel.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/PanelStyle.h"
#include "tests/PlatformDoubles.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QWidget>
#include <algorithm>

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

// As the open panel shows a pane: the notch's palette and style on black.
inline QImage renderInPanel(QWidget& pane) {
    pane.setPalette(notchPalette());
    applyPanelStyle(pane);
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

// Pixels of the desktop's light-grey controls (scroll bars, buttons, fields) in `image`, outside
// `exclude` (texts and pictures, whose anti-aliased edges are grey too).
inline int lightGreyPixels(const QImage& image, const QList<QRect>& exclude = {}) {
    int grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int spread =
                std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
            if (qAlpha(p) < 200 || spread > 16 || qGray(p) < 130 || qGray(p) > 245)
                continue;
            if (std::none_of(exclude.begin(), exclude.end(),
                             [&](const QRect& r) { return r.contains(x, y); }))
                ++grey;
        }
    return grey;
}

// Where the labels inside `root` sit, in its coordinates.
inline QList<QRect> labelRects(QWidget& root) {
    QList<QRect> rects;
    for (QLabel* label : root.findChildren<QLabel*>())
        if (label->isVisibleTo(&root))
            rects.append(QRect(label->mapTo(&root, QPoint(0, 0)), label->size()));
    return rects;
}

// Opens `target`'s context menu as a right-click does and returns the menu shown.
inline QMenu* openContextMenu(QWidget& target) {
    const QPoint at = target.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target.mapToGlobal(at));
    QCoreApplication::sendEvent(&target, &event);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(window); menu && menu->isVisible())
            return menu;
    return nullptr;
}

// The smallest difference in grey, 0...255, between an item's text and its background over the
// menu's items, enabled ones only; the menu as an X server without a compositor shows it, on black.
inline int weakestMenuContrast(QMenu& menu) {
    QImage shot(menu.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::black);
    menu.render(&shot, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    keep(shot, QStringLiteral("menu-") + menu.parentWidget()->metaObject()->className());
    int weakest = 255;
    for (QAction* action : menu.actions()) {
        if (!action->isEnabled() || action->isSeparator())
            continue;
        const QRect item = menu.actionGeometry(action).intersected(shot.rect());
        const int ground = qGray(shot.pixel(item.left() + 2, item.center().y()));
        int strongest = 0;
        for (int y = item.top(); y <= item.bottom(); ++y)
            for (int x = item.left(); x <= item.right(); ++x)
                strongest = std::max(strongest, std::abs(qGray(shot.pixel(x, y)) - ground));
        weakest = std::min(weakest, strongest);
    }
    return weakest;
}

inline bool opaqueBlack(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return qAlpha(p) == 255 && qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0;
}

} // namespace views_test
