#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QUrl>
#include <optional>

// Placeholder until the tool is built: watches nothing, so no screenshot is ever found or announced.
class CapturesModel final : public QObject {
    Q_OBJECT
public:
    struct Item {
        QUrl url;
        QDateTime date;
        bool operator==(const Item&) const = default;
    };

    explicit CapturesModel(QObject* parent = nullptr) : QObject(parent) {}

    const QList<Item>& items() const { return m_items; }
    const std::optional<Item>& fresh() const { return m_fresh; }
    const QMap<QString, QImage>& thumbnails() const { return m_thumbnails; }
    bool needsAccess() const { return m_needsAccess; }

    void start() {}
    void stop() {}
    // Ends the announcement of the fresh screenshot once its time is up.
    void tick(const QDateTime& now);
    void requestAccess() {}

    static constexpr int announceSeconds = 6;

signals:
    void itemsChanged();
    void freshChanged();
    void thumbnailsChanged();
    void needsAccessChanged();

private:
    QList<Item> m_items;
    std::optional<Item> m_fresh;
    QMap<QString, QImage> m_thumbnails;
    bool m_needsAccess = false;
    QDateTime m_freshUntil;
};
