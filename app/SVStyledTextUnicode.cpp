#include "app/SVStyledTextUnicode.h"

#include "foundation/CEncToUnicode.h"
#include "toolbox/BigEndian.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/TextEncoding.h"

#include <algorithm>

namespace {

// A 'styl' record: a big-endian run count, then per run its start (4 bytes), height, ascent and font
// (2 each), face (2), size (2) and colour (6).
constexpr size_t kStyleRunSize = 20, kStyleFontOffset = 8;

} // namespace

std::vector<UInt8> UnicodeOfStyledText(Handle inText, Handle inStyle)
{
    const size_t length = size_t(GetHandleSize(inText));
    const auto* bytes = reinterpret_cast<const char*>(*inText);
    const auto* style = inStyle ? reinterpret_cast<const UInt8*>(*inStyle) : nullptr;
    const size_t styleSize = inStyle ? size_t(GetHandleSize(inStyle)) : 0;
    const size_t runs = styleSize >= 2 ? std::min<size_t>(GetBigU16(style), (styleSize - 2) / kStyleRunSize) : 0;
    std::vector<UInt8> units;
    const auto append = [&](size_t inFrom, size_t inTo, SInt16 inFont) {
        if (inFrom >= inTo)
            return;
        TextEncoding encoding = kTextEncodingMacRoman;
        if (UpgradeScriptInfoToTextEncoding(FontToScript(inFont), kTextLanguageDontCare, kTextRegionDontCare,
                nullptr, &encoding)
            != noErr)
            encoding = kTextEncodingMacRoman;
        CEncToUnicode(encoding).ConvertAppend(bytes + inFrom, inTo - inFrom, units);
    };
    // Text before the first run and runs out of order or past the end keep to the text's bounds.
    size_t at = 0;
    SInt16 font = 0;
    for (size_t run = 0; run < runs; ++run) {
        const UInt8* record = style + 2 + run * kStyleRunSize;
        const size_t start = std::clamp<size_t>(GetBigU32(record), at, length);
        append(at, start, font);
        at = start;
        font = SInt16(GetBigU16(record + kStyleFontOffset));
    }
    append(at, length, font);
    return units;
}
