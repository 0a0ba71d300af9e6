/*
 * Fills the home block with two usage bars and a hint, and decides which of them show. inputsOf()
 * copies the needed figures out of the model, fractions() works out the bars from these and the
 * settings without touching a widget, and the sync closure in build() puts the result on screen.
 * build() runs sync once itself, and after that the change signals of the settings and the model
 * do.
 */
#include "panes/aiusage/AIUsageHomeBlock.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/aiusage/AIUsageModel.h"
#include "Zorbel/views/MiniBar.h"
#include "panes/aiusage/AIUsageText.h"

#include <QBoxLayout>

namespace AIUsageHomeBlock {

using namespace HomeBlockParts;

namespace {

// The middle dot is not ASCII, so build() must read these titles as UTF-8; read as Latin-1 it
// would turn into two characters.
constexpr const char* codexTitle = "Codex · 5 h";
constexpr const char* claudeTitle = "Claude · 5 h";

Inputs inputsOf(const AIUsageModel& usage) {
    Inputs inputs;
    // The snapshot and its percent are noted apart, since a snapshot can lack the primary window.
    if (const auto& codex = usage.codex()) {
        inputs.codexSnapshot = true;
        if (codex->primary)
            inputs.codexUsedPercent = codex->primary->usedPercent;
    }
    if (const auto& claude = usage.claude())
        inputs.claudeBlockAndPeak = std::pair<qint64, qint64>{claude->blockTokens, claude->peakBlockTokens};
    return inputs;
}

} // namespace

Fractions fractions(const Inputs& inputs, qint64 budget, bool readCodex, bool readClaude) {
    // A record kept from before its switch went off is not shown: the bar would stand still for good.
    const bool codex = readCodex && inputs.codexSnapshot;
    // The same rule for Claude: switch on and summary there.
    const bool claude = readClaude && inputs.claudeBlockAndPeak.has_value();
    Fractions result;
    // Percent to fraction: 45 becomes 0.45. A snapshot without the percent leaves the bar out.
    if (codex && inputs.codexUsedPercent)
        result.codex = *inputs.codexUsedPercent / 100;
    if (claude) {
        const auto [block, peak] = *inputs.claudeBlockAndPeak;
        result.claude = AIUsageText::blockShare(block, peak, budget);
    }
    // Looks at the records and not at the bars. A Codex snapshot without its primary window, with
    // Claude switched off, gives no bar and no hint either.
    result.hint = !codex && !claude;
    return result;
}

void build(const Frame& frame) {
    QWidget* block = frame.block();
    QVBoxLayout* stack = frame.wholeBlock(8);
    auto* codex = new MiniBar(QString::fromUtf8(codexTitle), 0, block);
    codex->setObjectName(QStringLiteral("codex"));
    auto* claude = new MiniBar(QString::fromUtf8(claudeTitle), 0, block);
    claude->setObjectName(QStringLiteral("claude"));
    auto* hint = dimLine(notchText("Connect Codex or Claude Code"), 12, block, QStringLiteral("sparkles"));
    hint->setObjectName(QStringLiteral("hint"));
    stack->addWidget(codex);
    stack->addWidget(claude);
    stack->addWidget(hint);
    NotchSettings& settings = frame.services().settings();
    AIUsageModel& usage = frame.services().aiUsage();
    // The widgets are captured as plain pointers. That holds because they are children of the
    // block, and the connections below use the block as context and so end with it.
    auto sync = [&settings, &usage, codex, claude, hint] {
        const Fractions shown = fractions(inputsOf(usage), settings.claudeBlockBudget(),
                                          settings.readCodexUsage(), settings.readClaudeUsage());
        codex->setVisible(shown.codex.has_value());
        // A hidden bar goes back to 0, so it keeps no old figure.
        codex->setValue(shown.codex.value_or(0));
        claude->setVisible(shown.claude.has_value());
        claude->setValue(shown.claude.value_or(0));
        hint->setVisible(shown.hint);
    };
    // One loop works because these signals share a type; those of AIUsageModel belong to another
    // class and are connected on their own.
    for (auto signal : {&NotchSettings::claudeBlockBudgetChanged, &NotchSettings::readCodexUsageChanged,
                        &NotchSettings::readClaudeUsageChanged})
        QObject::connect(&settings, signal, block, sync);
    QObject::connect(&usage, &AIUsageModel::codexChanged, block, sync);
    QObject::connect(&usage, &AIUsageModel::claudeChanged, block, sync);
    // Both bars start at 0 and nothing has chosen between them and the hint yet.
    sync();
}

} // namespace AIUsageHomeBlock
