#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <optional>

struct NotchPlatform;

// The newest screenshots with a small image of each. A capture that appears while the watch runs is
// announced as fresh for a few seconds; a probe of the screenshots folder tells whether the pane
// should ask for access.
class CapturesModel final : public QObject {
    Q_OBJECT
public:
    struct Item {
        QUrl url;
        QDateTime date; // distantPast() when the file system gives none
        QString id() const { return url.toLocalFile(); }
        bool operator==(const Item&) const = default;
    };

    explicit CapturesModel(const NotchPlatform& platform, QObject* parent = nullptr);
    ~CapturesModel() override;

    const QList<Item>& items() const { return m_items; }
    const std::optional<Item>& fresh() const { return m_fresh; }
    // Keyed by the item's path.
    const QMap<QString, QImage>& thumbnails() const { return m_thumbnails; }
    bool needsAccess() const { return m_needsAccess; }

    // Starts the folder watch unless it runs; captures older than this moment are never announced.
    void start();
    void stop();
    // Ends the announcement once `now` is past its end.
    void tick(const QDateTime& now);
    // Probes the screenshots folder away from the main thread; one probe at a time, one more after it
    // if asked meanwhile.
    void requestAccess();
    QUrl screenshotFolder() const;

    void open(const Item& item);
    // The image and the file's URL in one pasteboard item, or the URL alone when it does not decode.
    void copy(const Item& item);
    bool airDropAvailable() const;
    void airDrop(const Item& item);
    void reveal(const Item& item);
    bool privacySettingsAvailable() const;
    void openPrivacySettings();

    static QDateTime distantPast();

    static constexpr int scanLimit = 48;
    static constexpr int keepLimit = 24;
    static constexpr int announceSeconds = 6;
    // 240 by 160 points at scale 2.
    static constexpr QSize thumbnailPixels{480, 320};
    // The watch sees a file appear before its writer is done: a recent failure is tried once more.
    static constexpr int recentFailureSeconds = 10;
    static constexpr int retryDelayMs = 1000;

    // Test seams: how many thumbnail requests and probes are in flight.
    int thumbnailsInFlight() const { return int(m_inFlight.size()); }
    bool probing() const { return m_probing; }

signals:
    void itemsChanged();
    void freshChanged();
    void thumbnailsChanged();
    void needsAccessChanged();

private:
    struct Failure {
        qint64 size = -1;
        QDateTime modified;
        bool retried = false;
    };

    void reload();
    void makeThumbnail(const QUrl& url);
    void requestThumbnail(const QString& path);
    void retryThumbnail(const QString& path);
    bool wanted(const QString& path) const;

    const NotchPlatform& m_platform;
    QList<Item> m_items;
    std::optional<Item> m_fresh;
    QMap<QString, QImage> m_thumbnails;
    bool m_needsAccess = false;
    QDateTime m_started;
    QDateTime m_freshUntil;
    QSet<QString> m_inFlight;
    QHash<QString, Failure> m_failures;
    bool m_probing = false;
    bool m_probeAgain = false;
};
