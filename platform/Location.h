#pragma once

#include <QList>
#include <functional>
#include <memory>

// One position fix, in degrees.
struct LocationFix {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const LocationFix&) const = default;
};

// A location request under way. Dropping the handle cancels it: no callback runs after that.
class LocationRequest {
public:
    virtual ~LocationRequest() = default;
};

// The current position, one fix at a time, for the weather place. Accuracy of about a kilometre is
// enough; the platform decides how it finds it (and whether the user allows it).
class LocationProvider {
public:
    virtual ~LocationProvider() = default;

    // Starts a one-shot request. Later, on the main thread and never from inside this call, exactly one
    // of the two callbacks runs once: `updated` with the fixes found (possibly none, the last being the
    // newest) or `failed` when no position can be had (no service, refused, timed out). Neither runs
    // once the returned handle is gone.
    virtual std::unique_ptr<LocationRequest> request(std::function<void(QList<LocationFix>)> updated,
                                                     std::function<void()> failed) = 0;
};
