#pragma once

// The maker's companion application, which can draw its own notch. Plinvar steps aside while the
// companion runs with that feature switched on.
class CompanionApp {
public:
    virtual ~CompanionApp() = default;

    // The last answer to whether it runs (false until there is one).
    virtual bool isRunning() const = 0;
    // Asks afresh whether it runs; where asking takes time the answer comes later.
    virtual void refresh() {}
    // The companion's own "notch.enabled" preference; missing or unreadable reads as false.
    virtual bool notchEnabled() const = 0;

    // The companion claims the notch only while both hold.
    bool claimsNotch() const { return isRunning() && notchEnabled(); }
};
