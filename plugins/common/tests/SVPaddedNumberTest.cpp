// A number wider than its column of padded text is written as the cell pane draws it, never cut:
// General and '@' with fewer digits, any other format (and what nothing fits) '#' across the column.
#include "plugins/common/SVPaddedNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Measures text at one unit per UniChar, whatever the characters are, so the widths in the cases
// below are plain character counts.
UInt32 Units(const UniChar*, UInt32 count)
{
    return count;
}

SVFCellAltData Number(double value, UInt32 flags)
{
    SVFCellAltData number {};
    number.kind = kSVValueNumber;
    number.value.number = value;
    number.formatFlags = flags;
    return number;
}

TEST(SVPaddedNumber, AWideNumberIsShortenedOrFilledNeverCut)
{
    struct Case {
        const char* name;
        std::u16string stored;
        SVFCellAltData value;
        UInt32 width;
        const char16_t* written; // null: the stored text stays
    };
    // Built by hand because Number always sets the kind to kSVValueNumber.
    SVFCellAltData integer {};
    integer.kind = kSVValueInteger;
    integer.value.integer = 1234567;
    integer.formatFlags = kSVFormatGeneral;
    SVFCellAltData text {};
    text.kind = kSVValueText;
    // Several widths sit right at the edge: 1.2346E+12 takes exactly the 10 units given and one
    // more digit would need 11; 1E+06 fills its 5, where 1.2E+06 would need 7. For the small
    // negative number even -1E-04 takes 6 units, more than its 4, so the column is filled instead.
    const Case cases[] = {
        {"General that fits", u"1234567890123", Number(1234567890123, kSVFormatGeneral), 13, nullptr},
        {"General too wide", u"1234567890123", Number(1234567890123, kSVFormatGeneral), 10, u"1.2346E+12"},
        {"General where nothing fits", u"-0.000123456789012346", Number(-0.000123456789012346, kSVFormatGeneral), 4,
            u"####"},
        {"General's percent", u"12.3456%", Number(0.123456, kSVFormatGeneral | kSVFormatPercent), 6, u"12.35%"},
        {"an integer", u"1234567", integer, 5, u"1E+06"},
        {"'@'", u"2.206955369E+11", Number(220695536930.0, kSVFormatTextPlaceholder), 9, u"2.207E+11"},
        {"a fixed format", u"12345.68", Number(12345.678, kSVFormatFixed), 6, u"######"},
        {"a date", u"2024-02-29", Number(43889, kSVFormatDate), 8, u"########"},
        {"a text", u"1234567890123", text, 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SVPaddedNumber padded;
        const bool replaced = padded.Fit(reinterpret_cast<const UniChar*>(c.stored.data()), UInt32(c.stored.size()),
            c.value, c.width, Units);
        // Ends the test on a mismatch, so GetText and GetLength are read only after Fit has
        // reported a replacement.
        ASSERT_EQ(replaced, c.written != nullptr);
        if (c.written)
            EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(padded.GetText()), padded.GetLength()),
                c.written);
    }
}

} // namespace
