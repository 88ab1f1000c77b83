// The drawing layer's switches and device mapping, shared by the
// primitives, the strokes and the arrowheads.
#include "plugins/excel/drawing/EsPrimitive.h"

#include "plugins/excel/drawing/EsRectWatcher.h"
#include "plugins/excel/drawing/EsResScaler.h"
#include "plugins/excel/drawing/EsShadow.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cmath>

// No flag is set at the start, so shapes are only measured until drawing is turned on.
UInt32 EsPrimitive::sDrawFlags = 0;
EsPointLocation EsPrimitive::sCurrPtLoc {0, 0};

void EsPrimitive::MapToDevice(tagDPOINT* points, long count)
{
    // The shadow transform works on unscaled drawing coordinates, so it must come before the
    // factors.
    if (IsShadowPass())
        EsShadow::ShiftAndTransform(points, static_cast<unsigned long>(count));
    sResScaler.Scale(points, count);
}

SInt16 EsPrimitive::RoundToDevice(double value)
{
    // Only a NaN differs from itself; the clamp would let it through to the cast.
    if (!(value == value))
        return 0;
    const double rounded = value > 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
    return SInt16(std::clamp(rounded, -32768.0, 32767.0));
}

void EsPrimitive::FillCircle(const tagDPOINT* centre, double radius)
{
    // The box is mapped rather than the radius, so unequal factors turn the disc into an ellipse.
    tagDPOINT corners[2] = {{centre->x - radius, centre->y - radius}, {centre->x + radius, centre->y + radius}};
    MapToDevice(corners, 2);
    const Rect box {RoundToDevice(corners[0].y), RoundToDevice(corners[0].x), RoundToDevice(corners[1].y),
        RoundToDevice(corners[1].x)};
    gRectWatcher.WatchRect(box);
    if (IsDrawingOn())
        PaintOval(&box);
}
