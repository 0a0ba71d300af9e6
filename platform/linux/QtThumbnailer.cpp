#include "platform/linux/QtThumbnailer.h"

#include "platform/PictureScaling.h"
#include "platform/RegularFile.h"
#include "platform/linux/Logging.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <cmath>

QtThumbnailer::QtThumbnailer() {
    m_pool.setMaxThreadCount(2);
}

QtThumbnailer::~QtThumbnailer() {
    m_pool.clear();
    m_pool.waitForDone();
}

QSize QtThumbnailer::fitted(QSize source, QSize bounds) {
    if (source.width() <= 0 || source.height() <= 0 || bounds.isEmpty())
        return {};
    const double scale =
        std::min({1.0, double(bounds.width()) / source.width(), double(bounds.height()) / source.height()});
    return {std::max(1, int(std::lround(source.width() * scale))),
            std::max(1, int(std::lround(source.height() * scale)))};
}

Thumbnail QtThumbnailer::render(const QString& path, QSize bounds) {
    Thumbnail result;
    const QFileInfo info(path);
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
    m_pool.start([path, bounds, guard, done = std::move(done)]() mutable {
        if (!guard)
            return;
        Thumbnail result = render(path, bounds);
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
