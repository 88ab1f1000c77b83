/*
 * Answers the classic Font Manager calls from the shared FontCatalog, translating between its
 * families and Pascal strings, UTF-8 names and status codes. Apart from the outline preference no
 * state is kept here; a menu walk keeps its position in the caller's iterator. During static
 * initialisation two lookups are handed to the Script Manager as function pointers, so it can ask
 * for fonts without calling this code by name.
 */
#include "toolbox/fonts/Fonts.h"

#include "toolbox/fonts/FontCatalog.h"
#include "toolbox/quickdraw/QDState.h"
#include "toolbox/text/ScriptManager.h"

#include <cstring>

using grix::fonts::FontCatalog;

namespace {

bool gOutlinePreferred = true;

SInt16 FirstFamilyOf(ScriptCode script)
{
    return FontCatalog::Shared().FirstFamilyOf(script);
}

ScriptCode ScriptOfName(ConstStr255Param name)
{
    const FontCatalog& catalog = FontCatalog::Shared();
    const SInt16 number = catalog.NumberOf(name);
    return catalog.Family(number) ? FontToScript(number) : kTextScriptDontCare;
}

// The Script Manager asks the Font Manager for the fonts of scripts other than Roman, and for the
// script of a family it knows by name.
const bool gScriptFontsInstalled =
    (SMSetScriptFontSource(&FirstFamilyOf), SMSetFontNameScriptSource(&ScriptOfName), true);

} // namespace

void GetFNum(ConstStr255Param name, short* familyID)
{
    if (familyID)
        *familyID = FontCatalog::Shared().NumberOf(name);
}

void GetFontName(short familyID, Str255 name)
{
    if (!name)
        return;
    const grix::fonts::FontFamily* family = FontCatalog::Shared().Family(familyID);
    if (!family) {
        name[0] = 0;
        return;
    }
    // The first byte of a Pascal string is its length, so one more byte than that is copied; at
    // most 256, which a Str255 holds.
    std::memcpy(name, family->macName, size_t(family->macName[0]) + 1);
}

std::string FontFamilyNameUTF8(short familyID)
{
    const grix::fonts::FontFamily* family = FontCatalog::Shared().Family(familyID);
    return family ? family->name : std::string();
}

FontNameKept FontFamilyNameKept(short familyID)
{
    const grix::fonts::FontFamily* family = FontCatalog::Shared().Family(familyID);
    return family ? family->kept : FontNameKept::kWhole;
}

short DrawingFontFamily(short familyID)
{
    return FontCatalog::Shared().DrawingFamily(familyID);
}

short FaceFontFamily(short familyID)
{
    const FontCatalog& catalog = FontCatalog::Shared();
    const grix::fonts::FontFamily* family = catalog.Family(familyID);
    SInt16 number = 0;
    UInt8 style = 0;
    // The best plain face decides: its catalogue entry tells which family it belongs to, which
    // differs from familyID when a look-alike serves it. The style is fetched only because the
    // call demands it.
    if (!family || family->faces.empty() || !catalog.FamilyOfFace(family->faces.front(), number, style))
        return 0;
    return number;
}

Boolean RealFont(short fontNum, short size)
{
    return size >= 0 && FontCatalog::Shared().Family(fontNum) != nullptr;
}

short FontToScript(short fontNumber)
{
    // From 0x4000 each script has a block of 512 numbers: 0x4000 to 0x41FF give 1, 0x4200 gives
    // (0x4200 - 0x3E00) >> 9 = 2. Negative numbers fall under Roman.
    return fontNumber < 0x4000 ? 0 : short((fontNumber - 0x3E00) >> 9);
}

OSStatus FMCreateFontFamilyIterator(const void*, void*, UInt32, FMFontFamilyIterator* iterator)
{
    if (!iterator)
        return paramErr;
    // The iterator is just an index into the menu order, so creating it again rewinds the walk.
    iterator->next = 0;
    return noErr;
}

OSStatus FMGetNextFontFamily(FMFontFamilyIterator* iterator, FMFontFamily* fontFamily)
{
    if (!iterator || !fontFamily)
        return paramErr;
    const auto& order = FontCatalog::Shared().MenuOrder();
    // The index does not move past the end, so further calls keep answering that the walk is
    // complete.
    if (iterator->next >= order.size())
        return kFMIterationCompleted;
    *fontFamily = order[iterator->next++];
    return noErr;
}

OSStatus FMDisposeFontFamilyIterator(FMFontFamilyIterator* iterator)
{
    // A walk holds no resources, so there is nothing to release.
    return iterator ? noErr : paramErr;
}

void SetOutlinePreferred(Boolean outlinePreferred)
{
    gOutlinePreferred = outlinePreferred;
}

Boolean GetOutlinePreferred()
{
    return gOutlinePreferred;
}

Boolean IsOutline(Point, Point)
{
    CGrafPtr port = QDCurrentPort();
    // The scale is ignored, as an outline serves any. The font counts when its family has a usable
    // plain face; without a current port the answer is false.
    return port && FontCatalog::Shared().FaceFor(port->txFont, 0, nullptr) != 0;
}
