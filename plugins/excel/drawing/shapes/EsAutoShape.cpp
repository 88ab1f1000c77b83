/*
 * Builds the drawable parts of a shape from its definition and paints them with QuickDraw. The
 * constructor does the set-up: it reads the line, makes a primitive per sub-shape, places the
 * geometry in the frame and then computes arrowheads from the placed outline. DrawSelf later fills
 * the parts and strokes them on top; a shape without a definition can draw its WordArt text
 * instead. The primitives share one stroker, which works on mLine, so the order of the steps in
 * Prepare matters.
 */
#include "plugins/excel/drawing/shapes/EsAutoShape.h"

#include "framework/core/LException.h"
#include "plugins/excel/drawing/EsPropertyIDs.h"
#include "plugins/excel/drawing/EsShadow.h"
#include "plugins/excel/drawing/EsShapeProperties.h"
#include "plugins/excel/drawing/shapes/EsShapeResource.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

constexpr UInt32 kFilledBit = 0x10;
// Serves as mask and as compared value: a colour whose top byte is 0xFF, such as 0xFF000000, means
// no fill.
constexpr UInt32 kNoColour = 0xFF000000;
constexpr WinRGB kWhite = 0x00FFFFFF;

// The pen as it was, for the scope.
class StPenState {
public:
    StPenState() { GetPenState(&mPen); }
    ~StPenState() { SetPenState(&mPen); }
    StPenState(const StPenState&) = delete;
    StPenState& operator=(const StPenState&) = delete;

private:
    PenState mPen;
};

} // namespace

// The initialiser of mGeometry reads mSize, so the class must declare mSize first: members are
// initialised in order of declaration, not in the order of this list.
EsAutoShape::EsAutoShape(UInt16 type, const EsShapeProperties* properties, UInt32 shapeFlags, const Rect& frame)
    : mProperties(properties)
    , mSize{double(frame.right) - frame.left, double(frame.bottom) - frame.top}
    , mGeometry(type, properties, mSize)
{
    InitShadow();
    if (mGeometry.Type() == 0)
        mLine.mCustomGeometry = 1;
    if (EsAutoShapeGeometry::IsWordArt(type))
        mGeoText = std::make_unique<EsGeoText>(type, properties);
    Prepare(frame, shapeFlags);
}

void EsAutoShape::InitShadow()
{
    EsShadow::InitShadow(mProperties ? &mProperties->GetPropertyList() : nullptr);
}

// Entry k belongs to mPrimitives[k]; FrameShape relies on this to pair a definition with its
// primitive. The pointers are borrowed, not owned.
std::vector<EsOneShape*> EsAutoShape::Drawn() const
{
    std::vector<EsOneShape*> shapes;
    shapes.reserve(mPrimitives.size());
    for (const std::unique_ptr<EsPrimitive>& primitive : mPrimitives)
        shapes.push_back(primitive->GetShapeDef());
    return shapes;
}

void EsAutoShape::Prepare(const Rect& frame, UInt32 shapeFlags)
{
    // Leaves the shape without primitives, stroker and arrowheads, which is why DrawSelf tests for
    // a definition first.
    if (!mGeometry.HasDefinition())
        return;
    // The fallback rectangle is drawn with the default line.
    if (mGeometry.Type() != kFallbackShapeType)
        mLine.ReadLineProperties(mProperties);
    mLine.AdjustLineWidthForResolution();
    // Must exist before ReadSubShapes, which hands this pointer to each primitive.
    mStroker = std::make_unique<EsParallelLines>(&mLine);
    ReadSubShapes();
    const std::vector<EsOneShape*> drawn = Drawn();
    // Needs the primitives, whose definitions it places, and has to precede the arrowheads, which
    // are computed from the placed points.
    mGeometry.Place(drawn, {mProperties ? mProperties->GetRotationAngleDeg() : 0.0, shapeFlags, double(frame.left),
                               double(frame.top)});
    CreateArrowheads();
    const EsShapeDef* def = mGeometry.Definition();
    EsShadow::SetShapeSkeletonDim(mSize, tagDPOINT{def->width, def->height});
}

void EsAutoShape::ReadSubShapes()
{
    std::vector<EsOneShape*> shapes;
    EsIndexShapeDef(mGeometry.Definition(), mGeometry.DefinitionSize(), shapes);
    mPrimitives.reserve(shapes.size());
    for (EsOneShape* shape : shapes) {
        std::unique_ptr<EsPrimitive> primitive;
        switch (shape->Kind()) {
        case kEsBezier:
            primitive = std::make_unique<EsCubicBezierCurve>(shape, mProperties, mStroker.get());
            break;
        case kEsPolygon:
            primitive = std::make_unique<EsPolygon>(shape, mProperties, mStroker.get());
            break;
        case kEsRectangle:
            primitive = std::make_unique<EsRectangle>(shape, mProperties, mStroker.get());
            break;
        case kEsRoundRect:
            primitive = std::make_unique<EsRoundRect>(shape, mProperties, mStroker.get());
            break;
        case kEsOval:
            primitive = std::make_unique<EsOval>(shape, mProperties, mStroker.get());
            break;
        case kEsArc:
            primitive = std::make_unique<EsArc>(shape, mProperties, mStroker.get());
            break;
        default:
            // An unlisted kind still gets a primitive, so positions in mPrimitives keep matching
            // the sub-shape numbers.
            primitive = std::make_unique<EsPrimitive>(shape, mProperties, mStroker.get());
            break;
        }
        primitive->ApproximateSelf();
        mPrimitives.push_back(std::move(primitive));
    }
}

