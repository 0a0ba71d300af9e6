#pragma once

#include <QObject>

// Placeholder until the tool is built: takes no readings; refresh() does nothing.
class SystemModel final : public QObject {
    Q_OBJECT
public:
    explicit SystemModel(QObject* parent = nullptr) : QObject(parent) {}

    // One fresh reading of processor, memory, battery and disk.
    void refresh() {}
};
