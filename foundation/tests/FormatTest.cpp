/*
 * Tests the project's own formatter, whose conversion letters differ from those of printf. Print
 * writes into the given buffer and returns the text, and Format does the work from a va_list and
 * returns the end, so that calls can be chained. Dates and times are compared with what the
 * system's own routines return, not with fixed texts. The last test needs the application's
 * resources, since error texts and list items come from there.
 */
#include "foundation/Format.h"

#include "foundation/tests/AppResources.h"
#include "toolbox/text/DateTime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(Format, Conversions)
{
    const RGBColor color = {65535, 0, 32768};
    const Point point = {3, 4};
    const Rect rect = {1, 2, 3, 4};
    // The length byte says 5, but the zero after "Sh" ends the text earlier.
    const unsigned char pascal[] = {5, 'S', 'h', 0, 'x', 'y'};
    char out[256];
    // The text is a std::string because all cases print into the same buffer; each result has to
    // be copied before the next call overwrites it.
    struct Case { const char* what; std::string text; const char* expected; };
    // Narrow conversions use the low bytes: 0x141 prints as 0x41, "A", and 0x12346162 as "ab". A
    // plus sign turns %t and %v to upper case but is plain text after %d. For %r, item -1 prints
    // nothing yet takes both of its arguments, so %d still receives 42. An unknown letter such as
    // q is printed as it stands.
    const Case cases[] = {
        {"hex", Print(out, sizeof(out), "%h", 255), "0xFF"},
        {"octal", Print(out, sizeof(out), "%o", 8), "\\10"},
        {"binary", Print(out, sizeof(out), "%b", 5), "0b101"},
        {"negative binary", Print(out, sizeof(out), "%b", -5), "0b-101"},
        {"decimal", Print(out, sizeof(out), "%d|%e", -7, 12), "-7|12"},
        {"char", Print(out, sizeof(out), "%c", 0x141), "A"},
        {"string width", Print(out, sizeof(out), "[%5s]", "seventh"), "[seven]"},
        {"empty string", Print(out, sizeof(out), "[%s]", ""), "[]"},
        {"null string", Print(out, sizeof(out), "[%s]", static_cast<const char*>(nullptr)), "[]"},
        {"pascal stops at a zero", Print(out, sizeof(out), "%p", pascal), "Sh"},
        {"fixed", Print(out, sizeof(out), "%f", 0x00018000), "1.50"},
        {"code", Print(out, sizeof(out), "%t", 'TEXT'), "TEXT"},
        {"code upper", Print(out, sizeof(out), "%t+", 'text'), "TEXT"},
        {"plus elsewhere is text", Print(out, sizeof(out), "%d+", 1), "1+"},
        {"two chars", Print(out, sizeof(out), "%v/%v+", 0x12346162, 0x6162), "ab/AB"},
        {"colour", Print(out, sizeof(out), "%C", &color), "R:65535 G:0 B:32768"},
        {"point", Print(out, sizeof(out), "%P", &point), "V:3 H:4"},
        {"rect", Print(out, sizeof(out), "%R", &rect), "T:1 L:2 R:4 B:3"},
        {"percent", Print(out, sizeof(out), "%%%q", 99), "%q"},
        {"list item -1 consumes both words", Print(out, sizeof(out), "%r%d", 128, -1, 42), "42"},
        {"trailing percent", Print(out, sizeof(out), "ab%"), "ab"},
        {"width without conversion", Print(out, sizeof(out), "ab%12"), "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.what;
}

// Turns a Pascal string into a std::string by its length byte, without relying on a terminator.
std::string Text(const unsigned char* pascal)
{
    return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

// The expected text comes from the system routine, so the test does not depend on how the system
// writes dates.
std::string SystemDate(UInt32 seconds, DateForm form)
{
    Str255 text;
    DateString(seconds, form, text, nullptr);
    return Text(text);
}

std::string SystemTime(UInt32 seconds, bool withSeconds)
{
    Str255 text;
    TimeString(seconds, withSeconds, text, nullptr);
    return Text(text);
}

// Turns a calendar date into the seconds that the formatter takes. The last field, the day of the
// week, is left at 0.
UInt32 MacSeconds(SInt16 year, SInt16 month, SInt16 day, SInt16 hour, SInt16 minute, SInt16 second)
{
    const DateTimeRec date = {year, month, day, hour, minute, second, 0};
    UInt32 seconds = 0;
    DateToSeconds(&date, &seconds);
    return seconds;
}

TEST(Format, DatesAndTimesAreThePlatformsTexts)
{
    // Single-digit days, months and hours, midnight and noon, both ends of the 32-bit clock.
    const UInt32 moments[] = {
        MacSeconds(2026, 3, 5, 14, 7, 9), MacSeconds(1999, 12, 31, 0, 0, 0), MacSeconds(2001, 1, 9, 12, 30, 5),
        0, 0xFFFFFFFF,
    };
    char out[128];
    for (UInt32 seconds : moments) {
        SCOPED_TRACE(seconds);
        // One digit after %D picks the form: none or 0 is short, 1 long, 2 abbreviated. A digit
        // that names no form, such as 7, is printed as text after the short date.
        EXPECT_EQ(std::string(Print(out, sizeof(out), "%D", seconds)), SystemDate(seconds, shortDate));
        EXPECT_EQ(std::string(Print(out, sizeof(out), "%D0", seconds)), SystemDate(seconds, shortDate));
        EXPECT_EQ(std::string(Print(out, sizeof(out), "%D1", seconds)), SystemDate(seconds, longDate));
        EXPECT_EQ(std::string(Print(out, sizeof(out), "%D2", seconds)), SystemDate(seconds, abbrevDate));
        EXPECT_EQ(std::string(Print(out, sizeof(out), "%D7", seconds)), SystemDate(seconds, shortDate) + "7");
        // %T shows seconds only with the digit 1. Just one character is taken as the digit, so the
        // x in the last case is printed.
        EXPECT_EQ(std::string(Print(out, sizeof(out), "%T", seconds)), SystemTime(seconds, false));
        EXPECT_EQ(std::string(Print(out, sizeof(out), "%T1", seconds)), SystemTime(seconds, true));
        EXPECT_EQ(std::string(Print(out, sizeof(out), "%T0x", seconds)), SystemTime(seconds, false) + "x");
    }
    // The forms differ, so a swapped or ignored digit shows.
    const UInt32 seconds = moments[0];
    EXPECT_NE(SystemDate(seconds, shortDate), SystemDate(seconds, longDate));
    EXPECT_NE(SystemDate(seconds, longDate), SystemDate(seconds, abbrevDate));
    EXPECT_NE(SystemTime(seconds, false), SystemTime(seconds, true));
}

TEST(Format, CurrentDateAndTime)
{
    char out[128];
    UInt32 before = 0, after = 0;
    // The clock is read before and after the prints, because it may tick, or even pass midnight,
    // in between.
    GetDateTime(&before);
    const std::string today = Print(out, sizeof(out), "%l2");
    const std::string clock = Print(out, sizeof(out), "%y");
    const std::string stamp = Print(out, sizeof(out), "%z");
    GetDateTime(&after);
    EXPECT_TRUE(today == SystemDate(before, abbrevDate) || today == SystemDate(after, abbrevDate)) << today;

    // "%02d-%02d-%02d" and "%s %02d/%02d/%04d @ %02d:%02d:%02d" of a moment between the two readings.
    const auto matches = [](UInt32 seconds, const std::string& clockText, const std::string& stampText) {
        DateTimeRec date;
        SecondsToDate(seconds, &date);
        static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        char expectedClock[32], expectedStamp[64];
        std::snprintf(expectedClock, sizeof(expectedClock), "%02d-%02d-%02d", date.hour, date.minute, date.second);
        std::snprintf(expectedStamp, sizeof(expectedStamp), "%s %02d/%02d/%04d @ %02d:%02d:%02d",
                      kDays[date.dayOfWeek - 1], date.day, date.month, date.year, date.hour, date.minute, date.second);
        return clockText == expectedClock && stampText == expectedStamp;
    };
    bool found = false;
    // Tries each second between the two readings; the clock and the stamp must both fit the same
    // one.
    for (UInt32 seconds = before; seconds <= after && !found; ++seconds)
        found = matches(seconds, clock, stamp);
    EXPECT_TRUE(found) << clock << " | " << stamp;
}

TEST(Format, OutputIsBoundedAndAppendable)
{
    const std::string longText(10000, 'x');
    char small[16];
    Print(small, sizeof(small), "%s and more", longText.c_str());
    // Sixteen bytes hold 15 characters and the terminator; the rest of the text is dropped.
    EXPECT_EQ(std::string(small), std::string(15, 'x'));
    Print(small, sizeof(small), "%5s|%h|%C", longText.c_str(), 0xFFFFFFFF, nullptr);
    // The width cuts the string to five characters. With the bar that makes six, which leaves nine
    // for the number, so its last F and all that follows are lost.
    EXPECT_STREQ(small, "xxxxx|0xFFFFFFF");

    char out[32];
    // Format takes a va_list, so this wrapper collects the arguments and passes on the returned
    // end.
    auto append = [](char* at, size_t room, const char* format, ...) {
        va_list args;
        va_start(args, format);
        char* result = Format(at, room, format, args);
        va_end(args);
        return result;
    };
    char* end = append(out, sizeof(out), "%d,", 1);
    // Writing goes on at the returned end, over the terminator. The room has to shrink by what was
    // already written, here two characters.
    end = append(end, sizeof(out) - size_t(end - out), "%d", 2);
    EXPECT_STREQ(out, "1,2");
    EXPECT_EQ(*end, 0);
    EXPECT_EQ(end, out + 3);

    char one[1] = {'q'};
    // With room for one byte only the terminator is written, and the end is the start of the
    // buffer.
    EXPECT_EQ(append(one, 1, "abc"), one);
    EXPECT_EQ(one[0], 0);
}

// A name of its own, because GoogleTest does not allow TEST and TEST_F in one suite. The base
// class keeps the resource file open during the test.
class FormatWithResources : public AppResources {};

TEST_F(FormatWithResources, ErrorTextsAndListItems)
{
    char out[256];
    EXPECT_STREQ(Print(out, sizeof(out), "Error: %m", -43), "Error: The file could not be found.");
    // The first argument is the list's ID and the second the item, counted from 1.
    EXPECT_STREQ(Print(out, sizeof(out), "%r", 10001, 1), "The disk is full.");
}

} // namespace