void EsAutoShape::CreateArrowheads()
{
    const std::vector<EsOneShape*> drawn = Drawn();
    const std::span<const EsOneShape* const> shapes(drawn.data(), drawn.size());
    // A kind this drawing layer does not know draws the line without that
    // head rather than losing the whole shape.
    auto place = [&](std::unique_ptr<EsArrowhead>& head, bool start) {
        head = EsArrowhead::CreateArrow(&mLine, start);
        if (!head)
            return;
        // The head's cut length goes into the search along the outline, which returns the tip and
        // the base the head is laid between.
        const double d = head->GetCutLen();
        const EsLineEnd end = start ? EsAutoShapeGeometry::FindLineStart(shapes, d)
                                    : EsAutoShapeGeometry::FindLineEnd(shapes, d);
        head->CalculateSelf(end.tip, end.base, EsPointLocation{end.shape, end.point}, end.found, end.index);
    };
    // The low four bits hold the end head's kind and the bits above them the start's: 0x20 places
    // a start head of kind 2 and no end head.
    if (mLine.mArrowheadTypes >> 4)
        place(mStartArrowhead, true);
    if (mLine.mArrowheadTypes & 0x0F)
        place(mEndArrowhead, false);
}

bool EsAutoShape::DrawSelf()
{
    WinRGB colour = kWhite;
    const bool outlineOnly = EsPrimitive::IsOutlineOnly();
    if (mGeometry.HasDefinition()) {
        // FrameShape finds the heads through the static members of EsArrowhead, not through this
        // object's pointers.
        const StArrowheadSlots slots(mStartArrowhead.get(), mEndArrowhead.get());
        // Filling comes first so that the outline lies on top. The two results are kept apart
        // because joining the calls with || would skip the stroke after a successful fill.
        const bool filled = !outlineOnly && FillShape(colour);
        const bool framed = mLine.mLineOn == 1 && FrameShape();
        return filled || framed;
    }
    return !outlineOnly && mGeoText && mGeoText->DrawSelf(colour);
}

bool EsAutoShape::FillShape(WinRGB& colour)
{
    if (mPrimitives.empty() || mGeometry.Type() == kFallbackShapeType)
        return false;
    colour = kWhite;
    if (mProperties) {
        bool explicitFill = false;
        _FOPTE entry;
        // Missing flags do not prevent a fill; stored flags with the bit clear end it here,
        // whatever the colour says.
        if (mProperties->FindProperty(EsProp::kFillFlags, entry)) {
            explicitFill = true;
            if (!(entry.op & kFilledBit))
                return false;
        }
        if (mProperties->FindProperty(EsProp::kFillColor, entry)) {
            explicitFill = true;
            colour = entry.op;
            if ((colour & kNoColour) == kNoColour)
                return false;
        }
        // A picture suppresses the plain fill just when neither fill flags nor a fill colour is
        // stored.
        if (!explicitFill && mProperties->FindProperty(EsProp::kPicture, entry))
            return false;
    }
    EsLineProperties::IndexedColorToRealColor(colour, kWhite);
    bool any = false;
    for (const std::unique_ptr<EsPrimitive>& primitive : mPrimitives)
        if (primitive->GetShapeFlags() & kEsFilled) {
            primitive->FillSelf(colour);
            any = true;
        }
    EsPrimitive::EndFillPath();
    return any;
}

bool EsAutoShape::FrameShape()
{
    if (mPrimitives.empty() || !mStroker)
        return false;
    // Taken before PenNormal changes the pen; the destructor restores it on every return below,
    // including the one after failed line properties.
    const StPenState savedPen;
    PenNormal();
    if (EsPrimitive::IsShadowPass())
        RGBForeColor(EsShadow::GetShadowColor());
    else if (!EsLineProperties::SetLineProperties(mProperties))
        return false;
    bool drawn = false;
    // A head counts as drawn even if no sub-shape is framed.
    if (EsArrowhead::sStartArrowhead) {
        EsArrowhead::sStartArrowhead->DrawSelf();
        drawn = true;
    }
    const std::vector<EsOneShape*> shapes = Drawn();
    const std::span<const EsOneShape* const> outline(shapes.data(), shapes.size());
    for (size_t number = 1; number <= mPrimitives.size(); ++number) {
        // Sub-shape numbers start at 1, so number 1 goes with shapes[0].
        EsPrimitive::sCurrPtLoc.shape = UInt16(number);
        const EsOneShape* shape = shapes[number - 1];
        if (!shape || !(shape->flags & kEsFramed))
            continue;
        mStroker->SetInsidePoint(shape->inside, (shape->flags & kEsInsideAway) ? 0 : 1);
        // A sub-shape that continues the previous stroke, and does not begin closed, skips Init
        // and carries on with the stroker as it stands.
        if ((shape->flags & kEsBeginsClosed) || !(shape->flags & kEsContinues)) {
            // A stroke starts with its first segment: a sub-shape of fewer
            // points has nothing to stroke.
            if (shape->count < 2)
                continue;
            // Stays null for an open beginning, which has no closing segment to join to.
            const tagDPOINT* closing = (shape->flags & kEsBeginsClosed)
                ? EsAutoShapeGeometry::FindClosingPoints(outline, number) : nullptr;
            mStroker->Init(closing, shape->Points()[0], shape->Points()[1]);
        }
        mPrimitives[number - 1]->FrameSelf();
        drawn = true;
    }
    if (EsArrowhead::sEndArrowhead) {
        EsArrowhead::sEndArrowhead->DrawSelf();
        drawn = true;
    }
    return drawn;
}
