/*
 * Checks fix, a signed number with 16 bits for the whole part and 16 for the fraction. The tests
 * compare raw bits, as rounding and saturation show there exactly. The argument's type decides its
 * meaning, so the SInt16 casts matter: an SInt16 is a whole number, a long or int is raw bits, and
 * a double is a value.
 */
#include "foundation/Fix.h"

#include <gtest/gtest.h>

namespace {

// The conversion to long gives the stored bits, not the whole part: 1.5 reads as 0x18000.
long Raw(fix value)
{
    return long(value);
}

TEST(Fix, ConstructsFromRawBitsWholeNumbersRatiosAndDoubles)
{
    EXPECT_EQ(Raw(fix()), 0);
    EXPECT_EQ(Raw(fix(SInt16(3))), 0x30000);
    EXPECT_EQ(Raw(fix(3L)), 3);
    EXPECT_EQ(Raw(fix(3)), 3);
    EXPECT_EQ(Raw(fix(SInt16(-1))), -0x10000);
    // 12 / 10 * 65536 is 78643.2, stored as 0x13333.
    EXPECT_EQ(Raw(fix(SInt16(12), SInt16(10))), 0x13333);
    EXPECT_EQ(Raw(fix(SInt16(1), SInt16(0))), kFixedPosInfinity);
    EXPECT_EQ(Raw(fix(1.5)), 0x18000);

    fix value;
    value = SInt16(2);
    EXPECT_EQ(Raw(value), 0x20000);
    value = 7L;
    EXPECT_EQ(Raw(value), 7);
    value = -0.25;
    EXPECT_EQ(Raw(value), -0x4000);
    value.assign(SInt16(1), SInt16(4));
    EXPECT_EQ(Raw(value), 0x4000);
}

TEST(Fix, CompoundOperators)
{
    fix value(1.5);
    value *= SInt16(3);
    EXPECT_EQ(Raw(value), 0x48000); // 4.5

    value = SInt16(1);
    value /= SInt16(4);
    EXPECT_EQ(Raw(value), 0x4000); // 0.25

    value = SInt16(1);
    value /= SInt16(0);
    EXPECT_EQ(Raw(value), kFixedPosInfinity);

    value = SInt16(2);
    value *= fix(0.5);
    EXPECT_EQ(Raw(value), 0x10000);

    value += SInt16(2);
    // An int is added as raw bits, so 0x8000 is a half. The sum is 1 + 2 + 0.5 + 0.25.
    value += 0x8000;
    value += 0.25;
    EXPECT_EQ(Raw(value), 0x3C000); // 3.75
    value -= SInt16(1);
    value -= 0.75;
    value -= fix(0x8000);
    EXPECT_EQ(Raw(value), 0x18000); // 1.5
    // Decrementing takes away one whole, 0x10000, not the lowest bit.
    EXPECT_EQ(Raw(--value), 0x8000);

    fix big(SInt16(0x7FFF));
    big *= fix(SInt16(4));
    // 32767 * 4 does not fit in 16 bits, so the result stays at the largest value instead of
    // wrapping.
    EXPECT_EQ(Raw(big), kFixedPosInfinity);
}

TEST(Fix, RoundsHalvesUpwards)
{
    struct Case {
        double value;
        long rounded;
        SInt16 whole;
    };
    // A half goes towards positive infinity, so -2.5 becomes -2. Converting to SInt16 has to round
    // the same way instead of dropping the fraction.
    const Case cases[] = {
        {2.5, 0x30000, 3},
        {-2.5, -0x20000, -2},
        {-1.5, -0x10000, -1},
        {2.49998, 0x20000, 2},
        {0.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        fix value(c.value);
        EXPECT_EQ(Raw(value.round()), c.rounded);
        EXPECT_EQ(Raw(value), c.rounded); // rounds in place
        EXPECT_EQ(SInt16(fix(c.value)), c.whole);
    }
    EXPECT_EQ(SInt16(fix(0x17FFF)), 1);
    EXPECT_EQ(SInt16(fix(0x18000)), 2);
}

TEST(Fix, RoundingSaturatesAtTheEndsOfTheRange)
{
    struct Case {
        long raw;
        long rounded;
        SInt16 whole;
    };
    // 0x7FFF8000 is 32767.5, which would round to 32768 and saturates. One bit less rounds down to
    // 32767.
    const Case cases[] = {
        {0x7FFFFFFF, kFixedPosInfinity, 0x7FFF}, // 32768 is past the range
        {0x7FFF8000, kFixedPosInfinity, 0x7FFF},
        {0x7FFF7FFF, 0x7FFF0000, 0x7FFF},
        {kFixedNegInfinity, kFixedNegInfinity, -0x8000},
        {kFixedNegInfinity + 1, kFixedNegInfinity, -0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        fix value(c.raw);
        EXPECT_EQ(Raw(value.round()), c.rounded);
        EXPECT_EQ(SInt16(fix(c.raw)), c.whole);
    }
}

TEST(Fix, TwoOperandResultsAreIndependentValues)
{
    const fix a(SInt16(1)), b(SInt16(2)), c(SInt16(10)), d(SInt16(4));
    // Both results live on: one operation does not overwrite the other.
    const fix sum = a + b;
    const fix difference = c - d;
    EXPECT_EQ(Raw(sum), 0x30000);
    EXPECT_EQ(Raw(difference), 0x60000);
    EXPECT_EQ(Raw(a + b), Raw(sum));

    EXPECT_EQ(Raw(fix(1.5) * fix(SInt16(2))), 0x30000);
    // 65536 / 3 is 21845.33, stored as 0x5555.
    EXPECT_EQ(Raw(fix(SInt16(1)) / fix(SInt16(3))), 0x5555);
    // Division by zero takes its sign from the dividend.
    EXPECT_EQ(Raw(fix(SInt16(-1)) / fix()), kFixedNegInfinity);
    // The long operand is raw, so only the lowest bit is subtracted.
    EXPECT_EQ(Raw(fix(SInt16(1)) - 1L), 0xFFFF);

    EXPECT_TRUE(fix(SInt16(-1)) < fix(0.5));
    EXPECT_TRUE(fix(0.5) > fix(SInt16(-1)));
    EXPECT_FALSE(fix(0.5) > fix(0.5));
}

TEST(Fix, RawPointerAndAggregates)
{
    fix value;
    *value.getPtr() = 0x28000;
    EXPECT_EQ(Raw(value), 0x28000);

    const FixPoint point;
    EXPECT_EQ(Raw(point.h), 0);
    EXPECT_EQ(Raw(point.v), 0);
    FixRect rect;
    rect.right = SInt16(5);
    const FixRect copy = rect;
    EXPECT_EQ(Raw(copy.left), 0);
    EXPECT_EQ(Raw(copy.right), 0x50000);

    EXPECT_TRUE((Point{1, 2} == Point{1, 2}));
    EXPECT_TRUE((Point{1, 2} != Point{2, 1}));
}

} // namespace
