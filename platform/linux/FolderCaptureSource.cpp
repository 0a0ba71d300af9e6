/*
 * Keeps a list of the newest captures up to date by passing work between two threads. start(), or
 * the pause after a directory change, leads to scanNow(), which runs the static scan() on the
 * pool; the result comes back through a queued call to apply(), which moves the watch, replaces
 * the list and emits changed() if it differs. The flags and the list have no lock: they belong to
 * the object's own thread, where start(), stop() and snapshot() must be called too. The worker
 * reads just the location and a copied count.
 */
#include "platform/linux/FolderCaptureSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QMimeDatabase>
#include <QPointer>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Climbs until a directory is found: with /a/b/c and /a/b missing, it returns /a. The root is its
// own parent, which ends the loop there. An empty path comes back empty.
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
    // Each event restarts the timer, so the scan follows the last event of a burst: with a pause
    // of 200 ms, events at 0, 50 and 120 ms give one scan at 320 ms.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_debounce.start(); });
}

FolderCaptureSource::~FolderCaptureSource() {
    // A running scan still uses this object and the location it refers to, so both must outlive
    // it.
    m_pool.waitForDone();
}

bool FolderCaptureSource::isCapture(const QString& fileName, const ScreenshotFolder& folder) {
    if (fileName.startsWith(QLatin1Char('.')))
        return false;
    if (folder.onlyScreenshotNames && !fileName.startsWith(QLatin1String("Screenshot")))
        return false;
    // MatchExtension goes by the name alone, so no file is opened to decide.
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return type.name().startsWith(QLatin1String("image/"));
}

FolderCaptureSource::Scan FolderCaptureSource::scan(const ScreenshotLocation& location, int keep) {
    Scan result;
    result.folder = location.folder();
    result.watched = nearestExisting(result.folder.path);
    // With the folder missing there is nothing to list, but the caller still learns which parent
    // to watch.
    if (result.watched != result.folder.path)
        return result;
    const QByteArray folder = QFile::encodeName(result.folder.path);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return result;
    // A large folder is read with one stat per candidate and no string work for the others; only the
    // kept entries become paths.
    struct Entry {
        QByteArray name;
        qint64 msecs;
    };
    std::vector<Entry> entries;
    QHash<QByteArray, bool> imageSuffix; // many files share an extension: each is looked up once
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.') || (result.folder.onlyScreenshotNames && !name.startsWith("Screenshot")))
            continue;
        const qsizetype dot = name.lastIndexOf('.');
        if (dot <= 0)
            continue;
        const QByteArray suffix = name.mid(dot + 1).toLower();
        auto known = imageSuffix.constFind(suffix);
        // The answer for the first name with a suffix is reused for the later ones. The hidden and
        // prefix tests of isCapture() have been passed by now, so they cannot put a wrong answer
        // in the table.
        if (known == imageSuffix.constEnd())
            known = imageSuffix.insert(suffix, isCapture(QFile::decodeName(name), result.folder));
        if (!*known)
            continue;
        struct statx info {};
        // The name is resolved against the open directory and symbolic links are followed, so a
        // link to a regular image counts. A dangling link, or a file deleted since readdir()
        // returned it, fails here and is skipped.
        if (::statx(dirFd, entry->d_name, AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_BTIME | STATX_MTIME,
                    &info) != 0 ||
            !S_ISREG(info.stx_mode))
            continue;
        // Birth time comes first because editing a picture changes its modification time and would
        // move it up the list. A file system that does not report it leaves the bit unset.
        const statx_timestamp& when = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
        entries.push_back({name, qint64(when.tv_sec) * 1000 + when.tv_nsec / 1'000'000});
    }
    ::closedir(dir);
    const auto newer = [](const Entry& a, const Entry& b) {
        if (a.msecs != b.msecs)
            return a.msecs > b.msecs;
        // readdir() promises no order, so names settle ties; otherwise an unchanged folder could
        // give a different list and apply() would announce a change.
        return a.name < b.name;
    };
    // Clamped at both ends so the sort's middle stays in range: a keep of -1 gives 0, and a keep
    // of 48 with 3 entries gives 3.
    const size_t kept = std::min<size_t>(size_t(std::max(keep, 0)), entries.size());
    std::partial_sort(entries.begin(), entries.begin() + qsizetype(kept), entries.end(), newer);
    result.captures.reserve(qsizetype(kept));
    for (size_t i = 0; i < kept; ++i)
        result.captures.append({result.folder.path + QLatin1Char('/') + QFile::decodeName(entries[i].name),
                                QDateTime::fromMSecsSinceEpoch(entries[i].msecs, Qt::UTC)});
    return result;
}

void FolderCaptureSource::start() {
    if (m_running)
        return;
    m_running = true;
    scanNow();
}

void FolderCaptureSource::stop() {
    // A scan under way is not cancelled: m_scanning stays set until its result reaches apply(),
    // which drops it while stopped. The last list stays available from snapshot().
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
    // The watch moves when the folder appears or goes, for example from /a to /a/b once b is made.
    if (watched != QStringList{result.watched}) {
        if (!watched.isEmpty())
            m_watcher->removePaths(watched);
        if (!result.watched.isEmpty())
            m_watcher->addPath(result.watched);
        // What arrived between the scan and the new watch would go unseen otherwise.
        if (!watched.isEmpty())
            m_debounce.start();
    }
    // Compared before the move empties the new list, and stored before changed() is emitted, so
    // that slots calling snapshot() see the new captures.
    const bool changedList = result.captures != m_captures;
    m_captures = std::move(result.captures);
    if (m_again) {
        m_again = false;
        scanNow();
    }
    if (changedList)
        emit changed();
}
