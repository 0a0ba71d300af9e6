#pragma once

#include <QDateTime>
#include <QWidget>

class AIUsageModel;
class NotchSettings;
class QHBoxLayout;
class QVBoxLayout;
class UsageCard;

// The AI-usage tool's pane: a card for Codex's plan limits and one for Claude Code's tokens. A card
// whose source is off explains what it would read and offers Connect.
class AIUsagePane final : public QWidget {
    Q_OBJECT
public:
    AIUsagePane(AIUsageModel& usage, NotchSettings& settings, QDateTime now, QWidget* parent = nullptr);

    // The hub's time: the relative texts follow it.
    void setNow(const QDateTime& now);

private:
    void rebuild();
    void fillCodex(QVBoxLayout* content);
    void fillClaude(QVBoxLayout* content);

    AIUsageModel& m_usage;
    NotchSettings& m_settings;
    QDateTime m_now;
    UsageCard* m_codex = nullptr;
    UsageCard* m_claude = nullptr;
};
