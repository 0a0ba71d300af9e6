#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>

struct Thumbnail {
    QImage image;         // null when the file did not decode
    qint64 fileSize = -1; // the file as it was read, so a failure can be remembered until it changes
    QDateTime modified;
};

// Renders small images of files, away from the main thread.
class Thumbnailer {
public:
    virtual ~Thumbnailer() = default;
    // An image of `path` that fits in `bounds` pixels, aspect kept; `done` runs once on the main
    // thread unless `context` is gone by then.
    virtual void request(const QString& path, QSize bounds, QObject* context,
                         std::function<void(Thumbnail)> done) = 0;
};
