#include "Zorbel/tools/shelf/ShelfModel.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/Observe.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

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

ShelfModel::ShelfModel(NotchSettings& settings, QObject* parent) : QObject(parent), settings(settings) {
    QList<QUrl> stored;
    for (const QString& path : settings.shelfPaths())
        stored.append(QUrl::fromLocalFile(path));
    m_items = existing(stored); // the stored list is left as it is until the next change
}

// One spelling per file: "/a/b/", "/a/./b" and "/a/c/../b" are all "/a/b".
QString ShelfModel::cleanedPath(const QUrl& url) {
    return QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
}

void ShelfModel::add(const QList<QUrl>& urls) {
    QSet<QString> held;
    for (const QUrl& url : std::as_const(m_items))
        held.insert(cleanedPath(url));
    QList<QUrl> added;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = cleanedPath(url);
        if (held.contains(path))
            continue;
        held.insert(path);
        added.append(QUrl::fromLocalFile(path));
    }
    if (added.isEmpty())
        return;
    observe::edit(
        this, m_items, [&added](QList<QUrl>& items) { items.append(added); }, &ShelfModel::itemsChanged);
    persist();
}

void ShelfModel::prune() {
    const QList<QUrl> kept = existing(m_items);
    if (kept == m_items)
        return;
    observe::assign(this, m_items, kept, &ShelfModel::itemsChanged);
    persist();
}

void ShelfModel::persist() {
    QStringList paths;
    for (const QUrl& url : m_items) {
        QString path = url.toLocalFile();
        while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        paths.append(path);
    }
    settings.setShelfPaths(paths);
}
