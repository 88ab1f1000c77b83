// The texts a number may show instead of a stored one too wide for its cell:
// General again with fewer digits, the literals, sign, local decimal point and
// digit groups of the stored text kept; texts with no General number to
// shorten; the '#' fill.
#include "foundation/SVNumberFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Copies the text by its reported length, so no terminator is needed and the copy stays good
// whatever later calls do to the object's text.
std::u16string TextOf(const SVNumberFit& inFit)
{
    return std::u16string(reinterpret_cast<const char16_t*>(inFit.GetText()), inFit.GetLength());
}

// Runs one whole sequence: StartGeneral once, then NextGeneral until it returns false, with a copy
// taken after each true. A refused start returns the same empty list as a start that has nothing
// shorter to offer, so an empty result does not tell the two apart.
std::vector<std::u16string> Shorter(const std::u16string& inStored, double inValue, char16_t inPoint = u'.',
    char16_t inThousands = u',')
{
    SVNumberFit fit;
    std::vector<std::u16string> texts;
    if (!fit.StartGeneral(reinterpret_cast<const UniChar*>(inStored.data()), UInt32(inStored.size()), inValue, inPoint,
            inThousands))
        return texts;
    while (fit.NextGeneral())
        texts.push_back(TextOf(fit));
    return texts;
}

TEST(SVNumberFit, GeneralGivesFewerDigitsEachTimeAndKeepsWhatSurroundsTheNumber)
{
    struct Case {
        const char* name;
        std::u16string stored;
        double value;
        char16_t point;
        char16_t thousands;
        // In each list a text is shorter than the one before it. 98765432.1 gives 98765432, and
        // 9.88E+07 is absent because it has eight characters too; 9.9E+07 with seven comes next.
        // Group separators do not count in this: 1.2E+06 is as long as the ungrouped 1234568, so
        // $1,234,568 is followed by $1E+06.
        std::vector<std::u16string> texts;
    } const cases[] = {
        {"fraction", u"98765432.1", 98765432.1, u'.', u',', {u"98765432", u"9.9E+07", u"1E+08"}},
        {"literal and groups", u"$1,234,567.5", 1234567.5, u'.', u',', {u"$1,234,568", u"$1E+06"}},
        {"a section's own sign", u"(5.25)", -5.25, u'.', u',', {u"(5.3)", u"(5)"}},
        {"the value's sign", u"-0.000123", -0.000123, u'.', u',', {u"-0.00012", u"-0.0001", u"-1E-04"}},
        {"decimal comma", u"12345,67", 12345.67, u',', u'.', {u"12345,7", u"12346"}},
        {"nothing shorter than its own", u"0,5", 0.5, u',', u'.', {}},
        {"a whole number", u"123456789", 123456789, u'.', u',', {u"1.23E+08", u"1.2E+08", u"1E+08"}},
        {"a negative whole number", u"-12345678", -12345678, u'.', u',', {u"-1.2E+07", u"-1E+07"}},
        {"a percent as shown", u"12.3456%", 12.3456, u'.', u',', {u"12.346%", u"12.35%", u"12.3%", u"12%"}},
        {"scientific already", u"2.206955369E+11", 220695536930.0, u'.', u',',
            {u"2.20695537E+11", u"2.2069554E+11", u"2.206955E+11", u"2.20696E+11", u"2.207E+11",
                u"2.21E+11", u"2.2E+11", u"2E+11"}},
        // A stored text longer than any General text starts where General's texts stop growing.
        {"digits beyond General's", std::u16string(300, u'1'), 5, u'.', u',', {u"5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole lists are compared, so the order of the texts and the point where the sequence
        // ends count as well.
        EXPECT_EQ(Shorter(c.stored, c.value, c.point, c.thousands), c.texts);
    }
}

// Here the return value of StartGeneral is tested directly. "12 m2" is refused for the second run
// of digits after the number, and NaN although its stored text is a plain digit.
TEST(SVNumberFit, TextsWithoutAGeneralNumberToShortenAreRefused)
{
    struct Case {
        const char* name;
        std::u16string stored;
        double value;
    } const cases[] = {
        {"digits among the literals", u"12 m2", 12},
        {"no digits", u"#NUM!", 1},
        {"a letter inside the number", u"12x34", 12},
        {"a value no text can show", u"5", std::nan("")},
        {"empty", u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SVNumberFit fit;
        EXPECT_FALSE(fit.StartGeneral(reinterpret_cast<const UniChar*>(c.stored.data()), UInt32(c.stored.size()),
            c.value, '.', ','));
    }
}

// One object is filled twice, the second time with a smaller count, so hashes left over from the
// first call would show.
TEST(SVNumberFit, HashesFillTheCount)
{
    SVNumberFit fit;
    fit.SetHashes(4);
    EXPECT_EQ(TextOf(fit), u"####");
    fit.SetHashes(1);
    EXPECT_EQ(TextOf(fit), u"#");
}

} // namespace
