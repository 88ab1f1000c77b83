/*
 * Holds the standard patterns, the colour settings of the current port and the highlight settings.
 * The port functions look up the current port on every call and do nothing without one, or when
 * handed a null pointer. The setters just store values for later drawing, while SetCPixel paints
 * at once and GetCPixel reads the pixel map directly. Highlight mode and colour live in the global
 * QuickDraw state, not in a port.
 */
#include "toolbox/quickdraw/QDPattern.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPixels.h"
#include "toolbox/quickdraw/QDRaster.h"
#include "toolbox/quickdraw/QDState.h"
#include "toolbox/resources/Resources.h"

#include <cstring>

namespace {

// Alternates two row bytes over the eight rows, a on even rows and b on odd ones. With 0xAA and
// 0x55 the set bits shift by one column per row, which makes the checkerboard. Null is passed back
// untouched.
Pattern* Fill(Pattern* pat, UInt8 a, UInt8 b)
{
    if (pat)
        for (int i = 0; i < 8; ++i)
            pat->pat[i] = (i & 1) ? b : a;
    return pat;
}

// Classic colour constants to RGB.
RGBColor ClassicColor(long color)
{
    switch (color) {
    case whiteColor:
        return {0xFFFF, 0xFFFF, 0xFFFF};
    case redColor:
        return {0xDD6B, 0x08C2, 0x06A2};
    case greenColor:
        return {0x0000, 0x8000, 0x11B0};
    case blueColor:
        return {0x0000, 0x0000, 0xD400};
    case cyanColor:
        return {0x0241, 0xAB54, 0xEAFF};
    case magentaColor:
        return {0xF2D7, 0x0856, 0x84EC};
    case yellowColor:
        return {0xFC00, 0xF37D, 0x052F};
    default:
        return {0, 0, 0};
    }
}

} // namespace

Pattern* GetQDGlobalsWhite(Pattern* white)
{
    return Fill(white, 0x00, 0x00);
}

Pattern* GetQDGlobalsBlack(Pattern* black)
{
    return Fill(black, 0xFF, 0xFF);
}

Pattern* GetQDGlobalsGray(Pattern* gray)
{
    return Fill(gray, 0xAA, 0x55);
}

Pattern* GetQDGlobalsLightGray(Pattern* ltGray)
{
    return Fill(ltGray, 0x88, 0x22);
}

Pattern* GetQDGlobalsDarkGray(Pattern* dkGray)
{
    return Fill(dkGray, 0x77, 0xDD);
}

void GetIndPattern(Pattern* thePat, short patternListID, short index)
{
    if (!thePat || index < 1)
        return;
    // 'PAT#': a big-endian count, then 8 bytes per pattern. List 0 is in the toolbox's own file.
    Handle list = GetResource('PAT#', patternListID);
    if (!list || !*list)
        return;
    const Size size = GetHandleSize(list);
    if (size < 2)
        return;
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*list);
    const SInt32 count = bytes[0] << 8 | bytes[1];
    // The whole pattern must lie inside the resource: index 2 occupies bytes 10 to 17, so the list
    // needs at least 18 bytes.
    if (index > count || 2 + Size(index) * 8 > size)
        return;
    std::memcpy(thePat->pat, bytes + 2 + (index - 1) * 8, 8);
}

void RGBForeColor(const RGBColor* color)
{
    if (CGrafPtr port = QDCurrentPort(); port && color)
        port->rgbFgColor = *color;
}

void RGBBackColor(const RGBColor* color)
{
    if (CGrafPtr port = QDCurrentPort(); port && color)
        port->rgbBkColor = *color;
}

void GetForeColor(RGBColor* color)
{
    if (CGrafPtr port = QDCurrentPort(); port && color)
        *color = port->rgbFgColor;
}

void GetBackColor(RGBColor* color)
{
    if (CGrafPtr port = QDCurrentPort(); port && color)
        *color = port->rgbBkColor;
}

void ForeColor(long color)
{
    if (CGrafPtr port = QDCurrentPort()) {
        // Both forms of the colour are kept in step here, whereas RGBForeColor changes the RGB
        // form alone.
        port->fgColor = SInt32(color);
        port->rgbFgColor = ClassicColor(color);
    }
}

void BackColor(long color)
{
    if (CGrafPtr port = QDCurrentPort()) {
        port->bkColor = SInt32(color);
        port->rgbBkColor = ClassicColor(color);
    }
}

void BackPat(const Pattern* pat)
{
    if (CGrafPtr port = QDCurrentPort(); port && pat)
        port->bkPat = *pat;
}

void GetCPixel(short h, short v, RGBColor* color)
{
    CGrafPtr port = QDCurrentPort();
    QDPixels pixels;
    if (!color || !port || !QDPixels::From(port->portPixMap, pixels))
        return;
    // Pixel positions count from the corner of the bounds: with bounds.left at -10, h = 0 is
    // column 10.
    const SInt32 px = h - pixels.bounds.left, py = v - pixels.bounds.top;
    if (px < 0 || py < 0 || px >= pixels.Width() || py >= pixels.Height()) {
        *color = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
        return;
    }
    *color = QDColorOf(pixels.ToRGB(pixels.Get(px, py)));
}

void SetCPixel(short h, short v, const RGBColor* color)
{
    CGrafPtr port = QDCurrentPort();
    if (!color || !port)
        return;
    // An all-set pattern with the wanted colour as both inks paints the pixel without touching the
    // port's own colours or pen.
    Pattern black;
    GetQDGlobalsBlack(&black);
    QDPaintRect(port, Rect{v, h, SInt16(v + 1), SInt16(h + 1)}, QDInk{black, QDRGBOf(*color), QDRGBOf(*color), patCopy});
}

UInt8 LMGetHiliteMode()
{
    return QDGlobalState().hiliteMode;
}

void LMSetHiliteMode(UInt8 value)
{
    QDGlobalState().hiliteMode = value;
}

void LMGetHiliteRGB(RGBColor* color)
{
    if (color)
        *color = QDGlobalState().hiliteRGB;
}

void LMSetHiliteRGB(const RGBColor* color)
{
    if (color)
        QDGlobalState().hiliteRGB = *color;
}
