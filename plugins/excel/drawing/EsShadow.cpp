/*
 * Holds one shape's shadow settings in static members and moves that shape's points by them.
 * InitShadow must come first: it reads the property entries and zeroes the skeleton size.
 * SetShapeSkeletonDim then derives the origin shifts from the scales and origins just read, which
 * the rich transform needs. ShiftAndTransform goes by the type current at the call, so a double
 * shadow takes two passes with the type switched between them.
 */
#include "plugins/excel/drawing/EsShadow.h"

#include "plugins/excel/drawing/EsLineProperties.h"
#include "plugins/excel/drawing/EsPropertyIDs.h"
#include "toolbox/math/FixMath.h"

#include <algorithm>
#include <cmath>

bool EsShadow::sHasShadow = false;
UInt16 EsShadow::sShadowType = EsShadow::kOffset;
RGBColor EsShadow::sShadowColor {128 * 257, 128 * 257, 128 * 257};
RGBColor EsShadow::sShadowHighlight {203 * 257, 203 * 257, 203 * 257};
double EsShadow::sOffsetX = 20;
double EsShadow::sOffsetY = 20;
double EsShadow::sSecondOffsetX = 0;
double EsShadow::sSecondOffsetY = 0;
double EsShadow::sScaleXToX = 1;
double EsShadow::sScaleYToX = 0;
double EsShadow::sScaleXToY = 0;
double EsShadow::sScaleYToY = 1;
SInt32 EsShadow::sPerspectiveY = 0;
double EsShadow::sPerspectiveSkewX = 1;
double EsShadow::sPerspectiveSkewY = 1;
double EsShadow::sOriginX = 0;
double EsShadow::sOriginY = 0;
double EsShadow::sSkeletonWidth = 0;
double EsShadow::sSkeletonHeight = 0;
double EsShadow::sOriginShiftX = 0;
double EsShadow::sOriginShiftY = 0;

namespace {

constexpr UInt16 kShadowTypeEmbossOrEngrave = 5;
constexpr UInt32 kHasShadow = 0x2;
// Offsets beyond the largest drawing (16-bit device coordinates) show nothing more.
constexpr double kLargestOffset = 32767.0;
// Scale factors beyond this distort a shadow past any use.
constexpr double kLargestScale = 100.0;

// The raw value is signed; 25400 / 1270 gives 20, the default offset.
double Offset(UInt32 value)
{
    return std::clamp(double(SInt32(value)) / 1270.0, -kLargestOffset, kLargestOffset);
}

// The raw value is 16.16 fixed point: 0x00008000 gives 0.5 and 0xFFFF0000 gives -1.
double Factor(UInt32 value)
{
    return std::clamp(Fix2X(Fixed(value)), -kLargestScale, kLargestScale);
}

} // namespace

void ChangeLight(const WinRGB* from, short amount, WinRGB* to)
{
    // The sum is made as an int, so 250 + 20 clamps to 255 instead of wrapping to 14.
    const auto channel = [amount](UInt8 value) { return UInt8(std::clamp(int(value) + amount, 0, 255)); };
    *to = MakeWinRGB(WinRGBFlags(*to), channel(WinRGBRed(*from)), channel(WinRGBGreen(*from)),
        channel(WinRGBBlue(*from)));
}

