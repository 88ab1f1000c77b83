/*
 * Finds a sheet by name, comparing both names as lower-case UTF-16.
 */
#include "plugins/xlsx/workbook/CSheetsArray.h"

#include "foundation/SVUtils.h"
#include "plugins/xlsx/xml/Utf8.h"

namespace {

std::vector<UniChar> Folded(std::string_view name)
{
    std::vector<UniChar> units;
    AppendUtf8AsUtf16(name, units);
    SVUtils::ConvertToLowerCase(units.data(), UInt32(units.size()));
    return units;
}

} // namespace

SInt32 CSheetsArray::GetSheetIndex(std::string_view name) const
{
    const std::vector<UniChar> wanted = Folded(name);
    for (size_t i = 0; i < mSheets.size(); ++i) {
        // Names are folded anew on each call. The position is returned plus one, which leaves 0
        // free for no match.
        if (Folded(mSheets[i]->Name()) == wanted)
            return SInt32(i + 1);
    }
    return 0;
}
