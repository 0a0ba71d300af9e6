/*
 * Pins how a fraction becomes percent text: what follows the whole percent is dropped, and values
 * that make no sensible number give a dash.
 */
#include "Zorbel/views/MiniBar.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(MiniBar, PercentTextTruncatesAndDashesWhatIsNoNumber) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // In doubles 0.29 * 100 is just under 29, so a bare cut would show 28%; yet 0.999 must stay at
    // 99%.
    const std::pair<double, const char*> percents[] = {
        {0.29, "29%"},  {0.57, "57%"},  {0.58, "58%"},   {1.13, "113%"}, {1.14, "114%"}, {1.15, "115%"},
        {1.16, "116%"}, {0.999, "99%"}, {1.234, "123%"}, {-0.004, "0%"}, {0.5, "50%"},   {1.5, "150%"},
        {nan, "–%"},    {inf, "–%"},    {-inf, "–%"},    {1e300, "–%"},
    };
    for (const auto& [value, text] : percents)
        EXPECT_EQ(MiniBar::percentText(value), QString::fromUtf8(text)) << value;
}

} // namespace
