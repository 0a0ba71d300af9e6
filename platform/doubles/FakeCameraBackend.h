#pragma once

#include "platform/CameraBackend.h"

#include <QStringList>

// Test double: a settable permission and configuration result, an access answer the test releases,
// and every start and stop recorded in order. Frames and failures are sent with `deliver` and `fail`.
class FakeCameraBackend final : public CameraBackend {
    Q_OBJECT
public:
    Status authorizationStatus() const override { return status; }
    void requestAccess(std::function<void()> done) override {
        ++accessRequests;
        pendingAnswer = std::move(done);
    }
    bool configureDefault() override {
        calls.append(QStringLiteral("configure"));
        return configures;
    }
    void startRunning() override { calls.append(QStringLiteral("start")); }
    void stopRunning() override { calls.append(QStringLiteral("stop")); }

    // The user answers the prompt: the status becomes `answer` and the model hears of it.
    void answer(Status answer) {
        status = answer;
        if (auto done = std::exchange(pendingAnswer, nullptr))
            done();
    }
    void deliver(const QImage& frame) { emit frameArrived(frame); }
    void fail() { emit failed(); }

    Status status = authorized;
    bool configures = true;
    int accessRequests = 0;
    std::function<void()> pendingAnswer;
    QStringList calls;
};
