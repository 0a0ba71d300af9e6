/*
 * Turns the capture source's snapshots into a short newest-first list with a thumbnail for each
 * entry. The source's change signal drives reload, which rebuilds the list, decides whether its
 * first entry is announced, drops images no longer wanted and requests those still lacking.
 * Thumbnail and probe answers arrive later through callbacks, so each one checks or updates the
 * bookkeeping in m_inFlight, m_failures and m_probing before anything else happens. An
 * announcement has no timer of its own: it ends when tick is called with a late enough time.
 */
#include "Zorbel/tools/captures/CapturesModel.h"

#include "Zorbel/NotchPlatform.h"
#include "Zorbel/Observe.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>

namespace {

bool sameFile(const QUrl& a, const QUrl& b) {
    return a.toLocalFile() == b.toLocalFile();
}

} // namespace

// A valid date, so it can be compared: an undated capture sorts behind dated ones and is never
// later than m_started, hence never announced.
QDateTime CapturesModel::distantPast() {
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

CapturesModel::CapturesModel(const NotchPlatform& platform, QObject* parent)
    : QObject(parent), m_platform(platform), m_started(platform.clock.now()), m_freshUntil(distantPast()) {
    connect(&platform.captureSource, &ScreenCaptureSource::changed, this, &CapturesModel::reload);
}

CapturesModel::~CapturesModel() = default;

void CapturesModel::start() {
    if (m_platform.captureSource.running())
        return;
    // Taken before the source starts, so a capture landing during start-up already counts as new.
    // Starting again after a stop moves it forward, and captures made in between are listed
    // without an announcement.
    m_started = m_platform.clock.now();
    m_platform.captureSource.start();
}

void CapturesModel::stop() {
    m_platform.captureSource.stop();
}

void CapturesModel::tick(const QDateTime& now) {
    // The end itself still counts: announced at 12:00:00, the capture stays fresh for a tick at
    // 12:00:06 and goes with the first one after it.
    if (m_fresh && now > m_freshUntil)
        observe::assign(this, m_fresh, std::optional<Item>(), &CapturesModel::freshChanged);
}

void CapturesModel::reload() {
    if (!m_platform.captureSource.running())
        return;
    const QList<ScreenCapture> found = m_platform.captureSource.snapshot();
    // Bounds the file checks below. Of 100 captures the first 48 are looked at, and skipped ones
    // use up their place; at most 24 then stay.
    const qsizetype scanned = std::min<qsizetype>(found.size(), scanLimit);
    QList<Item> list;
    list.reserve(scanned);
    for (qsizetype i = 0; i < scanned; ++i) {
        const ScreenCapture& capture = found[i];
        if (capture.path.isEmpty() || !QFileInfo::exists(capture.path))
            continue;
        list.append(
            {QUrl::fromLocalFile(capture.path), capture.date.isValid() ? capture.date : distantPast()});
    }
    std::stable_sort(list.begin(), list.end(), [](const Item& a, const Item& b) { return a.date > b.date; });
    if (list.size() > keepLimit)
        list.resize(keepLimit);

    // m_items still holds the previous list here. Assigned any earlier, it would make the first
    // entry equal to itself and nothing would be announced.
    if (!list.isEmpty() && list.first().date > m_started &&
        (m_items.isEmpty() || !sameFile(list.first().url, m_items.first().url))) {
        m_freshUntil = m_platform.clock.now().addSecs(announceSeconds);
        observe::assign(this, m_fresh, std::optional<Item>(list.first()), &CapturesModel::freshChanged);
    }
    observe::assign(this, m_items, std::move(list), &CapturesModel::itemsChanged);

    // Images of captures that left the list go, except the one still being announced.
    bool evicted = false;
    // wanted() reads both m_fresh and m_items, so this has to come after both are updated.
    for (auto it = m_thumbnails.begin(); it != m_thumbnails.end();) {
        if (wanted(it.key())) {
            ++it;
        } else {
            it = m_thumbnails.erase(it);
            evicted = true;
        }
    }
    // Forgetting the failure lets a path that returns to the list be tried afresh.
    for (auto it = m_failures.begin(); it != m_failures.end();)
        it = wanted(it.key()) ? std::next(it) : m_failures.erase(it);
    if (evicted)
        emit thumbnailsChanged();

    for (const Item& item : std::as_const(m_items))
        if (!m_thumbnails.contains(item.id()))
            makeThumbnail(item.url);
}

bool CapturesModel::wanted(const QString& path) const {
    if (m_fresh && m_fresh->id() == path)
        return true;
    return std::any_of(m_items.cbegin(), m_items.cend(),
                       [&path](const Item& item) { return item.id() == path; });
}

void CapturesModel::makeThumbnail(const QUrl& url) {
    const QString path = url.toLocalFile();
    if (m_inFlight.contains(path))
        return;
    if (auto failed = m_failures.constFind(path); failed != m_failures.constEnd()) {
        // A failure stands until the file changes.
        const QFileInfo info(path);
        // A file that failed at 0 bytes and has since grown is requested again; with size and time
        // unchanged it is not.
        if (info.size() == failed->size && info.lastModified() == failed->modified)
            return;
    }
    requestThumbnail(path);
}

// The path stays in m_inFlight until the answer comes, which keeps makeThumbnail and
// retryThumbnail from asking twice for one file.
void CapturesModel::requestThumbnail(const QString& path) {
    m_inFlight.insert(path);
    m_platform.thumbnailer.request(path, thumbnailPixels, this, [this, path](Thumbnail result) {
        m_inFlight.remove(path);
        // The capture may have left the list while its image was being made; storing it now would
        // keep an unwanted image until the next reload.
        if (!wanted(path))
            return;
        if (!result.image.isNull()) {
            m_failures.remove(path);
            m_thumbnails.insert(path, std::move(result.image));
            emit thumbnailsChanged();
            return;
        }
        Failure& failure = m_failures[path];
        // A changed file earns a new retry. If it fails at 0 bytes and the retry finds 4096 bytes
        // that still give no image, one more try may follow; if nothing changed, the failure
        // stands.
        if (failure.size != result.fileSize || failure.modified != result.modified)
            failure.retried = false;
        failure.size = result.fileSize;
        failure.modified = result.modified;
        // Modified 9 seconds ago is recent, 10 seconds ago is not. A modification time in the
        // future gives a negative distance and counts as recent.
        const bool recent = result.modified.isValid() &&
                            result.modified.secsTo(m_platform.clock.now()) < recentFailureSeconds;
        if (recent && !failure.retried) {
            failure.retried = true;
            QTimer::singleShot(retryDelayMs, this, [this, path] { retryThumbnail(path); });
        }
    });
}

// Checks everything again, since a reload during the delay may have requested the image or dropped
// the capture. It goes straight to requestThumbnail because makeThumbnail would refuse a file
// whose size and time are unchanged.
void CapturesModel::retryThumbnail(const QString& path) {
    if (!m_failures.contains(path) || m_thumbnails.contains(path) || m_inFlight.contains(path) ||
        !wanted(path))
        return;
    requestThumbnail(path);
}

// Calls made during a probe fold into one: three of them lead to a single further probe, which
// reads the folder's path anew.
void CapturesModel::requestAccess() {
    if (m_probing) {
        m_probeAgain = true;
        return;
    }
    m_probing = true;
    const QString folder = m_platform.screenshotLocation.folder().path;
    m_platform.folderProbe.probe(folder, this, [this](FolderAccess access) {
        m_probing = false;
        // A folder that does not exist yet is one nobody denied: empty, not locked.
        observe::assign(this, m_needsAccess, access == FolderAccess::denied,
                        &CapturesModel::needsAccessChanged);
        if (access == FolderAccess::readable)
            reload();
        if (m_probeAgain) {
            // Cleared before asking again; left set, it would make every answer start another
            // probe.
            m_probeAgain = false;
            requestAccess();
        }
    });
}

QUrl CapturesModel::screenshotFolder() const {
    return QUrl::fromLocalFile(m_platform.screenshotLocation.folder().path + QLatin1Char('/'));
}

void CapturesModel::open(const Item& item) {
    m_platform.workspace.open(item.url);
}

void CapturesModel::copy(const Item& item) {
    // Decoding a full-size screenshot takes long enough to stall the panel, so it happens on a worker.
    QPointer<CapturesModel> self(this);
    // Copied because the job outlives this call, and the item behind the reference may not.
    const QUrl url = item.url;
    QThreadPool::globalInstance()->start([self, url] {
        QImageReader reader(url.toLocalFile());
        // Without this the reader ignores an orientation stored in the file's metadata.
        reader.setAutoTransform(true);
        QImage image = reader.read();
        // Posted to the application object, not the model, which may be gone by now. The pointer
        // is tested only back on the application's thread, where the model cannot be destroyed
        // between the test and the write.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, url, image = std::move(image)] {
                if (!self)
                    return;
                PasteboardContent content;
                content.fileUrls = {url};
                if (!image.isNull())
                    content.image = image;
                self->m_platform.pasteboard.write(content);
            },
            Qt::QueuedConnection);
    });
}

bool CapturesModel::airDropAvailable() const {
    return m_platform.sharing.available();
}

void CapturesModel::airDrop(const Item& item) {
    if (m_platform.sharing.available())
        m_platform.sharing.share({item.url});
}

void CapturesModel::reveal(const Item& item) {
    m_platform.workspace.reveal({item.url});
}

bool CapturesModel::privacySettingsAvailable() const {
    return m_platform.privacy.available();
}

void CapturesModel::openPrivacySettings() {
    m_platform.privacy.open(QStringLiteral("Privacy_FilesAndFolders"));
}
