// The texts of an XML spreadsheet read as values, and values written as texts.
#include "plugins/common/ExFormat.h"
#include "plugins/xmlss/DOMStringUtils.h"
#include "plugins/xmlss/XMLSSUtils.h"
#include "plugins/xmlss/tests/XMLSSTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

using namespace xmlsstest;

TEST(DOMStringUtils, ReadsIntegersAndDoubles)
{
    struct Case {
        const char* text;
        SInt32 integer;
        double number;
    };
    // The integer reading stops at the first character that is not a digit, so "1.5E3" is 1 as an
    // integer and 1500 as a double. Integers past the range stop at its ends, while a double that
    // overflows, as "1e999" does, reads as 0. Text without a leading number gives 0, and so do
    // "inf" and "nan".
    const Case cases[] = {
        {"42", 42, 42},
        {"  -7 ", -7, -7},
        {"+3", 3, 3},
        {"3.75", 3, 3.75},
        {".5", 0, 0.5},
        {"1.5E3", 1, 1500},
        {"1e-3", 1, 0.001},
        {"12abc", 12, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-", 0, 0},
        {"--5", 0, 0},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"1e999", 1, 0},
        {"99999999999", std::numeric_limits<SInt32>::max(), 99999999999.0},
        {"-99999999999", std::numeric_limits<SInt32>::min(), -99999999999.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DOMStringUtils::GetIntegerFromDOMString(c.text), c.integer);
        EXPECT_EQ(DOMStringUtils::GetDoubleFromDOMString(c.text), c.number);
    }
}

// Short decimals take their own path; it must give the double the full
// conversion gives, also where rounding is close and past its limits.
TEST(DOMStringUtils, ReadsShortDecimalsAsTheFullConversionDoes)
{
    // std::from_chars rounds correctly and so serves as the reference. It leaves the value at 0 if
    // it cannot convert.
    auto full = [](std::string_view text) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    // 9007199254740993 is 2^53 + 1, which no double holds, so it must round to 9007199254740992.
    // Other texts have leading zeros, a bare point, more digits than a double keeps, or very small
    // values.
    const char* const texts[] = {"0.1", "0.3", "1.005", "4.35", "0.7", "00012.50", "1.", "5.e3", "1.5E3",
        "9007199254740992", "9007199254740993", "1234567890123456789", "12345678901234567890",
        "0.000000000000000000001", "0.0000000000000000000001", "0.00000000000000000000001",
        "123456.789012345678", "38593.11", "619616.63", "2.675", "9999999999999999", "0.9999999999999999"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DOMStringUtils::GetDoubleFromDOMString(text), full(text));
    }
    // Every count of digits up to 17, the point anywhere among them.
    UInt64 seed = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // The top five bits give 0 to 31, and the remainder plus one gives a length of 1 to 17.
        const size_t length = 1 + size_t(seed >> 59) % 17;
        std::string text = std::to_string(seed % 100000000000000000u);
        // Cuts the digits to the length but never extends them, as resize would pad with null
        // characters.
        text.resize(std::min(text.size(), length));
        // The place can be either end: "123" may become ".123", "1.23", "12.3" or "123.".
        text.insert(size_t(seed >> 40) % (text.size() + 1), ".");
        SCOPED_TRACE(text);
        EXPECT_EQ(DOMStringUtils::GetDoubleFromDOMString(text), full(text));
    }
}

