#pragma once

#include "platform/Updater.h"

// An updater whose abilities tests choose; counts the checks asked of it.
class FakeUpdater final : public Updater {
public:
    bool canCheckForUpdates() const override { return canCheck; }
    void checkForUpdates() override { ++checks; }
    bool automaticallyDownloadsUpdates() const override { return automatic; }
    void setAutomaticallyDownloadsUpdates(bool on) override { automatic = on; }
    bool canDownloadAutomatically() const override { return true; }

    bool canCheck = true;
    bool automatic = false;
    int checks = 0;
};
