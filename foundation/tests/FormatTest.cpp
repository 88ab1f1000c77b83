#include "foundation/Format.h"

#include "foundation/tests/AppResources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Format, Conversions)
{
    const RGBColor color = {65535, 0, 32768};
    const Point point = {3, 4};
    const Rect rect = {1, 2, 3, 4};
    const unsigned char pascal[] = {5, 'S', 'h', 0, 'x', 'y'};
    char out[256];
    struct Case { const char* what; std::string text; const char* expected; };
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

TEST(Format, DatesAndTimes)
{
    // 2026-03-05 14:07:09 as Mac seconds of local time.
    const UInt32 seconds = UInt32(1772719629LL + 2082844800LL);
    char out[128];
    struct Case { const char* format; const char* expected; };
    const Case cases[] = {
        {"%D", "03/05/26"},
        {"%D0", "03/05/26"},
        {"%D1", "Thursday, March 05, 2026"},
        {"%D2", "Thu, Mar 05, 2026"},
        {"%D7", "03/05/267"},
        {"%T", "2:07 PM"},
        {"%T1", "2:07:09 PM"},
        {"%T0x", "2:07 PMx"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Print(out, sizeof(out), c.format, seconds), c.expected) << c.format;
    EXPECT_EQ(std::string(Print(out, sizeof(out), "%y")).size(), 8u);
    EXPECT_EQ(std::string(Print(out, sizeof(out), "%z")).size(), 25u);
    EXPECT_NE(std::string(Print(out, sizeof(out), "%l2")).find(", 20"), std::string::npos);
}

TEST(Format, OutputIsBoundedAndAppendable)
{
    const std::string longText(10000, 'x');
    char small[16];
    Print(small, sizeof(small), "%s and more", longText.c_str());
    EXPECT_EQ(std::string(small), std::string(15, 'x'));
    Print(small, sizeof(small), "%5s|%h|%C", longText.c_str(), 0xFFFFFFFF, nullptr);
    EXPECT_STREQ(small, "xxxxx|0xFFFFFFF");

    char out[32];
    auto append = [](char* at, size_t room, const char* format, ...) {
        va_list args;
        va_start(args, format);
        char* result = Format(at, room, format, args);
        va_end(args);
        return result;
    };
    char* end = append(out, sizeof(out), "%d,", 1);
    end = append(end, sizeof(out) - size_t(end - out), "%d", 2);
    EXPECT_STREQ(out, "1,2");
    EXPECT_EQ(*end, 0);
    EXPECT_EQ(end, out + 3);

    char one[1] = {'q'};
    EXPECT_EQ(append(one, 1, "abc"), one);
    EXPECT_EQ(one[0], 0);
}

class FormatWithResources : public AppResources {};

TEST_F(FormatWithResources, ErrorTextsAndListItems)
{
    char out[256];
    EXPECT_STREQ(Print(out, sizeof(out), "Error: %m", -43), "Error: The file could not be found.");
    EXPECT_STREQ(Print(out, sizeof(out), "%r", 10001, 1), "The disk is full.");
}

} // namespace
