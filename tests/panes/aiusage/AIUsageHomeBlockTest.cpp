/*
 * Checks how usage records, a token budget and the two source switches become bar fractions and a
 * hint flag. One table feeds a static function, so no model or widget takes part.
 */
#include "panes/aiusage/AIUsageHomeBlock.h"

#include <gtest/gtest.h>

namespace {

TEST(AIUsageHomeBlock, AIFractionsFollowTheSwitches) {
    using In = AIUsageHomeBlock::Inputs;
    using Out = AIUsageHomeBlock::Fractions;
    const In both{.codexSnapshot = true,
                  .codexUsedPercent = 42.0,
                  .claudeBlockAndPeak = std::pair<qint64, qint64>{50000, 200000}};
    // A snapshot without a percentage draws no bar, yet it counts as a record, so the hint stays
    // off.
    const In noPrimary{
        .codexSnapshot = true, .codexUsedPercent = std::nullopt, .claudeBlockAndPeak = std::nullopt};
    const In nothing{};
    const In noPeak{.codexSnapshot = false,
                    .codexUsedPercent = std::nullopt,
                    .claudeBlockAndPeak = std::pair<qint64, qint64>{7, 0}};
    // A budget of at least 1 is the divisor for Claude, otherwise the peak: 50000 / 100000 is 0.5,
    // while 50000 / 200000 is 0.25.
    const struct {
        In in;
        qint64 budget;
        bool codex, claude;
        Out out;
    } cases[] = {
        {both, 0, true, true, {0.42, 0.25, false}},
        {both, 100000, true, true, {0.42, 0.5, false}},
        {both, -3, true, true, {0.42, 0.25, false}},                     // below 1: the week's peak
        {both, 0, false, true, {std::nullopt, 0.25, false}},             // Codex switched off: its bar goes
        {both, 0, true, false, {0.42, std::nullopt, false}},             // Claude switched off
        {both, 0, false, false, {std::nullopt, std::nullopt, true}},     // kept records do not show
        {noPrimary, 0, true, true, {std::nullopt, std::nullopt, false}}, // nothing at all
        {nothing, 0, true, true, {std::nullopt, std::nullopt, true}},
        {noPeak, 0, true, true, {std::nullopt, 7.0, false}}, // no peak: divided by 1
    };
    for (const auto& c : cases) {
        const Out got = AIUsageHomeBlock::fractions(c.in, c.budget, c.codex, c.claude);
        EXPECT_EQ(got.hint, c.out.hint);
        // Both presences are asserted before the values are compared, so the expected optional is
        // never dereferenced while empty.
        ASSERT_EQ(got.codex.has_value(), c.out.codex.has_value());
        ASSERT_EQ(got.claude.has_value(), c.out.claude.has_value());
        if (got.codex) {
            EXPECT_DOUBLE_EQ(*got.codex, *c.out.codex);
        }
        if (got.claude) {
            EXPECT_DOUBLE_EQ(*got.claude, *c.out.claude);
        }
    }
}

} // namespace
