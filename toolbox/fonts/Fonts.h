// Font Manager: font families by number and name, their scripts, and the
// family list of font menus. Families are the installed ones (fontconfig);
// the classic Mac families keep their classic numbers and are served by
// installed look-alikes: Times, Helvetica and Courier by the metric-compatible
// Liberation faces, Geneva, Monaco and New York by DejaVu.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>

// Classic family numbers.
constexpr SInt16 kFontNewYork = 2;
constexpr SInt16 kFontGeneva = 3;
constexpr SInt16 kFontMonaco = 4;
constexpr SInt16 kFontZapfDingbats = 13;
constexpr SInt16 kFontPalatino = 16;
constexpr SInt16 kFontZapfChancery = 18;
constexpr SInt16 kFontTimes = 20;
constexpr SInt16 kFontHelvetica = 21;
constexpr SInt16 kFontCourier = 22;
constexpr SInt16 kFontSymbol = 23;

typedef SInt16 FMFontFamily;

constexpr OSStatus kFMIterationCompleted = -980;

// The families a font menu lists, in name order.
struct FMFontFamilyIterator {
    UInt32 next = 0;
};

/// The number of a family name (case and accents ignored); 0 when no family has that name.
void GetFNum(ConstStr255Param name, short* familyID);
/// The name of a family (0 the system font, 1 the application font); empty when there is none.
void GetFontName(short familyID, Str255 name);
/// A family's name in its own characters (UTF-8), as files name it; empty when there is none.
std::string FontFamilyNameUTF8(short familyID);
/// How a family's name (FontFamilyNameUTF8) stands to the name the document gave its font.
enum class FontNameKept : UInt8 {
    kWhole,   // the document's name (every installed family's own)
    kCut,     // the first 255 bytes of a longer name
    kStandIn, // the name of the family drawing it: the document's was not kept
};
/// How the family's name stands to the document's (kWhole for a number no family has).
FontNameKept FontFamilyNameKept(short familyID);
/// The family that draws a family: a named family's stand-in, else the family itself.
short DrawingFontFamily(short familyID);
/// The installed family whose faces a family's are, as fontconfig names them: the family itself
/// when they bear its name, a look-alike's for a family no installed face has (Geneva: DejaVu
/// Sans, Calibri: Carlito); 0 for a family without faces.
short FaceFontFamily(short familyID);
/// True when the family is installed; outline faces serve every size.
Boolean RealFont(short fontNum, short size);
/// The script of a family number: Roman below 0x4000, else (number - 0x3E00) >> 9.
short FontToScript(short fontNumber);
/// Starts a walk over the families of font menus (filter and options are not used); noErr.
OSStatus FMCreateFontFamilyIterator(const void* filter, void* refCon, UInt32 options, FMFontFamilyIterator* iterator);
/// The next family; kFMIterationCompleted after the last.
OSStatus FMGetNextFontFamily(FMFontFamilyIterator* iterator, FMFontFamily* fontFamily);
/// Ends a walk; noErr.
OSStatus FMDisposeFontFamilyIterator(FMFontFamilyIterator* iterator);
/// Outline fonts are always preferred here; the setting is kept for callers that save and restore it.
void SetOutlinePreferred(Boolean outlinePreferred);
Boolean GetOutlinePreferred();
/// Whether the current port's font is drawn from outlines at the scale: always true for installed families.
Boolean IsOutline(Point numer, Point denom);