TEST(DOMStringUtils, FindsEnumerationValuesExactly)
{
    bool found = false;
    EXPECT_EQ(DOMStringUtils::GetEnumValueFromDOMString(sAlign_Vert_Enums, "Center", found), 1);
    EXPECT_TRUE(found);
    // Case matters. A name that is not found gives 0, so callers must look at the flag and not at
    // the value.
    EXPECT_EQ(DOMStringUtils::GetEnumValueFromDOMString(sAlign_Vert_Enums, "center", found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(DOMStringUtils::GetEnumValueFromDOMString(sInterior_Pattern, "Gray125", found), 17);
    EXPECT_EQ(DOMStringUtils::GetEnumValueFromDOMString(sErrorCodes, "#N/A", found), 1);
    // Writing takes the first name of a value two names share.
    std::string name;
    EXPECT_TRUE(DOMStringUtils::GetDOMStringFromEnumValue(sAlign_Horiz_Enums, 5, name));
    EXPECT_EQ(name, "Justify");
    EXPECT_TRUE(DOMStringUtils::GetDOMStringFromEnumValue(sAlign_Vert_Enums, 2, name));
    EXPECT_EQ(name, "Bottom");
    // A value without a name returns false and clears the string, which still held "Bottom" from
    // the call before.
    EXPECT_FALSE(DOMStringUtils::GetDOMStringFromEnumValue(sAlign_Horiz_Enums, 7, name));
    EXPECT_EQ(name, "");
}

TEST(DOMStringUtils, ReadsColours)
{
    struct Case {
        const char* text;
        bool found;
        bool automatic;
        RGBColor color;
    };
    // Each two-digit part is repeated to fill 16 bits, so 80 becomes 0x8080. Missing digits count
    // as 0, which makes "#F" a red of F0, and a part with wrong digits is 0. Colour names must
    // match in case, but "Automatic" may be written in any. Where no colour is found, the caller's
    // colour stays as it was.
    const Case cases[] = {
        {"#FF0000", true, false, {0xFFFF, 0, 0}},
        {"#ff8000", true, false, {0xFFFF, 0x8080, 0}},
        {"#F", true, false, {0xF0F0, 0, 0}},
        {"#", true, false, {0, 0, 0}},
        {"#GG0000", true, false, {0, 0, 0}},
        {"red", true, false, {0xFFFF, 0, 0}},
        {"Red", false, false, {1, 2, 3}},
        {"yellowgreen", true, false, {0x9A9A, 0xCDCD, 0x3232}},
        {"Automatic", false, true, {1, 2, 3}},
        {"AUTOMATIC", false, true, {1, 2, 3}},
        {"", false, false, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting values no case expects to be read from a text, so an untouched colour shows.
        // The flag starts as true to prove that it is cleared as well.
        RGBColor color {1, 2, 3};
        bool automatic = true;
        EXPECT_EQ(DOMStringUtils::GetColorFromDOMString(c.text, color, automatic), c.found);
        EXPECT_EQ(automatic, c.automatic);
        EXPECT_EQ(color.red, c.color.red);
        EXPECT_EQ(color.green, c.color.green);
        EXPECT_EQ(color.blue, c.color.blue);
    }
    std::string text;
    // Writing keeps the high byte of each part: 0x1234 becomes 12.
    DOMStringUtils::GetDOMStringFromColor(RGBColor {0x1234, 0x0000, 0xFFFF}, text);
    EXPECT_EQ(text, "#1200FF");
}

TEST(DOMStringUtils, ReadsDatesAndTimes)
{
    struct Case {
        const char* text;
        SInt16 year, month, day, hour, minute, second;
        double milliseconds;
    };
    // Missing fields take their lowest value, so "2003" is 1 January at midnight. Fields out of
    // range carry over: month 13 is January of the next year, day 0 is the last day of the month
    // before, and hour 24 is the next midnight. The fraction is read as a part of a second, so
    // ".5" is 500 milliseconds and ".1234" is 123.4. The year stops at 32767, and a "Z" does not
    // shift the time.
    const Case cases[] = {
        {"2003-01-05T09:03:07.005", 2003, 1, 5, 9, 3, 7, 5},
        {"2003-01-05T09:03:07.250", 2003, 1, 5, 9, 3, 7, 250},
        {"2003-01-05T09:03:07.5", 2003, 1, 5, 9, 3, 7, 500},
        {"2003-01-05T09:03:07.1234", 2003, 1, 5, 9, 3, 7, 123.4},
        {"2003-01-05t09:03", 2003, 1, 5, 9, 3, 0, 0},
        {"2003-01-05", 2003, 1, 5, 0, 0, 0, 0},
        {"2003", 2003, 1, 1, 0, 0, 0, 0},
        {"2003-12-31T24:00:00.000", 2004, 1, 1, 0, 0, 0, 0},
        {"2003-13-01", 2004, 1, 1, 0, 0, 0, 0},
        {"2003-03-00", 2003, 2, 28, 0, 0, 0, 0},
        {"1899-12-31T00:00:00.000", 1899, 12, 31, 0, 0, 0, 0},
        {"2003-01-05T09:03:07.000Z", 2003, 1, 5, 9, 3, 7, 0},
        {" 2003-01-05 ", 2003, 1, 5, 0, 0, 0, 0},
        {"99999-01-01", 32767, 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LongDateTime seconds = -1;
        double milliseconds = -1;
        // Must succeed before the seconds are taken apart below, as they would otherwise mean
        // nothing.
        ASSERT_TRUE(DOMStringUtils::GetDateTimeFromDOMString(c.text, seconds, milliseconds));
        LongDateRec date {};
        LongSecondsToDate(&seconds, &date);
        EXPECT_EQ(date.ld.year, c.year);
        EXPECT_EQ(date.ld.month, c.month);
        EXPECT_EQ(date.ld.day, c.day);
        EXPECT_EQ(date.ld.hour, c.hour);
        EXPECT_EQ(date.ld.minute, c.minute);
        EXPECT_EQ(date.ld.second, c.second);
        // Compared with a tolerance, since 123.4 has no exact double.
        EXPECT_NEAR(milliseconds, c.milliseconds, 1e-9);
    }
    LongDateTime seconds = 0;
    double milliseconds = 0;
    // Blank text is the one input here that is refused, with or without spaces.
    EXPECT_FALSE(DOMStringUtils::GetDateTimeFromDOMString("", seconds, milliseconds));
    EXPECT_FALSE(DOMStringUtils::GetDateTimeFromDOMString("  ", seconds, milliseconds));
}

// Dates in the full form files write are read by position; a time zone after
// them sends the same text the general way, which must agree, fields past
// their range included.
TEST(DOMStringUtils, ReadsFullDatesAsTheGeneralReadingDoes)
{
    UInt64 seed = 0x2545F4914F6CDD1Du;
    auto next = [&](UInt64 below) {
        // Uses the high bits, because the low bits of such a generator repeat after short periods.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return int((seed >> 33) % below);
    };
    for (int i = 0; i < 20000; ++i) {
        // The widths make every text 23 characters long, which fits the buffer. Values up to 99 go
        // well past real months, days and hours, so the carrying of fields is compared too.
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", next(10000), next(100),
            next(100), next(100), next(100), next(100), next(1000));
        // Odd rounds drop the last four characters, the point and three digits, leaving 19.
        const std::string full(text, size_t(length) - (i % 2 ? 4 : 0)); // with and without the fraction
        SCOPED_TRACE(full);
        LongDateTime seconds = 0, generalSeconds = 0;
        // The two start values differ, so a reading that fails to set its milliseconds cannot pass
        // as equal.
        double milliseconds = -1, generalMilliseconds = -2;
        ASSERT_TRUE(DOMStringUtils::GetDateTimeFromDOMString(full, seconds, milliseconds));
        ASSERT_TRUE(DOMStringUtils::GetDateTimeFromDOMString(full + "Z", generalSeconds, generalMilliseconds));
        EXPECT_EQ(seconds, generalSeconds);
        EXPECT_EQ(milliseconds, generalMilliseconds);
    }
}

TEST(DOMStringUtils, CountsDaysFrom1904)
{
    double value = -1;
    ExFormat::LongDateTimeToExcelNum(0, 0, value);
    EXPECT_EQ(value, 0);
    // 86400 + 43200 seconds are one and a half days, and 500 milliseconds add half a second, or
    // 0.5 / 86400 of a day.
    ExFormat::LongDateTimeToExcelNum(86400 + 43200, 500, value);
    EXPECT_DOUBLE_EQ(value, 1.5 + 0.5 / 86400);
}

TEST(DOMStringUtils, WritesNumbersAndDates)
{
    std::string text;
    DOMStringUtils::GetDOMStringFromInteger(-5, text);
    EXPECT_EQ(text, "-5");
    DOMStringUtils::GetDOMStringFromInteger(0, text);
    EXPECT_EQ(text, "0");
    DOMStringUtils::GetDOMStringFromDouble(1234.5678, 2, text);
    EXPECT_EQ(text, "1234.57");
    DOMStringUtils::GetDOMStringFromDouble(12.75, 2, text);
    EXPECT_EQ(text, "12.75");
    DOMStringUtils::GetDOMStringFromDouble(3.14159, 0, text);
    EXPECT_EQ(text, "3");

    struct NumberCase {
        double value;
        const char* text;
    };
    // The shortest text wins: 100000 becomes "1E+05", five characters against six, while -1230 is
    // shorter written out. Negative zero loses its sign. The last literal is already rounded to
    // 9007199254740992 when it is compiled.
    const NumberCase numbers[] = {
        {0.1, "0.1"}, {1.0 / 3, "0.3333333333333333"}, {-0.0, "0"}, {1e21, "1E+21"}, {123456789012345.0, "123456789012345"},
        {2.5e-10, "2.5E-10"}, {-42.0, "-42"}, {100000.0, "1E+05"}, {-1230.0, "-1230"},
        {9007199254740991.0, "9007199254740991"}, {9007199254740993.0, "9007199254740992"},
    };
    for (const NumberCase& c : numbers) {
        DOMStringUtils::GetDOMStringFromNumber(c.value, text);
        EXPECT_EQ(text, c.text);
        // The text must read back as the same double. Adding 0.0 turns -0.0 into 0, matching the
        // text without a sign.
        EXPECT_EQ(DOMStringUtils::GetDoubleFromDOMString(text), c.value + 0.0) << text;
    }
    // Whole numbers take a shorter path: it must give the general shortest text.
    for (double whole = 1; whole < 1e17; whole = whole * 7 + 3) {
        // Adds negative values, values ending in zero, where the exponent form may be shorter, and
        // halves, which are not whole while the double can still hold the half.
        for (double value : {whole, -whole, whole * 10, whole + 0.5}) {
            char digits[32];
            std::string general(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
            // std::to_chars writes a small "e", where the exported text has a capital one.
            std::replace(general.begin(), general.end(), 'e', 'E');
            DOMStringUtils::GetDOMStringFromNumber(value, text);
            EXPECT_EQ(text, general);
        }
    }

    LongDateRec date {};
    date.ld.year = 2003;
    date.ld.month = 1;
    date.ld.day = 5;
    date.ld.hour = 9;
    date.ld.minute = 3;
    date.ld.second = 7;
    // Milliseconds are padded to three digits, so 5 is written as ".005". The second date shows
    // that a zero fraction is written too.
    DOMStringUtils::GetDOMStringFromDateTime(date, 5, text);
    EXPECT_EQ(text, "2003-01-05T09:03:07.005");
    date = LongDateRec {};
    date.ld.year = 1904;
    date.ld.month = 1;
    date.ld.day = 1;
    DOMStringUtils::GetDOMStringFromDateTime(date, 0, text);
    EXPECT_EQ(text, "1904-01-01T00:00:00.000");
}

TEST(DOMStringUtils, ConvertsUTF8ToUTF16)
{
    struct Case {
        const char* utf8;
        std::u16string units;
    };
    // A character beyond the 16-bit range becomes two units. In malformed text each bad byte gives
    // its own U+FFFD: a sequence cut after two bytes gives two, and an encoded surrogate gives
    // three.
    const Case cases[] = {
        {"plain", u"plain"},
        {"\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xC3", u"\uFFFD"},
        {"\xE2\x82", u"\uFFFD\uFFFD"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(DOMStringUtils::ToUTF16(c.utf8), c.units);
    }
    // The handle holds bare UTF-16 units with no terminator, so two characters take 4 bytes. The
    // caller owns it and must dispose of it.
    Handle handle = DOMStringUtils::CreateHandleFromDOMString(u"ab");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GetHandleSize(handle), 4);
    EXPECT_EQ(HandleUTF8(handle), "ab");
    DisposeHandle(handle);
}

TEST(XMLSSUtils, MapsEncodingsToCharacterSets)
{
    struct Case {
        UInt32 encoding;
        SInt16 charset;
    };
    // Different encodings may share a character set, as 7 and 152 do with 204. The encodings
    // 0x0100 and 200 both give 0.
    const Case cases[] = {{29, 238}, {0x0100, 0}, {7, 204}, {140, 178}, {152, 204}, {200, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(XMLSSUtils::MacEncodingToCharset(c.encoding), c.charset) << c.encoding;
}
