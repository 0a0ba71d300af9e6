#pragma once

#include "platform/Updater.h"

// Linux installs Plinvar through its package manager, so the program has no updater of its own:
// it can never check, and automatic downloads stay off.
class UnavailableUpdater final : public Updater {
public:
    bool canCheckForUpdates() const override { return false; }
    void checkForUpdates() override {}
    bool automaticallyDownloadsUpdates() const override { return false; }
    void setAutomaticallyDownloadsUpdates(bool) override {}
    bool canDownloadAutomatically() const override { return false; }
};
