/*
 * Decodes text traits from big-endian resource data and applies them to the current port.
 * LoadTextTraits finds the resource and ReadTextTraits checks and decodes it; SetPortTextTraits
 * then resolves the font through FontNumberOf before setting the port.
 */
#include "framework/ui/UTextTraits.h"

#include "framework/core/LException.h"
#include "toolbox/BigEndian.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

#include <cstring>

namespace UTextTraits {

namespace {

// Four 16-bit fields, three colour parts and the font number make 16 bytes, so the name's length
// byte is at offset 16.
constexpr size_t kFixedPart = 2 * 4 + 2 * 3 + 2;

} // namespace

void ReadTextTraits(const UInt8* inData, size_t inSize, TextTraitsRecord& outTraits)
{
    if (!inData || inSize < kFixedPart + 1)
        Throw_(readErr);
    // Filled apart from outTraits, so a throw leaves the caller's record as it was.
    TextTraitsRecord traits;
    traits.size = SInt16(GetBigU16(inData));
    traits.style = SInt16(GetBigU16(inData + 2));
    traits.justification = SInt16(GetBigU16(inData + 4));
    traits.mode = SInt16(GetBigU16(inData + 6));
    traits.color.red = GetBigU16(inData + 8);
    traits.color.green = GetBigU16(inData + 10);
    traits.color.blue = GetBigU16(inData + 12);
    traits.fontNumber = SInt16(GetBigU16(inData + 14));
    const size_t nameLength = inData[kFixedPart];
    // A 5-letter name needs 16 + 1 + 5 = 22 bytes in all.
    if (kFixedPart + 1 + nameLength > inSize)
        Throw_(readErr);
    // The length byte is copied too; at most 256 bytes, which is just what a Str255 holds.
    std::memcpy(traits.fontName, inData + kFixedPart, nameLength + 1);
    outTraits = traits;
}

void LoadTextTraits(ResIDT inTraitsID, TextTraitsRecord& outTraits)
{
    // Set first, so both early returns below leave the defaults.
    outTraits = TextTraitsRecord();
    if (inTraitsID == Txtr_SystemFont)
        return;
    Handle data = GetResource(kTextTraitsType, inTraitsID);
    if (!data)
        return;
    ReadTextTraits(reinterpret_cast<const UInt8*>(*data), size_t(GetHandleSize(data)), outTraits);
}

SInt16 FontNumberOf(const TextTraitsRecord& inTraits)
{
    if (inTraits.fontName[0] == 0)
        return inTraits.fontNumber;
    short number = 0;
    GetFNum(inTraits.fontName, &number);
    // GetFNum answers 0 for a family it does not know, and the stored number is used then.
    return number != 0 ? number : inTraits.fontNumber;
}

SInt16 SetPortTextTraits(const TextTraitsRecord& inTraits)
{
    TextFont(FontNumberOf(inTraits));
    TextSize(inTraits.size);
    TextFace(StyleParameter(inTraits.style));
    TextMode(inTraits.mode);
    RGBForeColor(&inTraits.color);
    // Returned as stored, teFlushDefault included; UTextDrawing::GetActualJustification resolves
    // that.
    return inTraits.justification;
}

SInt16 SetPortTextTraits(ResIDT inTraitsID)
{
    TextTraitsRecord traits;
    LoadTextTraits(inTraitsID, traits);
    return SetPortTextTraits(traits);
}

} // namespace UTextTraits
