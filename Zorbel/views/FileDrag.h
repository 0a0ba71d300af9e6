#pragma once

#include <QPixmap>
#include <QUrl>

class QMimeData;
class QWidget;

// Dragging a file out of a pane into another application: screenshot thumbnails and shelf tiles.
namespace FileDrag {

// The drag's data: the file's URL as "text/uri-list" while the file exists, nothing otherwise (a drop
// of a vanished file carries nothing rather than a dead link).
QMimeData* mimeData(const QUrl& url);

// Runs the drag from `source` (blocks in the drag's own event loop until the drop); the file is
// offered for copying, never moved away.
void start(QWidget* source, const QUrl& url, const QPixmap& preview);

} // namespace FileDrag
