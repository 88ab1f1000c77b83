/*
 * Converts between SVFTextStyle records and the compact styles a sheet stores, with colours held
 * as palette indexes. Adding goes through the hash list, which matches on a ten-byte key over this
 * same array. Index 0 stands for a default style kept outside the array, so lookup, assignment and
 * disposal treat it separately.
 */
#include "model/SVTextStyleList.h"

#include "model/SVSheet.h"

namespace {

// Geneva by its classic font number; the Font Manager maps it to an installed family.
constexpr SInt16 kGenevaFontNumber = 3;
constexpr SInt16 kDefaultTextSize = 90;

} // namespace

SVTextStyleList::RenderCacheDisposer SVTextStyleList::sRenderCacheDisposer = nullptr;

SVTextStyleList::SVTextStyleList()
    : mDefaultTextStyle{kGenevaFontNumber, kDefaultTextSize, 0, 0, 0, nullptr, nullptr}
    , mHashList(this)
{
}

SVTextStyleList::~SVTextStyleList()
{
    if (!sRenderCacheDisposer)
        return;
    sRenderCacheDisposer(mDefaultTextStyle);
    for (ArrayIndexT index = 1; index <= ArrayIndexT(GetCount()); ++index)
        sRenderCacheDisposer((*this)[index]);
}

ArrayIndexT SVTextStyleList::AddTextStyle(SVSheet* inSheet, const SVFTextStyle& inStyle)
{
    SVTextStyle style{};
    style.font = inStyle.font;
    style.size = inStyle.size;
    // A face of 1 is stored as 2, or as 3 with the symbol flag; GetSVFTextStyle shifts it back.
    style.face = (inStyle.face << 1) | (UInt32(inStyle.flags) & kSVTextSymbolFont);
    style.colorIndex = UInt16(inSheet->GetColorPalette().AddColorWithin(inStyle.color, 0xFFFF));
    return mHashList.HashAndAddTextStyle(style);
}

void SVTextStyleList::GetTextStyle(ArrayIndexT inIndex, SVTextStyle& outStyle) const
{
    if (!FetchItemAt(inIndex, outStyle))
        outStyle = mDefaultTextStyle;
}

void SVTextStyleList::AssignTextStyle(ArrayIndexT inIndex, const SVTextStyle& inStyle)
{
    // mHashList is not told of the change, so a stored style must keep its ten key bytes. An index
    // past the end is ignored.
    if (ValidIndex(inIndex))
        (*this)[inIndex] = inStyle;
    else if (inIndex == 0)
        mDefaultTextStyle = inStyle;
}

void SVTextStyleList::GetSVFTextStyle(const SVSheet* inSheet, ArrayIndexT inIndex, SVFTextStyle& outStyle) const
{
    SVTextStyle style;
    GetTextStyle(inIndex, style);
    SVFTextStyle result{};
    result.font = style.font;
    result.size = style.size;
    result.face = style.face >> 1;
    if (!inSheet->GetColorPalette().GetColorByIndex(style.colorIndex, result.color))
        result.color = RGBColor{0, 0, 0};
    result.flags = (style.face & kSVTextStyleSymbolBit) ? 1 : 0;
    outStyle = result;
}
