/*
 * Checks used memory over total, where a total below 1 counts as 1: 3 of 0.5 gives 3, not 6.
 */
#include "panes/system/SystemHomeBlock.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemHomeBlock, MemoryTotalZeroDividesByOne) {
    EXPECT_DOUBLE_EQ(SystemHomeBlock::memoryFraction(0.5, 0), 0.5);
    EXPECT_DOUBLE_EQ(SystemHomeBlock::memoryFraction(4, 16), 0.25);
    EXPECT_DOUBLE_EQ(SystemHomeBlock::memoryFraction(3, 0.5), 3);
}

} // namespace
