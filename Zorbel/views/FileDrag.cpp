/*
 * Packs a local file's URL into a drag and runs it, with copying as the one action on offer.
 */
#include "Zorbel/views/FileDrag.h"

#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>

namespace FileDrag {

QMimeData* mimeData(const QUrl& url) {
    auto* data = new QMimeData;
    if (url.isLocalFile() && QFileInfo::exists(url.toLocalFile()))
        data->setUrls({url});
    return data;
}

void start(QWidget* source, const QUrl& url, const QPixmap& preview) {
    auto* drag = new QDrag(source);
    drag->setMimeData(mimeData(url));
    if (!preview.isNull()) {
        drag->setPixmap(preview);
        // A pixmap's size is in device pixels, the hot spot in logical ones: a 200 by 100 preview
        // at ratio 2 is held at (50, 25), its middle.
        drag->setHotSpot(QPoint(preview.width() / 2, preview.height() / 2) / preview.devicePixelRatio());
    }
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

} // namespace FileDrag
