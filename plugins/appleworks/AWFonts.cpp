/*
 * Looks up one fixed table in both directions, by name and by number, and keeps no state between
 * calls.
 */
#include "plugins/appleworks/AWFonts.h"

#include <cstring>

namespace AWFonts {

namespace {

struct Family {
    SInt16 number;
    const char* name;
};

constexpr Family kFamilies[] = {
    {0, "Chicago"}, {2, "New York"}, {3, "Geneva"}, {4, "Monaco"}, {5, "Venice"}, {6, "London"},
    {7, "Athens"}, {8, "San Francisco"}, {9, "Toronto"}, {11, "Cairo"}, {12, "Los Angeles"},
    {13, "Zapf Dingbats"}, {14, "Bookman"}, {16, "Palatino"}, {18, "Zapf Chancery"}, {20, "Times"},
    {21, "Helvetica"}, {22, "Courier"}, {23, "Symbol"}, {24, "Taliesin"}, {33, "Avant Garde"},
    {34, "New Century Schlbk"},
};
constexpr SInt16 kApplicationFont = 1;
constexpr SInt16 kGeneva = 3;

// Folds A to Z only, so a match does not depend on the locale and other bytes must be equal.
char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

} // namespace

SInt16 GetFNum(ConstStr255Param name)
{
    for (const Family& family : kFamilies) {
        const size_t length = std::strlen(family.name);
        // name[0] is the Pascal string's length; comparing it first keeps "Times" from matching
        // the start of a longer name.
        if (length != name[0])
            continue;
        size_t i = 0;
        while (i < length && Fold(family.name[i]) == Fold(char(name[1 + i])))
            ++i;
        if (i == length)
            return family.number;
    }
    // 0 is also Chicago's number, so the result alone does not tell the two apart.
    return 0;
}

void GetFontName(SInt16 number, Str255 name)
{
    if (number == kApplicationFont)
        number = kGeneva;
    const char* found = "Geneva";
    for (const Family& family : kFamilies) {
        if (family.number == number)
            found = family.name;
    }
    name[0] = UInt8(std::strlen(found));
    std::memcpy(name + 1, found, name[0]);
}

} // namespace AWFonts
