/*
 * Seeds Random and the C library's 48-bit generator alike, then compares both in turn, so integer
 * and floating draws must share one state.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Random.h"

using engine::Random;

TEST(RandomTest, MatchesTheCLibrary48BitFamily) {
    for (long seed : {0L, 1L, 12345L, 1766480000L}) {
        Random::seed(seed);
        srand48(seed);
        for (int i = 0; i < 50; ++i) {
            if (i % 2) {
                EXPECT_EQ(Random::nextLong(), lrand48());
            } else {
                EXPECT_DOUBLE_EQ(Random::nextDouble(), drand48());
            }
        }
    }
}
