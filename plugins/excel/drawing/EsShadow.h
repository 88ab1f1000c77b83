// The shadow of the shape being drawn (process-wide, one shape at a time):
// its settings, read from the shape's shadow properties, and the point
// transforms of the offset, double and rich shadows. The other shadow types
// draw no shadow. Lengths are in tenths of a point, before the resolution
// factors.
#pragma once

#include "foundation/EsGeometryUtils.h"
#include "plugins/excel/drawing/EsPropertyEntry.h"
#include "plugins/excel/drawing/EsPalette.h"

class EsShadow {
public:
    // The shadow settings of a shape's property entries; none for null.
    static void InitShadow(const EsPropertyList* entries);
    static bool HasShadow() { return sHasShadow && sShadowType <= kRich; }
    static bool IsDoubleOffset() { return sShadowType == kDouble; }
    static void SetDrawSingleOffset() { sShadowType = kOffset; }
    static void SetDrawDoubleOffset() { sShadowType = kDouble; }
    // The highlight while a double shadow's second offset is drawn, else the shadow colour.
    static const RGBColor* GetShadowColor() { return sShadowType == kDouble ? &sShadowHighlight : &sShadowColor; }
    // The size of the shape the rich shadow is computed for: size, or the
    // definition's own when size is 0 x 0.
    static void SetShapeSkeletonDim(const tagDPOINT& size, const tagDPOINT& definitionSize);
    // Moves or distorts the points in place by the shadow type.
    static void ShiftAndTransform(tagDPOINT* points, unsigned long count);
    static void ApplyYPerspective(double& x, double& y);

    static constexpr UInt16 kOffset = 0;
    static constexpr UInt16 kDouble = 1;
    static constexpr UInt16 kRich = 2;

    static bool sHasShadow;
    static UInt16 sShadowType;
    static RGBColor sShadowColor;
    static RGBColor sShadowHighlight;
    static double sOffsetX, sOffsetY;
    static double sSecondOffsetX, sSecondOffsetY;
    static double sScaleXToX, sScaleYToX, sScaleXToY, sScaleYToY;
    static SInt32 sPerspectiveY;
    static double sPerspectiveSkewX, sPerspectiveSkewY;
    static double sOriginX, sOriginY;
    static double sSkeletonWidth, sSkeletonHeight;
    static double sOriginShiftX, sOriginShiftY;

private:
    static void Rich(tagDPOINT& point);
};

// to's red, green and blue: from's plus amount, each kept to 0..255; to's flag byte stays.
void ChangeLight(const WinRGB* from, short amount, WinRGB* to);
