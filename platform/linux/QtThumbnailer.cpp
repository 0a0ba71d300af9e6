/*
 * Makes small previews of picture files on two worker threads and keeps them in a cache on disk. A
 * request picks a cache folder from its bounds, tries the stored thumbnail there, and decodes the
 * picture only when none matches the file's address and modification time; a fresh decode is
 * written back. The image is shrunk to the bounds if needed and queued to the main thread, where
 * the callback runs if its context object still exists.
 */
#include "platform/linux/QtThumbnailer.h"

#include "platform/PictureScaling.h"
#include "platform/RegularFile.h"
#include "platform/linux/Logging.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {
// writeCached stores these and readCached compares the first two, so a changed spelling would make
// the thumbnails already stored miss.
const QString uriKey = QStringLiteral("Thumb::URI");
const QString mtimeKey = QStringLiteral("Thumb::MTime");
const QString sizeKey = QStringLiteral("Thumb::Size");
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto ownerOnlyFolder = ownerOnly | QFileDevice::ExeOwner;
} // namespace

QtThumbnailer::QtThumbnailer(QString cacheRoot) : m_cacheRoot(std::move(cacheRoot)) {
    m_pool.setMaxThreadCount(2);
}

// Queued requests are dropped and their callbacks never run; running ones are waited for, since
// they use m_cacheRoot and m_decodes through this.
QtThumbnailer::~QtThumbnailer() {
    m_pool.clear();
    m_pool.waitForDone();
}

QSize QtThumbnailer::fitted(QSize source, QSize bounds) {
    if (source.width() <= 0 || source.height() <= 0 || bounds.isEmpty())
        return {};
    // The 1.0 keeps a small picture from being enlarged. 4000 by 3000 in 256 by 256 gives min(1,
    // 0.064, 0.085) = 0.064, so 256 by 192.
    const double scale =
        std::min({1.0, double(bounds.width()) / source.width(), double(bounds.height()) / source.height()});
    // A 10000 by 10 strip in 128 by 128 scales to a height of 0.128, which rounds to 0 and is
    // raised to 1.
    return {std::max(1, int(std::lround(source.width() * scale))),
            std::max(1, int(std::lround(source.height() * scale)))};
}

QString QtThumbnailer::defaultCacheRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/thumbnails");
}

// The longer side decides, so 100 by 200 takes the large size although one side is under 128.
QtThumbnailer::CacheSize QtThumbnailer::cacheSizeFor(QSize bounds) {
    if (std::max(bounds.width(), bounds.height()) <= 128)
        return {QStringLiteral("normal"), 128};
    return {QStringLiteral("large"), 256};
}

// The path is made absolute first, so a relative and an absolute spelling of one file share a
// cache entry; symbolic links are not resolved.
QByteArray QtThumbnailer::uriOf(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
}

QString QtThumbnailer::cacheFileName(const QString& path) {
    return QString::fromLatin1(QCryptographicHash::hash(uriOf(path), QCryptographicHash::Md5).toHex()) +
           QStringLiteral(".png");
}

QImage QtThumbnailer::readCached(const QString& cacheFolder, const QString& path, qint64 mtime) {
    // Qt's reader cannot look a key with "::" up before the pixels, so the small thumbnail is
    // decoded and then checked: one of another file, or of the file as it was, is dropped.
    // Another program may have written it, and in a palette format.
    const RegularFile::Contents file =
        RegularFile::read(cacheFolder + QLatin1Char('/') + cacheFileName(path), maxFileBytes);
    if (!file.ok())
        return {};
    const QImage image = QImage::fromData(file.bytes, "png");
    if (image.isNull() || image.text(uriKey).toLatin1() != uriOf(path) ||
        image.text(mtimeKey) != QString::number(mtime))
        return {};
    return PictureScaling::to32Bit(image);
}

