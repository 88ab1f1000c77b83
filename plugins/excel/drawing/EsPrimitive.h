// The primitives a shape is drawn from, one per sub-shape of its definition:
// a point list that the primitive fills as a polygon and frames through the
// shape's stroker. Curves, rectangles, rounded rectangles, ovals and arcs
// replace their few defining points by such a list once, when made.
//
// Also the drawing layer's switches and device mapping: whether anything is
// painted at all (a dry run only measures) and whether the shadow pass is
// on; every point goes through the shadow transform (in the shadow pass),
// the resolution factors and rounding, and widens the bounds watcher.
#pragma once

#include "foundation/EsGeometryUtils.h"
#include "plugins/excel/drawing/EsPalette.h"
#include "toolbox/MacTypes.h"

#include <memory>
#include <vector>

struct EsOneShape;
struct tagRGBQUAD;
class EsParallelLines;
class EsShapeProperties;

// Where the outline being stroked stands: the sub-shape (from 1) and the
// point within it that ends the segment being stroked.
struct EsPointLocation {
    UInt16 shape;
    UInt16 point;
};

class EsPrimitive {
public:
    EsPrimitive(EsOneShape* shape, const EsShapeProperties* properties, EsParallelLines* stroker);
    virtual ~EsPrimitive();
    EsPrimitive(const EsPrimitive&) = delete;
    EsPrimitive& operator=(const EsPrimitive&) = delete;

    // Fills the sub-shape in the colour, changed by its colour modifier; chained
    // sub-shapes make one polygon, which the last of them paints.
    virtual void FillSelf(WinRGB& color);
    // Strokes the sub-shape through the stroker the shape has started.
    virtual void FrameSelf();
    // Applies a colour modifier to the colour in place and makes it the foreground colour.
    virtual void SetFillProperties(const tagRGBQUAD& modifier, WinRGB& color);
    // Replaces the defining points by the outline's points; once, after construction.
    virtual void ApproximateSelf() {}
    virtual void DrawLines();

    EsOneShape* GetShapeDef() const { return mShape; }
    UInt16 GetShapeFlags() const;

    // Paints and frees a fill path left open by a last sub-shape that said the
    // path goes on; the shape calls it after its fill pass.
    static void EndFillPath();
    // Maps every point to the device and, when drawing, draws the point list as lines.
    static void ConnectDots(const EsOneShape* shape);
    // A new sub-shape of the ellipse or arc of the box P0-P1 (an arc's start
    // and sweep in tenths of a degree in its last point), its points at
    // least spacing apart; its header is the given sub-shape's.
    static std::unique_ptr<std::byte[]> ApproximateArcOrOval(const EsOneShape* shape, double spacing);

    // Drawing switches.
    static void TurnDrawingOn() { sDrawFlags |= kDrawingOn; }
    static void TurnDrawingOff() { sDrawFlags &= ~kDrawingOn; }
    static void TurnShadowDrawingOn() { sDrawFlags |= kShadowPass; }
    static void TurnShadowDrawingOff() { sDrawFlags &= ~kShadowPass; }
    // A shape's outline alone, without fill, text or shadow: the line a picture shape draws over its picture.
    static void TurnOutlineOnlyOn() { sDrawFlags |= kOutlineOnly; }
    static void TurnOutlineOnlyOff() { sDrawFlags &= ~kOutlineOnly; }
    static bool IsDrawingOn() { return sDrawFlags & kDrawingOn; }
    static bool IsShadowPass() { return sDrawFlags & kShadowPass; }
    static bool IsOutlineOnly() { return sDrawFlags & kOutlineOnly; }

    // Device mapping: the shadow transform in the shadow pass, then the
    // resolution factors (points in place).
    static void MapToDevice(tagDPOINT* points, long count);
    // A mapped coordinate rounded half away from zero to 16 bits.
    static SInt16 RoundToDevice(double value);
    // A filled disc in the foreground colour (caps, round dots, arrowheads).
    static void FillCircle(const tagDPOINT* centre, double radius);

    static constexpr UInt32 kDrawingOn = 1;
    static constexpr UInt32 kShadowPass = 2;
    static constexpr UInt32 kOutlineOnly = 4;
    static UInt32 sDrawFlags;
    // The outline location being stroked, which the arrowheads compare with theirs.
    static EsPointLocation sCurrPtLoc;

protected:
    // The line width the approximation's spacing follows (7.5 without a stroker).
    double GetSpacing() const;
    void Replace(std::unique_ptr<std::byte[]> shape);

    EsOneShape* mShape;
    const EsShapeProperties* mProperties;
    EsParallelLines* mStroker;
    std::unique_ptr<std::byte[]> mOwned; // the sub-shape ApproximateSelf made
};

// A polyline; its points are drawn as they are.
class EsPolygon : public EsPrimitive {
public:
    using EsPrimitive::EsPrimitive;
};

// A cubic curve of 3 or 4 points, approximated in 32 steps.
class EsCubicBezierCurve : public EsPrimitive {
public:
    EsCubicBezierCurve(EsOneShape* shape, const EsShapeProperties* properties, EsParallelLines* stroker);
    void ApproximateSelf() override;
    // The curve's points into out (room for 33); the count, 2 to 33.
    static UInt16 ComputeSegments(const tagDPOINT& p0, const tagDPOINT& c1, const tagDPOINT& c2,
        const tagDPOINT& p3, tagDPOINT* out);

private:
    static void SetupBezier();
    static double sWeight1[33];
    static double sWeight2[33];
    static bool sIsBezierSetup;
};

// The box P0-P1 as 5 points.
class EsRectangle : public EsPrimitive {
public:
    using EsPrimitive::EsPrimitive;
    void ApproximateSelf() override;
};

// The box P0-P1 with corner ellipses of size P2.
class EsRoundRect : public EsPrimitive {
public:
    using EsPrimitive::EsPrimitive;
    void ApproximateSelf() override;
};

// The ellipse in the box P0-P1, in one-degree steps.
class EsOval : public EsPrimitive {
public:
    using EsPrimitive::EsPrimitive;
    void ApproximateSelf() override;
};

// An arc of the ellipse in the box P0-P1, in one-degree steps.
class EsArc : public EsPrimitive {
public:
    using EsPrimitive::EsPrimitive;
    void ApproximateSelf() override;
};