void EsShadow::InitShadow(const EsPropertyList* entries)
{
    sHasShadow = false;
    if (!entries)
        return;
    const auto find = [entries](UInt16 id) -> const _FOPTE* {
        // The binary search needs the entries in ascending id order.
        const auto found = std::lower_bound(entries->begin(), entries->end(), id,
            [](const _FOPTE& entry, UInt16 key) { return entry.Id() < key; });
        return found != entries->end() && found->Id() == id ? &*found : nullptr;
    };
    const _FOPTE* flags = find(EsProp::kShadowFlags);
    // On this return the other settings keep the previous shape's values, so HasShadow must be
    // asked before they are used.
    if (!flags || !(flags->op & kHasShadow))
        return;
    sHasShadow = true;
    // The members are shared, so without this reset a property the shape lacks would keep the
    // previous shape's value.
    sShadowType = kOffset;
    WinRGB color = MakeWinRGB(0, 0x80, 0x80, 0x80);
    WinRGB highlight = MakeWinRGB(0, 0xCB, 0xCB, 0xCB);
    sOffsetX = sOffsetY = 20;
    sSecondOffsetX = sSecondOffsetY = 0;
    sScaleXToX = sScaleYToY = 1;
    sScaleYToX = sScaleXToY = 0;
    sOriginX = sOriginY = 0;
    sPerspectiveY = 0;
    sPerspectiveSkewX = sPerspectiveSkewY = 1;
    sSkeletonWidth = sSkeletonHeight = 0;
    sOriginShiftX = sOriginShiftY = 0;
    for (const _FOPTE& entry : *entries) {
        if (entry.IsComplex())
            continue;
        switch (entry.Id()) {
        case EsProp::kShadowType: sShadowType = UInt16(entry.op); break;
        case EsProp::kShadowColor: color = entry.op; break;
        case EsProp::kShadowHighlight: highlight = entry.op; break;
        case EsProp::kShadowOffsetX: sOffsetX = Offset(entry.op); break;
        case EsProp::kShadowOffsetY: sOffsetY = Offset(entry.op); break;
        case EsProp::kShadowSecondOffsetX: sSecondOffsetX = Offset(entry.op); break;
        case EsProp::kShadowSecondOffsetY: sSecondOffsetY = Offset(entry.op); break;
        case EsProp::kShadowScaleXToX: sScaleXToX = Factor(entry.op); break;
        case EsProp::kShadowScaleYToX: sScaleYToX = Factor(entry.op); break;
        case EsProp::kShadowScaleXToY: sScaleXToY = Factor(entry.op); break;
        case EsProp::kShadowScaleYToY: sScaleYToY = Factor(entry.op); break;
        case EsProp::kShadowPerspectiveX: sPerspectiveSkewX = 1.3; break;
        case EsProp::kShadowPerspectiveY:
            sPerspectiveY = SInt32(entry.op);
            sPerspectiveSkewY = 1.3;
            break;
        case EsProp::kShadowOriginX: sOriginX = Factor(entry.op); break;
        case EsProp::kShadowOriginY: sOriginY = Factor(entry.op); break;
        default: break;
        }
    }
    // With both second offsets 0 the highlight falls opposite the shadow: 20, 20 gives -20, -20.
    if (sSecondOffsetX == 0 && sSecondOffsetY == 0) {
        sSecondOffsetX = -sOffsetX;
        sSecondOffsetY = -sOffsetY;
    }
    if (sShadowType == kShadowTypeEmbossOrEngrave)
        sShadowType = kDouble;
    // The highlight's blue byte is the amount to lighten by; with the defaults 128 + 203 clamps to
    // 255.
    const short amount = WinRGBBlue(highlight);
    WinRGB shadow = color;
    WinRGB light = color;
    if (WinRGBFlags(color) == 0) {
        ChangeLight(&color, amount, &light);
    } else {
        // Not a plain colour: both come from the fill colour.
        const WinRGB white = MakeWinRGB(0, 0xFF, 0xFF, 0xFF);
        WinRGB base = white;
        if (const _FOPTE* fill = find(EsProp::kFillColor))
            base = fill->op;
        EsLineProperties::IndexedColorToRealColor(base, white);
        // With the default amount a base channel of 255 gives 255 - 203 = 52 for the shadow and
        // stays 255 for the highlight.
        ChangeLight(&base, short(-amount), &shadow);
        ChangeLight(&base, amount, &light);
    }
    sShadowColor = WinRGBToRGBColor(shadow);
    sShadowHighlight = WinRGBToRGBColor(light);
}

void EsShadow::SetShapeSkeletonDim(const tagDPOINT& size, const tagDPOINT& definitionSize)
{
    const tagDPOINT used = size.x == 0 && size.y == 0 ? definitionSize : size;
    sSkeletonWidth = used.x;
    sSkeletonHeight = used.y;
    // The shift holds the origin still under scaling: width 200, origin 0 and scale 0.5 give 200 *
    // 0.5 * 0.5 = 50, so 0..200 scaled to 0..100 lands at 50..150, still centred.
    sOriginShiftX = used.x * (sOriginX + 0.5) * (1 - sScaleXToX);
    sOriginShiftY = used.y * (sOriginY + 0.5) * (1 - sScaleYToY);
}

void EsShadow::ShiftAndTransform(tagDPOINT* points, unsigned long count)
{
    for (unsigned long i = 0; i < count; ++i) {
        tagDPOINT& point = points[i];
        switch (sShadowType) {
        case kOffset:
            point.x += sOffsetX;
            point.y += sOffsetY;
            break;
        case kDouble:
            point.x += sSecondOffsetX;
            point.y += sSecondOffsetY;
            break;
        case kRich:
            Rich(point);
            break;
        default:
            break; // shape, drawing, emboss: no shadow of their own
        }
    }
}

void EsShadow::Rich(tagDPOINT& point)
{
    double x = point.x;
    double y = point.y;
    ApplyYPerspective(x, y);
    const double width = sSkeletonWidth;
    const double height = sSkeletonHeight;
    // The shear grows with the distance from the bottom edge, which stays put: with height 100,
    // sScaleYToX 0.5 and skew 1, a point at y 0 moves left by 50.
    const double x1 = x - sPerspectiveSkewY * sScaleYToX * (height - y);
    // This needs the sheared x before its scaling, so sScaleXToX is applied only afterwards.
    const double y1 = (y - sPerspectiveSkewX * sScaleXToY * (width - x1)) * sScaleYToY;
    point.x = x1 * sScaleXToX + sOriginShiftX + sOffsetX;
    point.y = y1 + sOriginShiftY + sOffsetY;
}

// Only a negative sPerspectiveY has an effect, and its size does not matter. The shape narrows
// toward its top while the bottom edge stays: with width 200, a point at x 0, y 0 moves to about x
// 47.8.
void EsShadow::ApplyYPerspective(double& x, double& y)
{
    const double width = sSkeletonWidth;
    const double height = sSkeletonHeight;
    // Without a shape size the perspective has nothing to narrow.
    if (sPerspectiveY >= 0 || width <= 0 || height <= 0)
        return;
    const double k = 0.2388888888888889 * width;
    const double half = width / 2 - k * (height - y) / height;
    // The narrowed sides would meet this far above the top, about 1.093 times the height.
    const double d = height * width / (2 * k) - height;
    x = width / 2 + (x - width / 2) * 2 * half / width;
    const double y1 = y * (1.32 * (y + d) / (height + d) - 0.32);
    // Flattens toward the bottom edge: height 80 gives 720 / 800 = 0.9, so the top moves from 0 to
    // 8.
    y = height - (720.0 / (720.0 + height)) * (height - y1);
}
