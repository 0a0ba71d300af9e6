#pragma once

#include <QList>
#include <QUrl>

// The desktop's file handling: opening a file with its application, showing files in the file
// manager.
class Workspace {
public:
    virtual ~Workspace() = default;
    virtual void open(const QUrl& url) = 0;
    // Shows the files selected in a file manager window; nothing happens for an empty list.
    virtual void reveal(const QList<QUrl>& urls) = 0;
};
