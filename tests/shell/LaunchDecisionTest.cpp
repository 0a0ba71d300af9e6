/*
 * Checks the decision made at launch from the arguments and from whether the user has been
 * welcomed before: whether the notch opens, and on which tool. A first launch opens on home
 * whatever was asked for. Later launches open only when --open is given, with the tool left empty
 * if its name is missing or unknown.
 */
#include "Plinvar/LaunchDecision.h"

#include <gtest/gtest.h>

namespace {

struct LaunchCase {
    const char* name;
    QStringList arguments;
    bool welcomed;
    // In order: whether the notch opens, the tool, and a flag that is true just in the
    // first-launch rows.
    LaunchPlan expected;
};

// Arguments begin with the program's path, as they do in argv.
const QString program = QStringLiteral("/usr/bin/plinvar");

class LaunchDecisionTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchDecisionTest, DecidesWhetherAndWhereTheNotchOpens) {
    const LaunchCase& c = GetParam();
    EXPECT_EQ(decideLaunch(c.arguments, c.welcomed), c.expected) << c.name;
}

// With --open --open timer, the second --open is taken as the tool's name; no tool is called that,
// so the tool stays empty and timer is not considered. Tests are named by index, as the case names
// contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, LaunchDecisionTest,
    ::testing::Values(
        LaunchCase{"first launch", {program}, false, {true, NotchTool::home, true}},
        LaunchCase{"first launch ignores the tool asked for",
                   {program, "--open", "weather"},
                   false,
                   {true, NotchTool::home, true}},
        LaunchCase{"later launch stays closed", {program}, true, {false, std::nullopt, false}},
        LaunchCase{"later launch opens on the tool",
                   {program, "--open", "weather"},
                   true,
                   {true, NotchTool::weather, false}},
        LaunchCase{"raw values are case-sensitive",
                   {program, "--open", "Weather"},
                   true,
                   {true, std::nullopt, false}},
        LaunchCase{"--open as the last argument", {program, "--open"}, true, {true, std::nullopt, false}},
        LaunchCase{
            "--open=weather is not --open", {program, "--open=weather"}, true, {false, std::nullopt, false}},
        LaunchCase{"the first --open counts",
                   {program, "--open", "stocks", "--open", "timer"},
                   true,
                   {true, NotchTool::stocks, false}},
        LaunchCase{"the argument after --open is taken even if it is an option",
                   {program, "--open", "--open", "timer"},
                   true,
                   {true, std::nullopt, false}},
        LaunchCase{"an unknown tool opens on the current one",
                   {program, "--open", "spreadsheet"},
                   true,
                   {true, std::nullopt, false}}),
    [](const ::testing::TestParamInfo<LaunchCase>& tested) { return std::to_string(tested.index); });

} // namespace
