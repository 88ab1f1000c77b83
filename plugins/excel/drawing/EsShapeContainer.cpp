#include "plugins/excel/drawing/EsShapeContainer.h"

#include "framework/core/LException.h"
#include "plugins/excel/drawing/EsLiner.h"
#include "plugins/excel/drawing/EsPrimitive.h"
#include "plugins/excel/drawing/EsPropertyIDs.h"
#include "plugins/excel/drawing/EsShadow.h"
#include "plugins/excel/drawing/shapes/EsAutoShape.h"
#include "plugins/excel/records/ExRecordHeader.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

constexpr UInt16 kEsGroupRecord = 0xF009;

// Four signed 32-bit values at the record's data; false when the record is shorter.
bool ReadLRECT(SInt32 offset, LRECT& rect)
{
    const SInt32 length = EsObject::GetObjectLen(offset);
    if (length < 16)
        return false;
    const UInt8* at = EsObject::mEsBuffer + offset + 8;
    rect = {SInt32(GetLE32(at)), SInt32(GetLE32(at + 4)), SInt32(GetLE32(at + 8)), SInt32(GetLE32(at + 12))};
    return true;
}

// A child anchor's coordinate halved toward zero, in the picture's 16 bits.
SInt16 HalfOf(SInt32 value)
{
    return SInt16(std::clamp<SInt32>(value / 2, -32768, 32767));
}

// Leaves drawing off and the shadow pass over however a drawing ends.
class StDrawingSwitches {
public:
    StDrawingSwitches() = default;
    ~StDrawingSwitches()
    {
        EsPrimitive::TurnShadowDrawingOff();
        EsPrimitive::TurnDrawingOff();
    }
    StDrawingSwitches(const StDrawingSwitches&) = delete;
    StDrawingSwitches& operator=(const StDrawingSwitches&) = delete;
};

// Charts, list boxes, check boxes and the like: their controls draw them, and
// a shape of their frame would only hide the cells beneath.
constexpr UInt16 kHostControl = 201;

} // namespace

EsShapeContainer::EsShapeContainer(long offset) : EsObject(offset)
{
}

EsShapeContainer::~EsShapeContainer() = default;

void EsShapeContainer::ScanSelf()
{
    const SInt32 end = GetDataEnd();
    WalkChildren(GetStartOffset() + 8, end, [&](UInt16 type, SInt32 offset) {
        const SInt32 length = GetObjectLen(offset);
        if (length < 0)
            return;
        // What the record holds inside this container.
        const SInt64 held = std::min<SInt64>(length, SInt64(end) - offset - 8);
        switch (type) {
        case kEsShapeRecord:
            if (held >= 8) {
                RecordHeader header {};
                EsObject record(offset);
                record.GetObjectHeader(header);
                mShapeType = header.GetInstance();
                mShapeID = GetLE32(mEsBuffer + offset + 8);
                mShapeFlags = GetLE32(mEsBuffer + offset + 12);
            }
            break;
        case kEsPropertyTable: {
            auto properties = std::make_unique<EsShapeProperties>(offset);
            // A table without entries is no table.
            if (properties->GetPropertyList().empty())
                mProperties.reset();
            else
                mProperties = std::move(properties);
            break;
        }
        case kEsChildAnchor:
            if (held >= 16)
                mHasChildAnchor = ReadLRECT(offset, mChildAnchor);
            break;
        case kEsGroupRecord:
            if (held >= 16)
                mHasGroupRect = ReadLRECT(offset, mGroupRect);
            break;
        case kEsClientAnchor:
            if (held >= 0)
                mClientAnchor.assign(mEsBuffer + offset + 8, mEsBuffer + offset + 8 + held);
            break;
        default:
            break;
        }
    });
}

const UInt8* EsShapeContainer::GetClientAnchorByID(UInt32, UInt32& length) const
{
    length = UInt32(mClientAnchor.size());
    return mClientAnchor.empty() ? nullptr : mClientAnchor.data();
}

UInt32 EsShapeContainer::GetBlipIndex() const
{
    _FOPTE entry;
    if (!mProperties || !mProperties->FindProperty(EsProp::kPicture, entry))
        return 0;
    return entry.IsBlipID() && !entry.IsComplex() ? entry.op : 0;
}

std::unique_ptr<EsPropertyList> EsShapeContainer::GetTextProperties() const
{
    return mProperties ? mProperties->GetTextProperties() : nullptr;
}