bool QtThumbnailer::writeCached(const QString& cacheFolder, const QString& path, qint64 mtime, qint64 size,
                                const QImage& image) {
    // The cache's folders are the user's alone.
    const QDir root = QFileInfo(cacheFolder).dir();
    // The parent comes first so that it gets its permissions too; mkpath on the cache folder alone
    // would create it with the default ones. Folders already there keep theirs.
    for (const QString& folder : {root.path(), cacheFolder})
        if (!QFileInfo(folder).isDir() &&
            (!QDir().mkpath(folder) || !QFile::setPermissions(folder, ownerOnlyFolder)))
            return false;
    QImage tagged = image;
    tagged.setText(uriKey, QString::fromLatin1(uriOf(path)));
    tagged.setText(mtimeKey, QString::number(mtime));
    tagged.setText(sizeKey, QString::number(size));
    tagged.setText(QStringLiteral("Software"), QStringLiteral("Plinvar"));
    // Written beside and renamed, so a reader never sees half a thumbnail.
    QSaveFile file(cacheFolder + QLatin1Char('/') + cacheFileName(path));
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly))
        return false;
    QImageWriter writer(&file, "png");
    if (!writer.write(tagged)) {
        // Cancelling discards the temporary file, so an older thumbnail under this name stays as
        // it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

Thumbnail QtThumbnailer::render(const QString& path, QSize bounds) {
    return render(QFileInfo(path), bounds);
}

Thumbnail QtThumbnailer::render(const QFileInfo& info, QSize bounds) {
    const QString path = info.filePath();
    Thumbnail result;
    // Size and time are filled in before anything can fail, so a caller still gets them when there
    // is no image; -1 marks a missing file.
    result.fileSize = info.exists() ? info.size() : -1;
    result.modified = info.lastModified();
    if (!info.isFile() || info.size() == 0)
        return result;
    const RegularFile::Contents file = RegularFile::read(path, maxFileBytes);
    if (!file.ok())
        return result;
    QImage image = PictureScaling::decode(file.bytes, bounds, Qt::KeepAspectRatio);
    if (image.isNull()) {
        qCDebug(lcCaptures) << "no thumbnail of" << path;
        return result;
    }
    result.image = std::move(image);
    return result;
}

void QtThumbnailer::request(const QString& path, QSize bounds, QObject* context,
                            std::function<void(Thumbnail)> done) {
    QPointer<QObject> guard(context);
    m_pool.start([this, path, bounds, guard, done = std::move(done)]() mutable {
        // Skips the read and decode when the caller went away while the request sat in the queue.
        if (!guard)
            return;
        const CacheSize size = cacheSizeFor(bounds);
        const QString folder = m_cacheRoot + QLatin1Char('/') + size.folder;
        const QFileInfo info(path);
        const qint64 mtime = info.lastModified().toSecsSinceEpoch();
        Thumbnail result;
        result.fileSize = info.exists() ? info.size() : -1;
        result.modified = info.lastModified();
        if (info.isFile())
            result.image = readCached(folder, path, mtime);
        if (result.image.isNull()) {
            ++m_decodes;
            qCDebug(lcCaptures) << "decoding" << path;
            // The same look at the file as the cache key's, so the size stored beside its time agrees.
            result = render(info, {size.edge, size.edge});
            // Thumbnails of the cache's own files are not cached again.
            if (!result.image.isNull() &&
                !info.absoluteFilePath().startsWith(m_cacheRoot + QLatin1Char('/')) &&
                !writeCached(folder, path, mtime, result.fileSize, result.image))
                qCDebug(lcCaptures) << "could not write the cached thumbnail of" << path;
        }
        // The cache's sizes are fixed; bounds below them still get an image that fits.
        const QSize inBounds = fitted(result.image.size(), bounds);
        // fitted never enlarges: a 256 by 192 image stays as it is in bounds of 600 and becomes
        // 200 by 150 in bounds of 200. inBounds already carries the aspect, so the scaling can
        // ignore it.
        if (!result.image.isNull() && inBounds != result.image.size())
            result.image = PictureScaling::scaled(result.image, inBounds, Qt::IgnoreAspectRatio);
        // The application object outlives every request; the caller's object may not, hence the guard.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, result = std::move(result), done = std::move(done)]() mutable {
                if (guard)
                    done(std::move(result));
            },
            Qt::QueuedConnection);
    });
}
