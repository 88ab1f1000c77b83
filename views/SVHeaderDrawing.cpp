/*
 * Gathers the theme colours that both headers paint with and draws their centred labels.
 * DrawHeaderLabel measures with the font the port holds at that moment, so SetHeaderLabelFont has
 * to come first.
 */
#include "views/SVHeaderDrawing.h"

#include "framework/ui/UGeometry.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "views/SVDrawing.h"

#include <cmath>

namespace {

constexpr short kApplicationFont = 1;

} // namespace

SVHeaderColors GetHeaderColors(UInt32 inState, SInt16 inDepth, bool inHasColor)
{
    SVHeaderColors colors{};
    SVDrawing::GetListHeaderFrameColor(inState, inDepth, inHasColor, colors.frame);
    SVDrawing::GetListHeaderFrameSelectedColor(inState, inDepth, inHasColor, colors.selectedFrame);
    SVDrawing::GetListHeaderLightColor(inState, inDepth, inHasColor, colors.light);
    SVDrawing::GetListHeaderDarkColor(inState, inDepth, inHasColor, colors.dark);
    SVDrawing::GetListHeaderTextColor(inState, inDepth, inHasColor, colors.text);
    return colors;
}

void SetHeaderLabelFont(double inZoom, Style inFace)
{
    TextFont(kApplicationFont);
    TextSize(short(std::lround(9.0 * inZoom)));
    TextFace(inFace);
    TextMode(srcOr);
}

void DrawHeaderLabel(const std::string& inLabel, SInt32 inLeft, SInt32 inRight, SInt32 inTop)
{
    FontInfo info;
    GetFontInfo(&info);
    const SInt32 width = TextWidth(inLabel.data(), 0, short(inLabel.size()));
    // The ascent turns the top into the baseline that MoveTo needs. From 10 to 50 a label 20 wide
    // starts at 20; one wider than its span gives a negative half and sticks out on both sides.
    MoveTo(PinToQD(inLeft + (inRight - inLeft - width) / 2), PinToQD(SInt64(inTop) + info.ascent));
    DrawText(inLabel.data(), 0, short(inLabel.size()));
}
