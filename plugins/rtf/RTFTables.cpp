/*
 * Supplies the makers that run when a font or colour is first looked up, so a font's name and
 * character set are fetched only on a miss.
 */
#include "plugins/rtf/RTFTables.h"

#include "plugins/rtf/RTFScripts.h"
#include "toolbox/fonts/Fonts.h"

const TFont& TFontArray::GetFont(SInt16 fontNumber)
{
    return Get(fontNumber, [](SInt16 number, SInt32 index) {
        return TFont {number, index, RTF_FindCharSet(number), FontFamilyNameUTF8(number)};
    });
}

const TColor& TColorArray::GetColor(const RGBColor& color)
{
    // 0xFFFF gives 255 and 0x8000 gives 127.
    const TColorKey key {UInt8(color.red / 257), UInt8(color.green / 257), UInt8(color.blue / 257)};
    return Get(key, [](const TColorKey& k, SInt32 index) { return TColor {k, index}; });
}
