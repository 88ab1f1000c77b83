/*
 * Checks the fixed-point functions against exact bit patterns, so a result off by one unit of
 * 1/65536 fails. Multiplication and division share one table through a function pointer, while
 * ratios and double conversions have their own tests. Many inputs sit at rounding halves, zero
 * divisors and the two ends of the range.
 */
#include "toolbox/math/FixMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct BinaryCase {
    const char* what;
    Fixed (*op)(Fixed, Fixed);
    Fixed a;
    Fixed b;
    Fixed expected;
};

TEST(FixMath, MultipliesAndDividesWithRoundingAndSaturation)
{
    // The thirds show both directions of rounding: 65536 / 3 = 21845.33 falls to 0x5555, and
    // 131072 / 3 = 43690.67 rises to 0xAAAB.
    const BinaryCase cases[] = {
        {"1.5 * 2", FixMul, 0x18000, 0x20000, 0x30000},
        {"-1.5 * 2", FixMul, -0x18000, 0x20000, -0x30000},
        {"smallest * 0.5 rounds half away", FixMul, 1, 0x8000, 1},
        {"-smallest * 0.5 rounds half away", FixMul, -1, 0x8000, -1},
        {"smallest * 0.25 rounds to 0", FixMul, 1, 0x4000, 0},
        {"overflow saturates up", FixMul, 0x7FFF0000, 0x20000, kFixedPosInfinity},
        {"overflow saturates down", FixMul, 0x7FFF0000, -0x20000, kFixedNegInfinity},
        {"1 / 4", FixDiv, 0x10000, 0x40000, 0x4000},
        {"1 / 3 rounds", FixDiv, 0x10000, 0x30000, 0x5555},
        {"2 / 3 rounds up", FixDiv, 0x20000, 0x30000, 0xAAAB},
        {"-2 / 3 rounds away", FixDiv, -0x20000, 0x30000, -0xAAAB},
        {"quotient overflow", FixDiv, 0x40000000, 0x100, kFixedPosInfinity},
        {"negative quotient overflow", FixDiv, -0x40000000, 0x100, kFixedNegInfinity},
        {"positive / 0", FixDiv, 0x10000, 0, kFixedPosInfinity},
        {"zero / 0", FixDiv, 0, 0, kFixedPosInfinity},
        {"negative / 0", FixDiv, -1, 0, kFixedNegInfinity},
        {"most negative / -1", FixDiv, kFixedNegInfinity, -0x10000, kFixedPosInfinity},
    };
    for (const BinaryCase& c : cases) {
        // Names the failing row, since the rows share a single EXPECT line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.op(c.a, c.b), c.expected);
    }
}

TEST(FixMath, RatioOfWholeNumbers)
{
    // 1.2 * 65536 is 78643.2, which rounds to 78643, or 0x13333.
    EXPECT_EQ(FixRatio(12, 10), 0x13333);
    EXPECT_EQ(FixRatio(-1, 2), -0x8000);
    EXPECT_EQ(FixRatio(32767, 1), 0x7FFF0000);
    // -32768 * 65536 is exactly the smallest Fixed, so this result is reached without clamping.
    EXPECT_EQ(FixRatio(-32768, 1), kFixedNegInfinity);
    EXPECT_EQ(FixRatio(5, 0), kFixedPosInfinity);
    EXPECT_EQ(FixRatio(-5, 0), kFixedNegInfinity);
}

TEST(FixMath, ConvertsDoubles)
{
    EXPECT_EQ(X2Fix(1.0), 0x10000);
    EXPECT_EQ(X2Fix(-2.5), -0x28000);
    EXPECT_EQ(X2Fix(1.2), 0x13333);
    EXPECT_EQ(X2Fix(1e12), kFixedPosInfinity);
    EXPECT_EQ(X2Fix(-1e12), kFixedNegInfinity);
    EXPECT_EQ(X2Fix(std::numeric_limits<double>::infinity()), kFixedPosInfinity);
    EXPECT_EQ(X2Fix(std::nan("")), 0);
    EXPECT_EQ(Fix2X(0x18000), 1.5);
    EXPECT_EQ(Fix2X(kFixedNegInfinity), -32768.0);
}

} // namespace
