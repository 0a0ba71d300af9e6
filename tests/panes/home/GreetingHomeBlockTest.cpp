/*
 * Pairs the hours on both sides of each change of greeting with names of several shapes, then
 * checks the name split and the ends of the day.
 */
#include "panes/home/GreetingHomeBlock.h"

#include <gtest/gtest.h>

namespace {

TEST(GreetingHomeBlock, GreetingByHourAndName) {
    // Each word sits at the index of its hour: the greeting changes between 5 and 6, 12 and 13,
    // and 19 and 20.
    const int hours[] = {5, 6, 12, 13, 19, 20};
    const char* words[] = {"Good night",     "Good morning",   "Good morning",
                           "Good afternoon", "Good afternoon", "Good evening"};
    // Extra spaces and trailing commas drop out, and a blank name leaves just "!".
    const struct {
        const char* name;
        const char* suffix;
    } names[] = {
        {"Jane Doe", ", Jane!"},    {"  Jane  Doe", ", Jane!"}, {"", "!"}, {"   ", "!"},
        {"Jane Doe,,,", ", Jane!"},
    };
    for (int i = 0; i < 6; ++i)
        for (const auto& n : names)
            EXPECT_EQ(GreetingHomeBlock::greeting(hours[i], QString::fromUtf8(n.name)),
                      QString::fromUtf8(words[i]) + QString::fromUtf8(n.suffix))
                << hours[i] << " '" << n.name << "'";
    // Only U+0020 splits: a tab is part of the word.
    EXPECT_EQ(GreetingHomeBlock::firstName(QStringLiteral("Jane\tDoe")), QStringLiteral("Jane\tDoe"));
    EXPECT_EQ(GreetingHomeBlock::greetingWord(0), "Good night");
    EXPECT_EQ(GreetingHomeBlock::greetingWord(23), "Good evening");
}

} // namespace
