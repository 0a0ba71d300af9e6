#pragma once

#include <QObject>

class NotchSettings;

// Placeholder until the tool is built: records no history; poll() does nothing.
class ClipboardModel final : public QObject {
    Q_OBJECT
public:
    explicit ClipboardModel(NotchSettings& settings, QObject* parent = nullptr)
        : QObject(parent), m_settings(settings) {}

    void poll() {}

private:
    [[maybe_unused]] NotchSettings& m_settings;
};
