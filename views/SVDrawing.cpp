#include "views/SVDrawing.h"

#include "framework/ui/UAppearanceColors.h"
#include "model/SVSheet.h"
#include "toolbox/quickdraw/QuickDraw.h"

SVCellStyle SVDrawing::sStyle;
Pattern SVDrawing::sPat;

void SVDrawing::FillCell(const SVSheet* inSheet, long inCellStyleIndex, const Rect& inRect)
{
    inSheet->GetCellStyleList().GetCellStyle(ArrayIndexT(inCellStyleIndex), sStyle);
    inSheet->GetPatternList().GetPattern(sStyle.pattern, sPat);
    RGBColor fore = Color_White;
    RGBColor back = Color_White;
    const SVColorPalette& palette = inSheet->GetColorPalette();
    palette.GetCellColorByIndex(sStyle.patternFore, fore);
    palette.GetCellColorByIndex(sStyle.patternBack, back);
    RGBForeColor(&fore);
    RGBBackColor(&back);
    FillRect(&inRect, &sPat);
}

void SVDrawing::PickHeaderColor(UInt32 inState, SInt16 inDepth, bool inHasColor, const RGBColor& inMonochrome,
    const RGBColor& inInactive, const RGBColor& inActive, RGBColor& ioColor)
{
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
