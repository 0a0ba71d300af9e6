#pragma once

#include <QObject>

class NotchSettings;

// Placeholder until the tool is built: reads no usage logs; refresh() does nothing.
class AIUsageModel final : public QObject {
    Q_OBJECT
public:
    explicit AIUsageModel(NotchSettings& settings, QObject* parent = nullptr)
        : QObject(parent), m_settings(settings) {}

    // Unless forced, the model decides itself whether it is time to look again.
    void refresh(bool force) { Q_UNUSED(force) }

private:
    [[maybe_unused]] NotchSettings& m_settings;
};
