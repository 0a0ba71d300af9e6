#pragma once

#include "Zorbel/views/HomeBlockParts.h"

#include <QtGlobal>
#include <optional>
#include <utility>

// The AI usage's home block: a bar for the Codex 5-hour window and one for the Claude block, or a hint.
namespace AIUsageHomeBlock {

// The bars: a bar shows only while its read switch is on and its record is there.
struct Fractions {
    std::optional<double> codex;
    std::optional<double> claude;
    bool hint = false; // neither record shown
    bool operator==(const Fractions&) const = default;
};
// The inputs as the model gives them: the Codex 5-hour window's used percent, when the snapshot has
// that window; the Claude block and peak tokens, when there is a summary.
struct Inputs {
    bool codexSnapshot = false;
    std::optional<double> codexUsedPercent;
    std::optional<std::pair<qint64, qint64>> claudeBlockAndPeak;
};
Fractions fractions(const Inputs& inputs, qint64 budget, bool readCodex, bool readClaude);

void build(const HomeBlockParts::Frame& frame);

} // namespace AIUsageHomeBlock
