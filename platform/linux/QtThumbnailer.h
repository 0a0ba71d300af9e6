#pragma once

#include "platform/Thumbnailer.h"

#include <QThreadPool>

// Decodes with QImageReader at the wanted size on a pool of its own (two threads), keeping Qt's
// allocation limit, so a huge or hostile image fails instead of exhausting memory.
class QtThumbnailer final : public Thumbnailer {
public:
    QtThumbnailer();
    ~QtThumbnailer() override;

    void request(const QString& path, QSize bounds, QObject* context,
                 std::function<void(Thumbnail)> done) override;

    // The decode itself, on the calling thread.
    static Thumbnail render(const QString& path, QSize bounds);
    // `source` scaled to fit in `bounds`, aspect kept, never below one pixel a side.
    static QSize fitted(QSize source, QSize bounds);
    // A picture file larger than this is not one to make a thumbnail of.
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

private:
    QThreadPool m_pool;
};
