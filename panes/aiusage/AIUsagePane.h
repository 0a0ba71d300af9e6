#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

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
    // Rebuilds the cards only when what they hold changes shape (a source switched on, a reading
    // arrives, a window appears); otherwise their texts and bars follow in place, so a button keeps
    // its press across the hub's ticks.
    void refresh();
    QList<bool> shape() const;
    void rebuild();
    void fillCodex(QVBoxLayout* content);
    void fillClaude(QVBoxLayout* content);

    AIUsageModel& m_usage;
    NotchSettings& m_settings;
    QDateTime m_now;
    UsageCard* m_codex = nullptr;
    UsageCard* m_claude = nullptr;
    QList<bool> m_shape;
    QList<std::function<void()>> m_updates; // one per widget whose text or value follows the model
};
