/*
 * Turns a cover address into a decoded, scaled picture and reports it through a callback. load()
 * sorts the address: local files go to readLocal(), web addresses through the HTTP transport, and
 * both end in decodeLater(), which works on the loader's own thread pool and answers in the
 * context's thread. Any other address gets an empty answer from the event loop. Failures arrive as
 * nullopt, but once the context is gone the callback is not run at all.
 */
#include "Zorbel/tools/nowplaying/CoverLoader.h"

#include "Zorbel/Logging.h"
#include "platform/HttpTransport.h"
#include "platform/PictureScaling.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>
#include <sys/stat.h>

CoverLoader::CoverLoader(HttpTransport& http, CoverLimits limits, QObject* parent)
    : QObject(parent), m_limits(limits), m_http(http), m_readers(new QThreadPool(this)) {
    // One thread, so at most one cover is read and decoded at a time.
    m_readers->setMaxThreadCount(1);
}

CoverLoader::~CoverLoader() {
    // Running reads hold nothing of ours, but wait for them so none outlives the loader's pool.
    m_readers->waitForDone();
}

std::optional<QByteArray> CoverLoader::readLocal(const QString& path, qint64 maxBytes) {
    // Symbolic links are resolved first, so the checks below look at the file itself; a path that
    // does not exist gives an empty string.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return std::nullopt;
    // Only a plain file: a pipe or a device would block the reader or never end.
    struct stat info {};
    if (::stat(QFile::encodeName(target).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    if (info.st_size > maxBytes)
        return std::nullopt;
    QFile file(target);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file may have grown since it was looked at: read one byte past the cap to notice.
    QByteArray bytes = file.read(maxBytes + 1);
    // With a cap of 1000 up to 1001 bytes are asked for: 1000 pass, 1001 mean the file is too
    // large.
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

std::optional<QImage> CoverLoader::decode(const QByteArray& bytes, int maxSide, int scaledSide) {
    if (bytes.isEmpty())
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The size is asked for before any pixels are decoded, so an oversized picture is turned down
    // early. A format that cannot tell its size is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > maxSide || size.height() > maxSide)
        return std::nullopt;
    QImage image = PictureScaling::read(reader, QSize(scaledSide, scaledSide), Qt::KeepAspectRatio);
    if (image.isNull())
        return std::nullopt;
    return image;
}

// `read` runs on the worker thread, so it must own whatever it uses; `done` runs in the context's
// thread.
void CoverLoader::decodeLater(std::function<std::optional<QByteArray>()> read, QObject* context,
                              std::function<void(std::optional<QImage>)> done) {
    // Copied here so the worker does not reach into the loader.
    const int maxSide = m_limits.maxSide;
    const int scaledSide = m_limits.scaledSide;
    QPointer<QObject> guard(context);
    QtConcurrent::run(m_readers, [read = std::move(read), maxSide, scaledSide]() -> std::optional<QImage> {
        const std::optional<QByteArray> bytes = read();
        if (!bytes)
            return std::nullopt;
        return decode(*bytes, maxSide, scaledSide);
    }).then(context, [guard, done = std::move(done)](std::optional<QImage> image) {
        if (guard)
            done(std::move(image));
    });
}

void CoverLoader::load(const QString& artUrl, QObject* context,
                       std::function<void(std::optional<QImage>)> done) {
    const QUrl url(artUrl);
    const QString scheme = url.scheme();
    if (url.isValid() && scheme == QLatin1String("file") && url.isLocalFile()) {
        const QString path = url.toLocalFile();
        const qint64 maxBytes = m_limits.maxBytes;
        decodeLater([path, maxBytes] { return readLocal(path, maxBytes); }, context, std::move(done));
        return;
    }
    // With httpsOnly set, an http address is refused just as an ftp one is.
    const bool fetchable =
        scheme == QLatin1String("https") || (!m_limits.httpsOnly && scheme == QLatin1String("http"));
    if (!url.isValid() || !fetchable || url.host().isEmpty()) {
        if (!artUrl.isEmpty())
            qCDebug(lcNowPlaying) << "cover address not fetched:" << scheme;
        QPointer<QObject> guard(context);
        // Queued, so the callback does not run before load() has returned.
        QMetaObject::invokeMethod(
            context,
            [guard, done = std::move(done)] {
                if (guard)
                    done(std::nullopt);
            },
            Qt::QueuedConnection);
        return;
    }
    HttpLimits limits;
    limits.timeoutMs = m_limits.timeoutMs;
    limits.maxBytes = m_limits.maxBytes;
    limits.httpsOnly = m_limits.httpsOnly;
    // The answer needs the loader's pool for decoding; if the loader is gone by then, the callback
    // is dropped.
    QPointer<CoverLoader> self(this);
    QPointer<QObject> guard(context);
    m_http.get(url, limits, context, [self, guard, done = std::move(done)](HttpResponse response) mutable {
        if (!self || !guard)
            return;
        // Servers answer covers with odd statuses; whatever came back is decoded if it is a picture.
        if (!response.error.isEmpty()) {
            qCDebug(lcNowPlaying) << "cover download failed:" << response.error;
            return done(std::nullopt);
        }
        QByteArray body = std::move(response.body);
        // The lambda keeps its own copy of the body until the worker gets to it; an empty body
        // ends as nullopt in decode().
        self->decodeLater([body] { return std::optional<QByteArray>(body); }, guard, std::move(done));
    });
}
