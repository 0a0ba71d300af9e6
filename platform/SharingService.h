#pragma once

#include <QList>
#include <QUrl>

// Sending files to a nearby device. Where the desktop has no such service `available` is false and
// `share` does nothing.
class SharingService {
public:
    virtual ~SharingService() = default;
    virtual bool available() const = 0;
    virtual void share(const QList<QUrl>& urls) = 0;
};
