#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class NotchSettings;

// Files kept at hand, in the order they arrived; persisted as paths in the settings. Only what the
// engine calls is here so far (loading, add, prune); the pane's actions come with the tool.
class ShelfModel final : public QObject {
    Q_OBJECT
public:
    explicit ShelfModel(NotchSettings& settings, QObject* parent = nullptr);

    const QList<QUrl>& items() const { return m_items; }

    // Appends the file URLs not yet on the shelf, each in its cleaned absolute spelling; web links
    // and duplicates (the same file spelt another way too) are ignored.
    void add(const QList<QUrl>& urls);
    static QString cleanedPath(const QUrl& url);
    // Drops the items whose files are gone.
    void prune();

signals:
    void itemsChanged();

private:
    void persist();

    NotchSettings& settings;
    QList<QUrl> m_items;
};
