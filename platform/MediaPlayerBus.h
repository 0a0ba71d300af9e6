#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// The session bus as far as music players go: which names have an owner, one player's properties and
// its transport methods. Every operation answers through `done` exactly once, on the main thread, also
// on errors and timeouts, unless `context` is gone by then. Nothing here ever starts a service that
// is not running.
class MediaPlayerBus {
public:
    virtual ~MediaPlayerBus() = default;

    struct Properties {
        enum class Status { ok, denied, failed };
        Status status = Status::failed;
        // The player interface's properties as plain values: `Metadata` is a map, arrays are lists.
        QVariantMap values;
        bool operator==(const Properties&) const = default;
    };

    // Every name on the bus that has an owner right now; none when the bus could not be asked.
    virtual void listNames(QObject* context, std::function<void(std::optional<QStringList>)> done) = 0;
    // All properties of the player interface of `name`.
    virtual void properties(const QString& name, QObject* context, std::function<void(Properties)> done) = 0;
    // Calls a method without arguments ("PlayPause", "Next", "Previous") on the player interface of
    // `name`; true when the player answered without an error.
    virtual void call(const QString& name, const QString& method, QObject* context,
                      std::function<void(bool)> done) = 0;
};
