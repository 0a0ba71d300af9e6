/*
 * Keeps an ordered list of file references and mirrors it to the settings. Changes to m_items go
 * through the observe helpers with itemsChanged as their signal, and persist then writes the new
 * list. Two URLs count as the same file when cleanedPath gives the same text for both.
 */
#include "Zorbel/tools/shelf/ShelfModel.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/Observe.h"
#include "platform/SharingService.h"
#include "platform/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Folders count as well, while a symbolic link whose target is gone does not. A URL that is not
// local has an empty path and is dropped.
bool exists(const QUrl& url) {
    return QFileInfo::exists(url.toLocalFile());
}

QList<QUrl> existing(const QList<QUrl>& urls) {
    QList<QUrl> kept;
    for (const QUrl& url : urls)
        if (exists(url))
            kept.append(url);
    return kept;
}

} // namespace

ShelfModel::ShelfModel(NotchSettings& settings, Workspace& workspace, SharingService& sharing,
                       QObject* parent)
    : QObject(parent), m_settings(settings), m_workspace(workspace), m_sharing(sharing) {
    QList<QUrl> stored;
    for (const QString& path : settings.shelfPaths())
        stored.append(QUrl::fromLocalFile(path));
    m_items = existing(stored); // the stored list is left as it is until the next change
}

// One spelling per file: "/a/b/", "/a/./b" and "/a/c/../b" are all "/a/b".
QString ShelfModel::cleanedPath(const QUrl& url) {
    // Works on the spelling alone. A relative path is taken from the working directory, and
    // symbolic links are not resolved, so a link and its target remain two items.
    return QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
}

void ShelfModel::add(const QList<QUrl>& urls) {
    // Checked against the growing list, so one call naming a file twice adds it once.
    QSet<QString> held;
    for (const QUrl& url : std::as_const(m_items))
        held.insert(cleanedPath(url));
    QList<QUrl> grown = m_items;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = cleanedPath(url);
        if (held.contains(path))
            continue;
        held.insert(path);
        grown.append(QUrl::fromLocalFile(path));
    }
    // Items are only ever appended to the copy, so equal sizes mean that nothing was new; neither
    // signal nor write is needed.
    if (grown.size() == m_items.size())
        return;
    observe::edit(
        this, m_items, [&grown](QList<QUrl>& items) { items = std::move(grown); }, &ShelfModel::itemsChanged);
    persist();
}

void ShelfModel::prune() {
    const QList<QUrl> kept = existing(m_items);
    // With no file gone, the settings are not written.
    if (kept == m_items)
        return;
    observe::assign(this, m_items, kept, &ShelfModel::itemsChanged);
    persist();
}

void ShelfModel::remove(const QUrl& url) {
    const QString path = cleanedPath(url);
    observe::edit(
        this, m_items,
        [&path](QList<QUrl>& items) {
            // Both sides are cleaned, because items loaded from the settings keep their stored
            // spelling.
            items.removeIf([&path](const QUrl& item) { return cleanedPath(item) == path; });
        },
        &ShelfModel::itemsChanged);
    persist();
}

void ShelfModel::clear() {
    observe::assign(this, m_items, QList<QUrl>(), &ShelfModel::itemsChanged);
    persist();
}

bool ShelfModel::airDropAvailable() const {
    return m_sharing.available();
}

void ShelfModel::airDrop() {
    if (m_items.isEmpty() || !m_sharing.available())
        return;
    m_sharing.share(m_items);
}

void ShelfModel::reveal() {
    m_workspace.reveal(m_items);
}

void ShelfModel::persist() {
    QStringList paths;
    for (const QUrl& url : m_items) {
        QString path = url.toLocalFile();
        // A folder URL may end in a slash: "/music/" is stored as "/music". The size check keeps
        // the root "/" from becoming empty.
        while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        paths.append(path);
    }
    m_settings.setShelfPaths(paths);
}
