// Text traits: a font, size, face, justification, transfer mode and colour
// kept as a 'Txtr' resource and applied to the current port.
//
// 'Txtr' resource (big-endian): size i16, style i16, justification i16,
// transfer mode i16, colour (red, green, blue u16), font number i16, font
// name (Pascal string; empty: use the number).
#pragma once

#include "framework/ui/UMessages.h"

constexpr ResType kTextTraitsType = 'Txtr';
constexpr ResIDT Txtr_SystemFont = 0; // no resource: the system font's defaults

constexpr SInt16 teFlushDefault = 0;
constexpr SInt16 teCenter = 1;
constexpr SInt16 teFlushRight = -1;
constexpr SInt16 teFlushLeft = -2;

struct TextTraitsRecord {
    SInt16 size = 0;
    SInt16 style = 0;
    SInt16 justification = teFlushDefault;
    SInt16 mode = 1; // srcOr
    RGBColor color = { 0, 0, 0 };
    SInt16 fontNumber = 0;
    Str255 fontName = { 0 };
};

namespace UTextTraits {

/// The traits of a 'Txtr' resource; the defaults (system font, black, srcOr) when there is
/// none. A resource cut short, or with a name longer than its data, throws readErr.
void LoadTextTraits(ResIDT inTraitsID, TextTraitsRecord& outTraits);
/// The traits from resource data (as above).
void ReadTextTraits(const UInt8* inData, size_t inSize, TextTraitsRecord& outTraits);
/// The font number the traits stand for: the named family when it is installed, else the number.
SInt16 FontNumberOf(const TextTraitsRecord& inTraits);
/// Sets the current port's font, size, face, mode and fore colour; answers the justification.
SInt16 SetPortTextTraits(const TextTraitsRecord& inTraits);
/// LoadTextTraits and SetPortTextTraits.
SInt16 SetPortTextTraits(ResIDT inTraitsID);

} // namespace UTextTraits