LRECT EsShapeContainer::GetFrameAnchor() const
{
    const auto shifted = [](SInt32 value, SInt32 by) {
        return SInt32(std::clamp<SInt64>(SInt64(value) - by, std::numeric_limits<SInt32>::min(),
            std::numeric_limits<SInt32>::max()));
    };
    const LRECT& a = mChildAnchor;
    return {shifted(a.left, mOriginX), shifted(a.top, mOriginY), shifted(a.right, mOriginX),
        shifted(a.bottom, mOriginY)};
}

bool EsShapeContainer::GetGroupRect(LRECT& rect) const
{
    if (mHasGroupRect)
        rect = mGroupRect;
    return mHasGroupRect;
}

bool EsShapeContainer::GetSuggestedRect(Rect& rect, FixedRect& margins, UInt32 shapeID,
    const EsPropertyList* properties)
{
    // Inside its group's drawing (the group asks with id 0) the shape lies at its child anchor; a
    // shape drawn on its own fills the rectangle it was placed at.
    Rect frame = rect;
    const LRECT child = GetFrameAnchor();
    if (shapeID == 0 && (child.left != 0 || child.top != 0 || child.right != 0 || child.bottom != 0))
        frame = {HalfOf(child.top), HalfOf(child.left), HalfOf(child.bottom), HalfOf(child.right)};
    if (properties) {
        if (!mProperties)
            mProperties = std::make_unique<EsShapeProperties>();
        mProperties->MergeProperties(properties);
    }
    if (mShapeType == kHostControl || mShapeFailed)
        return false;
    const bool made = mShape != nullptr;
    bool drew = false;
    try {
        if (!made)
            mShape = std::make_unique<EsAutoShape>(mShapeType, mProperties.get(), mShapeFlags, frame);
        if (EsGeoText* text = mShape->GetGeoText()) {
            // WordArt measures its text against the rectangle, once.
            if (made)
                return false;
            drew = text->GetSuggestedRect(rect);
            rect = frame;
        } else {
            if (!made)
                rect = frame;
            // A dry run: the primitives only report their device points.
            gRectWatcher.Init();
            StDrawingSwitches switches;
            mShape->InitShadow();
            EsPrimitive::TurnDrawingOff();
            drew = DrawPasses();
            gRectWatcher.GetRect(rect);
            gRectWatcher.Init();
        }
    } catch (const LException&) {
        mShapeFailed = true;
    } catch (const std::bad_alloc&) {
        mShapeFailed = true;
    }
    EsPrimitive::TurnDrawingOn();
    if (mShapeFailed) {
        mShape.reset();
        gRectWatcher.Init();
        return false;
    }
    mShape->GetDefaultTextMargins(margins);
    return drew;
}

bool EsShapeContainer::IsDrawnByID(UInt32) const
{
    // Controls are never made; a shape is made when it is sized.
    return mShape && !mShapeFailed && mShape->HasForm();
}

void EsShapeContainer::DrawShapeByID(UInt32)
{
    // Sizing comes first and makes the shape; one that failed there draws nothing.
    if (!mShape)
        return;
    StDrawingSwitches switches;
    mShape->InitShadow();
    EsPrimitive::TurnDrawingOn();
    try {
        DrawPasses();
    } catch (const LException&) {
        mShapeFailed = true; // what it drew stays; it is not drawn again
        mShape.reset();
    } catch (const std::bad_alloc&) {
        mShapeFailed = true;
        mShape.reset();
    }
}

bool EsShapeContainer::DrawPasses()
{
    // Each pass of each shape may paint as many dashes as one shape may, whatever others drew.
    const auto pass = [this] {
        EsLiner::ResetPieceBudget();
        return mShape->DrawSelf();
    };
    bool drew = false;
    if (EsShadow::HasShadow() && !EsPrimitive::IsOutlineOnly()) {
        EsPrimitive::TurnShadowDrawingOn();
        if (EsShadow::IsDoubleOffset()) {
            // The second offset in the highlight, then the first in the shadow colour.
            drew |= pass();
            EsShadow::SetDrawSingleOffset();
            drew |= pass();
            EsShadow::SetDrawDoubleOffset();
        } else {
            drew |= pass();
        }
        EsPrimitive::TurnShadowDrawingOff();
    }
    drew |= pass();
    return drew;
}
