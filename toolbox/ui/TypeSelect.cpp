#include "toolbox/ui/TypeSelect.h"

#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace grix::ui {

namespace {

// The lower case of Latin, Greek and Cyrillic letters; other characters stay as they are.
UniChar Folded(UniChar c)
{
    if (c < 0x80)
        return UniChar(std::tolower(c));
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        || (c >= 0x410 && c <= 0x42F))
        return UniChar(c + 0x20);
    if (c >= 0x400 && c <= 0x40F)
        return UniChar(c + 0x50);
    // Latin Extended-A pairs its capitals and small letters, the capital first.
    const bool evenCapital = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddCapital = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenCapital && c % 2 == 0) || (oddCapital && c % 2 == 1))
        return UniChar(c + 1);
    return c;
}

std::vector<UniChar> FoldedUnits(std::string_view utf8)
{
    std::vector<UniChar> units = grix::text::ToUTF16(utf8);
    std::transform(units.begin(), units.end(), units.begin(), Folded);
    return units;
}

} // namespace

void TypeSelect::Add(std::string_view typed, UInt32 when)
{
    if (when - mLastTime > kPause)
        mTyped.clear();
    mLastTime = when;
    mTyped += typed;
}

bool TypeSelect::Begins(std::string_view name) const
{
    const std::vector<UniChar> whole = FoldedUnits(name), start = FoldedUnits(mTyped);
    return start.size() <= whole.size() && std::equal(start.begin(), start.end(), whole.begin());
}

} // namespace grix::ui
