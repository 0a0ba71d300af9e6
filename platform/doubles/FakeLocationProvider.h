#pragma once

#include "platform/Location.h"

#include <memory>
#include <optional>
#include <variant>

// Location answered from a script: the test decides what the next request reports (fixes, an empty
// list, or a failure standing for a refusal) and when (`complete()`).
class FakeLocationProvider final : public LocationProvider {
public:
    struct Failure {};
    using Outcome = std::variant<QList<LocationFix>, Failure>;

    std::unique_ptr<LocationRequest> request(std::function<void(QList<LocationFix>)> updated,
                                             std::function<void()> failed) override {
        ++m_requests;
        auto pending = std::make_shared<Pending>(Pending{std::move(updated), std::move(failed)});
        m_pending = pending;
        return std::make_unique<Handle>(std::move(pending));
    }

    // What the next completion reports.
    void script(Outcome outcome) { m_outcome = std::move(outcome); }
    // Delivers the scripted outcome to the latest request; false when that request was dropped (or none
    // was made).
    bool complete() {
        const std::shared_ptr<Pending> pending = m_pending.lock();
        if (!pending)
            return false;
        if (const auto* fixes = std::get_if<QList<LocationFix>>(&m_outcome))
            pending->updated(*fixes);
        else
            pending->failed();
        return true;
    }
    // Whether the latest request's handle is still held.
    bool pending() const { return !m_pending.expired(); }
    int requests() const { return m_requests; }

private:
    struct Pending {
        std::function<void(QList<LocationFix>)> updated;
        std::function<void()> failed;
    };
    struct Handle final : LocationRequest {
        explicit Handle(std::shared_ptr<Pending> pending) : m_pending(std::move(pending)) {}
        std::shared_ptr<Pending> m_pending;
    };

    Outcome m_outcome = Failure{};
    std::weak_ptr<Pending> m_pending;
    int m_requests = 0;
};
