#pragma once

#include "platform/Thumbnailer.h"

#include <QThreadPool>
#include <atomic>

class QFileInfo;

// Decodes with QImageReader on a pool of its own (two threads), keeping Qt's allocation limit, so a
// huge or hostile image fails instead of exhausting memory.
//
// Thumbnails go through the desktop's shared cache (the freedesktop thumbnail standard, below
// `cacheRoot`): one the file manager or an earlier run made is read instead of decoding the file
// again, and one made here is written there for them. A request is answered at the cache's size
// for its bounds: "normal" (128 pixels) for small bounds, otherwise "large" (256).
class QtThumbnailer final : public Thumbnailer {
public:
    explicit QtThumbnailer(QString cacheRoot = defaultCacheRoot());
    ~QtThumbnailer() override;

    void request(const QString& path, QSize bounds, QObject* context,
                 std::function<void(Thumbnail)> done) override;

    // The decode itself, on the calling thread.
    static Thumbnail render(const QString& path, QSize bounds);
    static Thumbnail render(const QFileInfo& info, QSize bounds);
    // `source` scaled to fit in `bounds`, aspect kept, never below one pixel a side.
    static QSize fitted(QSize source, QSize bounds);
    // A picture file larger than this is not one to make a thumbnail of.
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

    // $XDG_CACHE_HOME/thumbnails.
    static QString defaultCacheRoot();
    struct CacheSize {
        QString folder; // "normal" or "large"
        int edge;       // the longest side a thumbnail there has
    };
    static CacheSize cacheSizeFor(QSize bounds);
    // The file's URI as the standard spells it, and the cached thumbnail's name: its MD5, ".png".
    static QByteArray uriOf(const QString& path);
    static QString cacheFileName(const QString& path);
    // A cached thumbnail that belongs to the file as it is now (Thumb::URI and Thumb::MTime match),
    // or a null image.
    static QImage readCached(const QString& cacheFolder, const QString& path, qint64 mtime);
    // Writes atomically, owner-only, with the standard's keys; false when it could not.
    static bool writeCached(const QString& cacheFolder, const QString& path, qint64 mtime, qint64 size,
                            const QImage& image);

    // How many files were decoded, a cached thumbnail read counting none.
    int decodes() const { return m_decodes.load(); }

private:
    QString m_cacheRoot;
    std::atomic<int> m_decodes{0};
    QThreadPool m_pool;
};
