/*
 * Holds a constant table of sizes and offsets for each of two versions, and CWLayoutFor returns a
 * reference to one of them.
 */
#include "plugins/appleworks/document/CWLayout.h"

namespace {

// Values belong to fields by their position alone, so a new field needs its value at the same
// place in both tables.
constexpr CWLayout kAppleWorks6 = {
    CWVersion::kAppleWorks6, 6,
    322, true, 254, 92, 258, 83, 242, -1,
    true, 364 + 8,
    50, 1056, 42,
    36, 28,
    74, 30, 5, 50, 54, 58, 62, 66, 26, 18, 24,
    436, 44, 48, 50, 52, 56, 60, 64, 320, 324, 370, 374, 414, 418, 432, 82,
};

constexpr CWLayout kAppleWorks5 = {
    CWVersion::kAppleWorks5, 5,
    324, false, 244, 88, 248, 79, 232, 287,
    false, 362 + 8,
    46, 1052, 38,
    32, 24,
    68, 28, 4, 46, 50, 54, 58, 62, 20, 12, 17,
    414, 48, 52, 54, 56, 60, 64, 68, 324, 328, 364, 368, 406, 410, -1, 78,
};

} // namespace

const CWLayout& CWLayoutFor(CWVersion version)
{
    // Any version other than kAppleWorks5 gets the AppleWorks 6 layout.
    return version == CWVersion::kAppleWorks5 ? kAppleWorks5 : kAppleWorks6;
}
