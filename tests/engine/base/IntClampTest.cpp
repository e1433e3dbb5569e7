/*
 * Checks at the edges of int that a double is truncated toward zero and then held in range, and
 * that the fit test agrees with the clamp.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/base/IntClamp.h"

using engine::clampToInt;
using engine::fitsInt;

// Every number a file or script may hold lands on the same int everywhere.
TEST(IntClamp, OutsideNumbersLandInRange) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        double v;
        bool fits;
        int clamped;
    };
    // The fraction is dropped before the range is judged, so 2147483647.9 still fits as INT_MAX
    // while 2147483648.0 does not.
    const Case cases[] = {
        {0, true, 0},
        {-7.9, true, -7},  // truncated, as a cast does
        {7.9, true, 7},
        {2147483647.0, true, INT_MAX},
        {2147483647.9, true, INT_MAX},
        {2147483648.0, false, INT_MAX},
        {-2147483648.0, true, INT_MIN},
        {-2147483648.9, true, INT_MIN},
        {-2147483649.0, false, INT_MIN},
        {1e38, false, INT_MAX},
        {-1e38, false, INT_MIN},
        {inf, false, INT_MAX},
        {-inf, false, INT_MIN},
        {nan, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitsInt(c.v), c.fits) << c.v;
        EXPECT_EQ(clampToInt(c.v), c.clamped) << c.v;
    }
    EXPECT_EQ(clampToInt(1e12, -100, 100), 100);
    EXPECT_EQ(clampToInt(-1e12, -100, 100), -100);
    // NaN has no nearest bound, so it gives the fourth argument, or 0 when none is passed.
    EXPECT_EQ(clampToInt(nan, -100, 100, 5), 5);
}
