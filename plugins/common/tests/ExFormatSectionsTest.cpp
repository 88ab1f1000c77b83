#include "plugins/common/tests/FormatTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace formattest;

namespace {

struct Read {
    std::u16string code;
    ExFormatSections sections;
};

Read ReadSections(const std::string& code)
{
    Read read = {FromUTF8(code), {}};
    read.sections.Read(reinterpret_cast<const UniChar*>(read.code.data()), SInt16(read.code.size()));
    return read;
}

std::vector<std::string> SectionTexts(const Read& read)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < read.sections.Count(); ++i) {
        const ExFormatSections::Section& section = read.sections[i];
        texts.push_back(ToUTF8(reinterpret_cast<const UniChar*>(read.code.data()) + section.start,
            size_t(section.length)));
    }
    return texts;
}

TEST(ExFormatSections, SeparatesOnlyAtSemicolonsOfTheCodeItself)
{
    struct Case {
        const char* code;
        std::vector<std::string> sections;
    } const cases[] = {
        {"", {""}},
        {"0", {"0"}},
        {"0.00;", {"0.00", ""}},
        {";;;", {"", "", "", ""}},
        {"0;0;0;@;x", {"0", "0", "0", "@"}}, // a fifth section belongs to none
        {"0;(0)", {"0", "(0)"}},
        {"0.00\" a;b\"", {"0.00\" a;b\""}},
        {"\"x;y\"0;-0", {"\"x;y\"0", "-0"}},
        {"#,##0\" pcs; net\"", {"#,##0\" pcs; net\""}},
        {"0\\;0;0", {"0\\;0", "0"}},
        {"0_;0", {"0_;0"}},
        {"0*;0", {"0*;0"}},
        {"[<0;]0;0", {"[<0;]0", "0"}},
        {"0\"open;0", {"0\"open;0"}},   // a quote left open runs to the end
        {"[Red0;0", {"[Red0;0"}},       // so does a bracket
        {"0;\"a\"\"b;c\"", {"0", "\"a\"\"b;c\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(SectionTexts(ReadSections(c.code)), c.sections);
    }
}

TEST(ExFormatSections, ChooseTheSectionOfEachValue)
{
    constexpr double kText = 0.5; // stands for a text below
    struct Case {
        const char* code;
        double value;
        bool text;
        int section;
    } const cases[] = {
        {"", 5, false, -1}, // General
        {"0", -5, false, 0},
        {"0;(0)", -5, false, 1},
        {"0;(0)", 0, false, 0},
        {"0;(0);\"zero\"", 0, false, 2},
        {"0;(0)", kText, true, -1},
        {"0;0;0;\"t\"@", kText, true, 3},
        {"@", kText, true, 0},
        {"@", 5, false, 0},                 // a lone section whatever it holds
        {"0;@", -5, false, 0},              // the text section takes no number
        {"0;@", kText, true, 1},
        {"0;\"@\"", -5, false, 1},          // a quoted '@' is no text section
        {"0.0;-0.0;*;@", 0, false, 0},     // a fill's ';' ends no section, and '@' follows it
        {"0.0;-0.0;*;@", kText, true, 2},
        {"0;\\@", -5, false, 1},           // nor is an escaped one
        {"\"x;y\"0", -5, false, 0},
        {"0.00\" a;b\"", -5, false, 0},
        {"[>100]0;0", 5, false, 1},
        {"[>100]0;[<-100]0", 5, false, -1}, // no condition holds: General
        {"[>100]0;0;0", -5, false, 1},
        {"[>100]0;0;0", 5, false, 2},
        {"\"[>100]\"0;0", 5, false, 0},     // a quoted bracket is no condition
        // An elapsed minute or second after the clock's hour: the code shows nothing.
        {"hh[m]", 1234.567, false, -1},
        {"HH[MM]", -1.2, false, -1},
        {"h:mm:[ss]", 0.5, false, -1},
        {"0;hh[m]", 5, false, -1},
        {"0;0;0;hh[m]", kText, true, -1},
        {"[h]:mm", 1.5, false, 0},
        {"[mm]:ss", 0.5, false, 0},
        {"h \"[m]\"", 0.5, false, 0},
        {"h*[m]", 0.5, false, 0},          // the character after '*' opens no bracket
        {"[h][m]", 0.5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.text ? " with a text" : " with " + std::to_string(c.value)));
        const Read read = ReadSections(c.code);
        EXPECT_EQ(c.text ? read.sections.ForText() : read.sections.ForNumber(c.value), c.section);
    }
}

TEST(ExFormatSections, SectionsOfOnlyNegativesWriteTheirSign)
{
    struct Case {
        const char* code;
        std::vector<bool> drops;
    } const cases[] = {
        {"0", {false}},
        {"0;(0)", {false, true}},
        {"0;(0);0", {false, true, false}},
        {"[>0]0;0", {false, true}},
        {"[<0]0;0", {true, false}},
        {"[>100]0;0", {false, false}}, // the second takes 5 as well as -5
        {"[>100]0;0;0", {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const Read read = ReadSections(c.code);
        for (size_t i = 0; i < c.drops.size(); ++i)
            EXPECT_EQ(read.sections.DropsSign(i), c.drops[i]) << i;
    }
}

} // namespace
