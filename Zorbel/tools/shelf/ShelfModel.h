#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class NotchSettings;
class SharingService;
class Workspace;

// Files kept at hand, in the order they arrived; persisted as paths in the settings. The shelf holds
// references only: it never copies, moves or opens a file.
class ShelfModel final : public QObject {
    Q_OBJECT
public:
    ShelfModel(NotchSettings& settings, Workspace& workspace, SharingService& sharing,
               QObject* parent = nullptr);

    const QList<QUrl>& items() const { return m_items; }

    // Appends the file URLs not yet on the shelf, each in its cleaned absolute spelling; web links
    // and duplicates (the same file spelt another way too) are ignored.
    void add(const QList<QUrl>& urls);
    static QString cleanedPath(const QUrl& url);
    // Drops the items whose files are gone.
    void prune();
    // Removes every item naming the same file as `url`; stores the list even when nothing matched.
    void remove(const QUrl& url);
    // Empties the shelf and stores the empty list.
    void clear();
    bool airDropAvailable() const;
    // Offers every item to the sharing service; nothing for an empty shelf or without a service.
    void airDrop();
    // Shows every item selected in the file manager.
    void reveal();

signals:
    void itemsChanged();

private:
    void persist();

    NotchSettings& m_settings;
    Workspace& m_workspace;
    SharingService& m_sharing;
    QList<QUrl> m_items;
};
