#pragma once

// The software updater: started once at launch, asked to check on request, and carrying the
// user's choice of automatic downloads.
class Updater {
public:
    virtual ~Updater() = default;

    virtual bool canCheckForUpdates() const = 0;
    virtual void checkForUpdates() = 0;
    virtual bool automaticallyDownloadsUpdates() const = 0;
    // Ignored where automatic downloads cannot be offered.
    virtual void setAutomaticallyDownloadsUpdates(bool on) = 0;
    // Whether the flag above can be changed at all.
    virtual bool canDownloadAutomatically() const = 0;
};
