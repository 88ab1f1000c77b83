#include "plugins/common/ContinuedFraction.h"
#include "plugins/common/ExFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The fraction closest to the value among the denominators the digits allow, as Python's
// fractions.Fraction(value).limit_denominator(10**digits - 1) gives it.
TEST(ContinuedFraction, ChoosesTheClosestFractionWithinTheDigits)
{
    struct Case { double value; SInt16 digits; UInt32 numerator; UInt32 denominator; } const cases[] = {
        {0.5, 1, 1, 2},
        {0.33, 1, 1, 3},
        {0.33, 3, 33, 100},
        {3.14159265, 2, 311, 99}, // between the convergents 22/7 and 355/113
        {3.14159265, 3, 355, 113},
        {0, 3, 0, 1},
        {3, 1, 3, 1},
        {0.999, 1, 1, 1},
        {12.3 - 12, 1, 2, 7}, // not the convergent 1/3
        {0.3, 1, 2, 7},
        {1.27 - 1, 2, 17, 63},
        {0.89, 2, 81, 91},
        {0.94, 1, 8, 9},
        {0.07, 1, 1, 9}, // not 0: the first convergent's neighbour
        {0.03, 2, 2, 67},
        {1e-300, 2, 0, 1},
        {std::numeric_limits<double>::quiet_NaN(), 2, 0, 1},
        {1e300, 2, 0, 1}, // no 32-bit convergent
        {19.882977078477516, 5, 1028785, 51742}, // closer than 386028/19415, within 1e-10 of it
        {0.1234567890123, 12, 467744829, 3788733149u}, // any 32-bit denominator
        {4294967294.4, 1, 4294967294u, 1}, // numerators within 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        double value = c.value;
        ExFract fraction = {99, 99};
        ExFormat::FloatToFraction(&value, c.digits, &fraction);
        EXPECT_EQ(fraction.numerator, c.numerator);
        EXPECT_EQ(fraction.denominator, c.denominator);
    }
}

TEST(ContinuedFraction, FixedDenominatorRoundsTheNumerator)
{
    struct Case { double value; UInt32 denominator; UInt32 numerator; } const cases[] = {
        {0.7, 4, 3}, {0.99, 4, 4}, {0.125, 8, 1}, {0.5, 16, 8}, {1e300, 4, 4294967295u},
    };
    for (const Case& c : cases) {
        double value = c.value;
        ExFract fraction = {0, c.denominator};
        EXPECT_EQ(ExFormat::CalculateNumerator(&value, &fraction), c.numerator) << c.value;
        EXPECT_EQ(fraction.numerator, c.numerator);
    }
}

// The expansion of 1/2: 0/1, then 1/2, where it ends.
TEST(ContinuedFraction, StepsAndRestart)
{
    continued_fraction expansion(1, 2);
    EXPECT_EQ(expansion.step(1), 1);
    EXPECT_EQ(expansion.numerator(), 0u);
    EXPECT_EQ(expansion.denumerator(), 1u);
    EXPECT_EQ(expansion.next_quotient(), 2u);
    EXPECT_EQ(expansion.step(1, 1), 0) << "1/2 is past a denominator of 1";
    EXPECT_EQ(expansion.step(1), 1);
    EXPECT_EQ(expansion.numerator(), 1u);
    EXPECT_EQ(expansion.denumerator(), 2u);
    EXPECT_EQ(expansion.next_quotient(), 0u);
    EXPECT_EQ(expansion.step(5), 0);
    expansion.restart();
    EXPECT_EQ(expansion.numerator(), 1u);
    EXPECT_EQ(expansion.denumerator(), 0u);
}

} // namespace
