/*
 * Fills cells from their style, picks header colours and marks frame edges for redrawing. FillCell
 * and FillIsWhite both go through LoadFill, which leaves the pattern in the shared sPat and hands
 * back the two colours, so sPat holds only the latest style loaded. The header colour getters
 * differ only in the colours they pass to PickHeaderColor.
 */
#include "views/SVDrawing.h"

#include "framework/ui/LPane.h"
#include "framework/ui/UAppearanceColors.h"
#include "model/SVSheet.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>

SVCellStyle SVDrawing::sStyle;
Pattern SVDrawing::sPat;

void SVDrawing::LoadFill(const SVSheet* inSheet, long inCellStyleIndex, RGBColor& outFore, RGBColor& outBack)
{
    // The style comes first, since its fields choose the pattern and both colours.
    inSheet->GetCellStyleList().GetCellStyle(ArrayIndexT(inCellStyleIndex), sStyle);
    inSheet->GetPatternList().GetPattern(sStyle.pattern, sPat);
    outFore = Color_White;
    outBack = Color_White;
    const SVColorPalette& palette = inSheet->GetColorPalette();
    palette.GetCellColorByIndex(sStyle.patternFore, outFore);
    palette.GetCellColorByIndex(sStyle.patternBack, outBack);
}

void SVDrawing::FillCell(const SVSheet* inSheet, long inCellStyleIndex, const Rect& inRect, bool inSelected)
{
    RGBColor fore, back;
    LoadFill(inSheet, inCellStyleIndex, fore, back);
    if (inSelected) {
        fore = SelectedColor(fore);
        back = SelectedColor(back);
    }
    RGBForeColor(&fore);
    RGBBackColor(&back);
    FillRect(&inRect, &sPat);
}

bool SVDrawing::FillIsWhite(const SVSheet* inSheet, long inCellStyleIndex)
{
    RGBColor fore, back;
    LoadFill(inSheet, inCellStyleIndex, fore, back);
    const auto isWhite = [](const RGBColor& inColor) {
        return inColor.red == Color_White.red && inColor.green == Color_White.green && inColor.blue == Color_White.blue;
    };
    // Set bits paint in the foreground colour and clear bits in the background colour, so a colour
    // matters only when its kind of bit occurs: a pattern of all 0xFF with a white foreground is
    // white whatever the background.
    bool anySet = false, anyClear = false;
    for (const UInt8 row : sPat.pat) {
        anySet = anySet || row != 0;
        anyClear = anyClear || row != 0xFF;
    }
    return (!anySet || isWhite(fore)) && (!anyClear || isWhite(back));
}

RGBColor SVDrawing::SelectedColor(const RGBColor& inColor)
{
    // Screens show 8 bits a channel: a colour that looks white there is white, and every other one
    // ends at least one step away from the highlight colour, which the highlight would turn white.
    const UInt8 channels[3] = {UInt8(inColor.red >> 8), UInt8(inColor.green >> 8), UInt8(inColor.blue >> 8)};
    // Without this, white would have 0 taken off below and come out as the highlight colour
    // itself.
    if (channels[0] == 0xFF && channels[1] == 0xFF && channels[2] == 0xFF)
        return Color_White;
    RGBColor hilite;
    LMGetHiliteRGB(&hilite);
    const UInt8 lit[3] = {UInt8(hilite.red >> 8), UInt8(hilite.green >> 8), UInt8(hilite.blue >> 8)};
    UInt16 out[3];
    for (int i = 0; i < 3; ++i) {
        // A channel of 0 gives (765 + 4) / 5 = 153, 0xFF gives 0, and 0xFE gives 7 / 5 = 1, where
        // rounding down would leave it equal to the highlight.
        const int darker = (3 * (0xFF - channels[i]) + 4) / 5; // 60 %, rounded up
        // Clamped at 0 for a dark highlight, then the byte is repeated to fill 16 bits: 0xFF - 153
        // is 0x66, stored as 0x6666.
        out[i] = UInt16(std::max(0, lit[i] - darker) * 0x101);
    }
    return RGBColor{out[0], out[1], out[2]};
}

void SVDrawing::PickHeaderColor(UInt32 inState, SInt16 inDepth, bool inHasColor, const RGBColor& inMonochrome,
    const RGBColor& inInactive, const RGBColor& inActive, RGBColor& ioColor)
{
    // Comes before the state, so that even an unlisted state gets the monochrome colour.
    if (inDepth < 4 || !inHasColor) {
        ioColor = inMonochrome;
        return;
    }
    switch (inState) {
    case kThemeStateInactive:
        ioColor = inInactive;
        break;
    case kThemeStateActive:
    case kThemeStatePressed:
    case kThemeStateRollover:
    case kThemeStateUnavailable:
        ioColor = inActive;
        break;
    default:
        break;
    }
}

void SVDrawing::GetListHeaderFrameColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor)
{
    PickHeaderColor(inState, inDepth, inHasColor, Color_Black, Color_ListHeaderFrameInactive,
        Color_ListHeaderFrameActive, ioColor);
}

void SVDrawing::GetListHeaderFrameSelectedColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor)
{
    PickHeaderColor(inState, inDepth, inHasColor, Color_Black, Color_ListHeaderFrameSelInactive,
        Color_ListHeaderFrameSelActive, ioColor);
}

void SVDrawing::GetListHeaderLightColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor)
{
    PickHeaderColor(inState, inDepth, inHasColor, Color_White, Color_ListHeaderLightInactive,
        Color_ListHeaderLightActive, ioColor);
}

void SVDrawing::GetListHeaderDarkColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor)
{
    PickHeaderColor(inState, inDepth, inHasColor, Color_White, Color_ListHeaderDarkInactive,
        Color_ListHeaderDarkActive, ioColor);
}

void SVDrawing::GetListHeaderTextColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor)
{
    PickHeaderColor(inState, inDepth, inHasColor, Color_Black, Color_ListHeaderTextInactive,
        Color_ListHeaderTextActive, ioColor);
}

void SVDrawing::InvalidateRing(LPane& inPane, const Rect& inPortFrame)
{
    const Rect& f = inPortFrame;
    // A frame with top 10, left 20, bottom 30 and right 60 gives rows 10 and 29 and columns 20 and
    // 59; the far edges use - 1 because bottom and right lie outside a Rect.
    const Rect strips[] = {{f.top, f.left, SInt16(f.top + 1), f.right}, {SInt16(f.bottom - 1), f.left, f.bottom, f.right},
        {f.top, f.left, f.bottom, SInt16(f.left + 1)}, {f.top, SInt16(f.right - 1), f.bottom, f.right}};
    for (const Rect& strip : strips)
        inPane.InvalPortRect(strip);
}
