/*
 * Fills a shape's line settings from its property table, fits the width to the output and resolves
 * the line colour. A setting missing from the table keeps the value it had, apart from the line
 * switch, which a picture property turns off when there are no line flags. The colour is
 * independent of the object: SetLineProperties takes it from the table and makes it QuickDraw's
 * foreground colour.
 */
#include "plugins/excel/drawing/EsLineProperties.h"

#include "plugins/excel/drawing/EsPropertyIDs.h"
#include "plugins/excel/drawing/EsResScaler.h"
#include "plugins/excel/drawing/EsShapeProperties.h"
#include "toolbox/quickdraw/QDPattern.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UInt32 kLineFlagOn = 0x8;
constexpr UInt32 kLineFlagUseOn = 0x80000;
constexpr UInt8 kIndexedColor = 8;
constexpr UInt8 kSystemColor = 0x10;
constexpr UInt8 kNoColor = 0xFF;
constexpr WinRGB kBlack = 0;
// Wider lines than this (a little over Excel's widest) are drawn this wide.
constexpr double kWidestLine = 20000.0;

} // namespace

void EsLineProperties::ReadLineProperties(const EsShapeProperties* properties)
{
    if (!properties)
        return;
    _FOPTE entry;
    // The line is on when the two bits are equal: 0x80008 gives 1, 0x80000 gives 0.
    if (properties->FindProperty(EsProp::kLineFlags, entry))
        mLineOn = bool(entry.op & kLineFlagOn) == bool(entry.op & kLineFlagUseOn);
    else if (properties->FindProperty(EsProp::kPicture, entry))
        mLineOn = 0;
    // The property counts 1270 to a tenth of a point, so 9525 gives 7.5.
    if (properties->FindProperty(EsProp::kLineWidth, entry))
        mWidth = std::min(entry.op / 1270.0, kWidestLine);
    if (properties->FindProperty(EsProp::kLineCompound, entry))
        mCompoundStyle = SInt16(entry.op);
    if (properties->FindProperty(EsProp::kLineDashing, entry))
        mDashing = SInt32(entry.op);
    // The dashing has to be read before this, as its style decides; of the end cap just the
    // presence counts, not the value.
    if (properties->FindProperty(EsProp::kLineEndCap, entry) && (mDashing == 2 || mDashing == 5))
        mDashing |= kRoundDots;
    if (properties->FindProperty(EsProp::kLineStartArrowhead, entry)) {
        // One nibble is replaced and the other kept: a start type of 2 turns 0x01 into 0x21.
        mArrowheadTypes = UInt8((mArrowheadTypes & 0x0F) | (entry.op & 0x0F) << 4);
        if (properties->FindProperty(EsProp::kLineStartArrowWidth, entry))
            mStartArrowSize = UInt8((mStartArrowSize & 0x0F) | (entry.op & 0x0F) << 4);
        if (properties->FindProperty(EsProp::kLineStartArrowLength, entry))
            mStartArrowSize = UInt8((mStartArrowSize & 0xF0) | (entry.op & 0x0F));
    }
    if (properties->FindProperty(EsProp::kLineEndArrowhead, entry)) {
        mArrowheadTypes = UInt8((mArrowheadTypes & 0xF0) | (entry.op & 0x0F));
        if (properties->FindProperty(EsProp::kLineEndArrowWidth, entry))
            mEndArrowSize = UInt8((mEndArrowSize & 0x0F) | (entry.op & 0x0F) << 4);
        if (properties->FindProperty(EsProp::kLineEndArrowLength, entry))
            mEndArrowSize = UInt8((mEndArrowSize & 0xF0) | (entry.op & 0x0F));
    }
}

void EsLineProperties::AdjustLineWidthForResolution()
{
    // The smaller factor: a line must not vanish along either axis.
    const bool useY = sResScaler.GetXResFactor() > sResScaler.GetYResFactor();
    const double factor = useY ? sResScaler.GetYResFactor() : sResScaler.GetXResFactor();
    double scaled = mWidth;
    if (useY)
        sResScaler.ScaleY(scaled);
    else
        sResScaler.ScaleX(scaled);
    // A width that would scale below one pixel is raised to one: a factor of 0.1 makes it 10,
    // which the nudge below turns into 10.00001.
    if (scaled < 1.0 && factor > 0)
        mWidth = 1.0 / factor;
    // A whole width is nudged off the integer.
    const double rounded = mWidth > 0 ? std::floor(mWidth + 0.5) : std::ceil(mWidth - 0.5);
    if (mWidth == rounded)
        mWidth += 0.00001;
    if (mWidth < 2.0)
        mWidth = 2.0;
}

void EsLineProperties::IndexedColorToRealColor(WinRGB& color, WinRGB fallback)
{
    const UInt8 flags = WinRGBFlags(color);
    WinRGB real;
    // The red byte holds the palette index. Without a palette or a match the colour stays as it
    // was, flag byte included; the fallback serves system colours.
    if (flags == kIndexedColor) {
        if (EsPalette::sPalette && EsPalette::sPalette->GetWinRGBByIndex(real, WinRGBRed(color)))
            color = real;
    } else if (flags != kNoColor && (flags & kSystemColor)) {
        // Its bytes are an index, never a colour.
        color = EsPalette::GetSystemWinRGB(real, UInt16(color & 0xFFFF)) ? real : fallback;
    }
}

bool EsLineProperties::SetLineProperties(const EsShapeProperties* properties)
{
    WinRGB color = kBlack;
    _FOPTE entry;
    if (properties && properties->FindProperty(EsProp::kLineColor, entry)) {
        color = entry.op;
        if (WinRGBFlags(color) == kNoColor)
            return false;
    }
    IndexedColorToRealColor(color, kBlack);
    const RGBColor fore = WinRGBToRGBColor(color);
    RGBForeColor(&fore);
    return true;
}
