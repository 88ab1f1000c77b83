/*
 * Decodes a FONT record into the host's style values, then has the host match an installed font to
 * its name. The constructor handles only the fixed fields. ResloveFont is the second step and
 * sends on the family and character set the constructor kept. Until it has run, the font number
 * stays 0 and the wanted encoding keeps its initial value.
 */
#include "plugins/excel/globals/ExFont.h"

#include "foundation/SVUtils.h"
#include "plugins/common/SVImporter.h"
#include "protocol/SVCellRecords.h"
#include "protocol/XFont.h"
#include "plugins/excel/records/ExRecordHeader.h"
#include "framework/core/LException.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr UInt16 kItalic = 0x02;
constexpr UInt16 kStrikeout = 0x08;
constexpr UInt16 kOutline = 0x10;
constexpr UInt16 kShadow = 0x20;

} // namespace

ExFont::ExFont(const UInt8* data, size_t length)
{
    // Reading from a zeroed copy keeps every fixed offset below in bounds when the record is
    // shorter than 14 bytes.
    UInt8 fixed[14] = {};
    std::memcpy(fixed, data, std::min(length, sizeof fixed));
    const UInt16 height = GetLE16(fixed);
    const UInt16 options = GetLE16(fixed + 2);
    mColorIndex = GetLE16(fixed + 4);
    const UInt16 weight = GetLE16(fixed + 6);
    const UInt16 escapement = GetLE16(fixed + 8);
    const UInt8 underline = fixed[10];
    mFamily = fixed[11];
    mCharset = fixed[12];

    // The height is in twentieths of a point, so halving gives tenths: 220 (11 points) becomes
    // 110. Half of a 16-bit value is at most 32767 and fits SInt16.
    mSize = SInt16(height / 2);
    if (weight > 550)
        mFace |= kSVFaceBold;
    if (options & kItalic)
        mFace |= kSVFaceItalic;
    // The accounting underlines 0x21 and 0x22 are folded into plain single and double.
    if (underline == 1 || underline == 0x21)
        mFace |= kSVFaceUnderline;
    else if (underline == 2 || underline == 0x22)
        mFace |= kSVFaceDoubleUnderline;
    if (options & kOutline)
        mFace |= kSVFaceOutline;
    if (options & kShadow)
        mFace |= kSVFaceShadow;
    if (escapement & 1)
        mFace |= kSVFaceSuperscript;
    else if (escapement & 2)
        mFace |= kSVFaceSubscript;
    if (options & kStrikeout)
        mFace |= kSVFaceStrikeout;
}

void ExFont::ResloveFont(SInt16 position, const std::vector<UniChar>& name)
{
    // The host takes names in UTF-8, as the workbook spells them.
    const std::string utf8 = grix::text::ToUTF8(name);
    mSymbol = grix::fonts::IsSymbolFontName(utf8);

    XFont request {};
    SetXFontName(request, utf8);
    request.fontIndex = position;
    request.family = mFamily;
    request.charSet = mCharset;
    mFontNumber = SInt16(CallBackFont(gParamBlock, &request));
    if (gParamBlock && gParamBlock->serviceResult != noErr)
        Throw_(gParamBlock->serviceResult);
    mWantedEncoding = SVUtils::FontToEncoding(mFontNumber);
}
