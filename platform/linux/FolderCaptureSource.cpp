#include "platform/linux/FolderCaptureSource.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QMimeDatabase>
#include <QPointer>
#include <algorithm>

namespace {

QDateTime dateOf(const QFileInfo& info) {
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

QString nearestExisting(QString path) {
    while (!path.isEmpty() && !QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

} // namespace

FolderCaptureSource::FolderCaptureSource(const ScreenshotLocation& location, int keep, int debounceMs,
                                         QObject* parent)
    : ScreenCaptureSource(parent), m_location(location), m_keep(keep),
      m_watcher(new QFileSystemWatcher(this)) {
    m_pool.setMaxThreadCount(1);
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &FolderCaptureSource::scanNow);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_debounce.start(); });
}

FolderCaptureSource::~FolderCaptureSource() {
    m_pool.waitForDone();
}

bool FolderCaptureSource::isCapture(const QString& fileName, const ScreenshotFolder& folder) {
    if (fileName.startsWith(QLatin1Char('.')))
        return false;
    if (folder.onlyScreenshotNames && !fileName.startsWith(QLatin1String("Screenshot")))
        return false;
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return type.name().startsWith(QLatin1String("image/"));
}

FolderCaptureSource::Scan FolderCaptureSource::scan(const ScreenshotLocation& location, int keep) {
    Scan result;
    result.folder = location.folder();
    result.watched = nearestExisting(result.folder.path);
    if (result.watched != result.folder.path)
        return result;
    // The extension decides; many files share one, so each is looked up once.
    QHash<QString, bool> imageSuffix;
    QDirIterator it(result.folder.path, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        if (name.startsWith(QLatin1Char('.')) ||
            (result.folder.onlyScreenshotNames && !name.startsWith(QLatin1String("Screenshot"))))
            continue;
        const QString suffix = info.suffix().toLower();
        auto known = imageSuffix.constFind(suffix);
        if (known == imageSuffix.constEnd())
            known = imageSuffix.insert(suffix, isCapture(name, result.folder));
        if (!*known)
            continue;
        result.captures.append({info.absoluteFilePath(), dateOf(info)});
    }
    const auto newer = [](const ScreenCapture& a, const ScreenCapture& b) {
        if (a.date != b.date)
            return a.date > b.date;
        return a.path < b.path;
    };
    const qsizetype kept = std::min<qsizetype>(keep, result.captures.size());
    std::partial_sort(result.captures.begin(), result.captures.begin() + kept, result.captures.end(), newer);
    result.captures.resize(kept);
    return result;
}

void FolderCaptureSource::start() {
    if (m_running)
        return;
    m_running = true;
    scanNow();
}

void FolderCaptureSource::stop() {
    m_running = false;
    m_debounce.stop();
    m_again = false;
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
}

void FolderCaptureSource::scanNow() {
    if (!m_running)
        return;
    if (m_scanning) {
        m_again = true;
        return;
    }
    m_scanning = true;
    QPointer<FolderCaptureSource> self(this);
    const ScreenshotLocation& location = m_location;
    const int keep = m_keep;
    m_pool.start([self, &location, keep, this] {
        Scan result = scan(location, keep);
        // The pool is waited for before this object goes, and events for a deleted object are
        // dropped, so the queued call is safe; the pointer check covers the rest.
        QMetaObject::invokeMethod(
            this,
            [self, result = std::move(result)]() mutable {
                if (self)
                    self->apply(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

void FolderCaptureSource::apply(Scan result) {
    m_scanning = false;
    if (!m_running)
        return;
    const QStringList watched = m_watcher->directories();
    if (watched != QStringList{result.watched}) {
        if (!watched.isEmpty())
            m_watcher->removePaths(watched);
        if (!result.watched.isEmpty())
            m_watcher->addPath(result.watched);
        // What arrived between the scan and the new watch would go unseen otherwise.
        if (!watched.isEmpty())
            m_debounce.start();
    }
    const bool changedList = result.captures != m_captures;
    m_captures = std::move(result.captures);
    if (m_again) {
        m_again = false;
        scanNow();
    }
    if (changedList)
        emit changed();
}
