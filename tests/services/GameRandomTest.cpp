/*
 * Pins the arithmetic behind random draws: a raw draw maps into 0 up to but not including 1, and a
 * pick stays below its bound, with 0 for a bound that is not positive.
 */
#include <gtest/gtest.h>

#include "services/GameRandom.h"

TEST(GameRandom, TheLargestDrawStaysBelowOne)
{
    const long largest = 2147483647;
    EXPECT_LT(GameRandom::unitOf(largest), 1.0);
    // 1073741824 gives 0.5, so the divisor is 2^31; float's 24-bit mantissa rounds (2^31 - 1) /
    // 2^31 up to 1.0.
    EXPECT_EQ(static_cast<float>(GameRandom::unitOf(largest)), 1.0f) << "why the draw is kept in double";
    EXPECT_EQ(GameRandom::unitOf(0), 0.0);
    EXPECT_EQ(GameRandom::unitOf(1073741824), 0.5);
}

TEST(GameRandom, PicksStayInRange)
{
    ::srand48(7);
    for (int i = 0; i < 1000; ++i) {
        int n = GameRandom::pick(5);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 5);
    }
    EXPECT_EQ(GameRandom::pick(0), 0);
    EXPECT_EQ(GameRandom::pick(-3), 0);
}
