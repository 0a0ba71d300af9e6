#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Whether a folder can be listed, told apart by why not.
enum class FolderAccess { readable, missing, denied, failed };

class FolderProbe {
public:
    virtual ~FolderProbe() = default;
    // Lists `path` away from the main thread; `done` runs once on the main thread unless `context`
    // is gone by then.
    virtual void probe(const QString& path, QObject* context, std::function<void(FolderAccess)> done) = 0;
};
