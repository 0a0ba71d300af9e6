#pragma once

#include <QObject>

// Placeholder until the tool is built: no camera; start() and stop() do nothing.
class MirrorModel final : public QObject {
    Q_OBJECT
public:
    explicit MirrorModel(QObject* parent = nullptr) : QObject(parent) {}

    // Both may be called repeatedly.
    void start() {}
    void stop() {}
};
