// One drawing shape made drawable: its geometry (EsAutoShapeGeometry: a
// preset definition bent by its adjuster, its own custom geometry, or none
// for WordArt) turned into primitives, placed at its frame, with its line
// settings, stroker and arrowheads; drawn once per shadow pass and once for
// itself.
#pragma once

#include "plugins/excel/drawing/EsArrowhead.h"
#include "plugins/excel/drawing/EsLineProperties.h"
#include "plugins/excel/drawing/EsParallelLines.h"
#include "plugins/excel/drawing/EsPrimitive.h"
#include "plugins/excel/drawing/shapes/EsAutoShapeGeometry.h"
#include "plugins/excel/drawing/shapes/EsGeoText.h"

#include <memory>
#include <vector>

class EsShapeProperties;
struct FixedRect;

class EsAutoShape {
public:
    // Builds and prepares the shape; throws an LException when that fails,
    // leaving nothing allocated.
    EsAutoShape(UInt16 type, const EsShapeProperties* properties, UInt32 shapeFlags, const Rect& frame);
    virtual ~EsAutoShape() = default;
    EsAutoShape(const EsAutoShape&) = delete;
    EsAutoShape& operator=(const EsAutoShape&) = delete;

    // Fills and frames the shape, or draws its WordArt; true when anything was drawn.
    virtual bool DrawSelf();
    // Makes the shape's shadow settings the ones in force.
    void InitShadow();
    // The definition's text insets as 16.16 values; all 0 without a definition.
    void GetDefaultTextMargins(FixedRect& margins) const { mGeometry.GetDefaultTextMargins(margins); }
    EsGeoText* GetGeoText() const { return mGeoText.get(); }
    // Whether it has a form to draw: a geometry (a preset's, its own or the fallback) or WordArt.
    bool HasForm() const { return mGeoText || mGeometry.HasDefinition(); }
    // The type drawn: kFallbackShapeType when the fallback definition was used.
    UInt16 GetShapeType() const { return mGeometry.Type(); }

private:
    void Prepare(const Rect& frame, UInt32 shapeFlags);
    void ReadSubShapes();
    void CreateArrowheads();
    std::vector<EsOneShape*> Drawn() const;
    bool FillShape(WinRGB& colour);
    bool FrameShape();

    const EsShapeProperties* mProperties;
    EsLineProperties mLine;
    tagDPOINT mSize;
    EsAutoShapeGeometry mGeometry;
    std::vector<std::unique_ptr<EsPrimitive>> mPrimitives;
    std::unique_ptr<EsGeoText> mGeoText;
    std::unique_ptr<EsParallelLines> mStroker;
    std::unique_ptr<EsArrowhead> mStartArrowhead;
    std::unique_ptr<EsArrowhead> mEndArrowhead;
};
