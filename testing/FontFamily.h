// The Font Manager's number of a family named in a test.
#pragma once

#include "toolbox/fonts/Fonts.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace grixtest {

// 0 when no family has the name.
inline short FamilyNumber(std::string_view inName)
{
    Str255 name;
    name[0] = UInt8(std::min<size_t>(inName.size(), 255));
    std::memcpy(name + 1, inName.data(), name[0]);
    short number = 0;
    GetFNum(name, &number);
    return number;
}

} // namespace grixtest
