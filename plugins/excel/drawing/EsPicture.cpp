/*
 * Renders one drawing object of a sheet into a QuickDraw picture, and holds the drawing group and
 * drawing found in the record buffer. The queries by shape ID go to the drawing that ScanSelf
 * stored; without one they give the base answer, zero or null. DrawShape uses no instance state:
 * it sets the factors of sResScaler, has the object measure itself, then records the object
 * drawing itself, so both passes must run under the same factors.
 */
#include "plugins/excel/drawing/EsPicture.h"

#include "framework/core/LException.h"
#include "plugins/excel/drawing/EsPrimitive.h"
#include "plugins/excel/drawing/EsResScaler.h"
#include "toolbox/imaging/PictureRecording.h"
#include "toolbox/math/FixMath.h"
#include "toolbox/quickdraw/QDRect.h"

#include <algorithm>
#include <utility>

namespace {

// The outline-only switch for a scope, however it ends.
class StOutlineOnly {
public:
    StOutlineOnly() { EsPrimitive::TurnOutlineOnlyOn(); }
    // Clears the flag instead of restoring an earlier value, so these scopes must not be nested:
    // the inner one's end would switch the mode off for the outer.
    ~StOutlineOnly() { EsPrimitive::TurnOutlineOnlyOff(); }
    StOutlineOnly(const StOutlineOnly&) = delete;
    StOutlineOnly& operator=(const StOutlineOnly&) = delete;
};

} // namespace

void EsPicture::ScanSelf()
{
    WalkChildren(GetStartOffset(), mEsBuffSize, [this](UInt16 type, SInt32 offset) {
        // A later record of either kind replaces an earlier one.
        if (type == kEsDrawingGroupContainer) {
            // The record is scanned before it is stored, so a scan that throws leaves the earlier
            // object in place.
            auto group = std::make_unique<EsDrawingGroupContainer>(offset);
            group->ScanSelf();
            mDrawingGroup = std::move(group);
        } else if (type == kEsDrawingContainer) {
            auto drawing = std::make_unique<EsDrawingContainer>(offset);
            drawing->ScanSelf();
            mDrawing = std::move(drawing);
        }
    });
}

bool EsPicture::GetSuggestedRect(Rect& rect, FixedRect& margins, UInt32 shapeID, const EsPropertyList* properties)
{
    return mDrawing ? mDrawing->GetSuggestedRect(rect, margins, shapeID, properties)
                    : EsObject::GetSuggestedRect(rect, margins, shapeID, properties);
}

double EsPicture::GetRotationAngleDegByID(UInt32 shapeID) const
{
    return mDrawing ? mDrawing->GetRotationAngleDegByID(shapeID) : 0.0;
}

std::unique_ptr<EsPropertyList> EsPicture::GetTextPropertiesByID(UInt32 shapeID) const
{
    return mDrawing ? mDrawing->GetTextPropertiesByID(shapeID) : nullptr;
}

std::unique_ptr<EsPropertyList> EsPicture::GetTextProperties(const EsObject* object)
{
    return object ? object->GetFirstShapeTextProperties() : nullptr;
}

void EsPicture::GetOrigUnrotatedRect(Rect& rect, double angle)
{
    // One turn is added, so -90 becomes 270 and falls in the second swapping range.
    if (angle < 0)
        angle += 360.0;
    if ((angle >= 45.0 && angle < 135.0) || (angle >= 225.0 && angle < 315.0)) {
        // Mirrors the box about the origin's diagonal: a box at (0, 0) that is 300 wide and 100
        // high becomes 100 wide and 300 high.
        std::swap(rect.top, rect.left);
        std::swap(rect.bottom, rect.right);
    }
}

PicHandle EsPicture::DrawShape(EsObject* object, Rect& rect, FixedRect& margins, const EsPropertyList* properties)
{
    if (!object)
        return nullptr;
    double width = double(rect.right) - rect.left;
    double height = double(rect.bottom) - rect.top;
    const double wantedWidth = Fix2X(margins.right) - Fix2X(margins.left);
    const double wantedHeight = Fix2X(margins.bottom) - Fix2X(margins.top);
    // The wanted size has to be read before this, because margins also carries the text margins
    // out.
    margins = {0, 0, 0, 0};
    // A flat object, such as a horizontal line, would divide by zero below. Ten times the wanted
    // height gives the factor 0.1.
    if (height == 0)
        height = wantedHeight * 10 != 0 ? wantedHeight * 10 : 720;
    if (width == 0)
        width = wantedWidth * 10 != 0 ? wantedWidth * 10 : 720;
    // Drawing coordinates are tenths of a point; the picture gets the size asked for.
    const double factorX = std::clamp(wantedWidth / width, 0.1, 1.0);
    const double factorY = std::clamp(wantedHeight / height, 0.1, 1.0);
    sResScaler.SetResolutionFactor(factorX, factorY);

    const UInt32 shapeID = object->GetFirstSPID();
    const double angle = object->GetRotationAngleDegByID(shapeID);
    if (angle != 0)
        GetOrigUnrotatedRect(rect, angle);
    // Kept before GetSuggestedRect overwrites rect, and scaled so that it can be compared with the
    // measured frame.
    Rect reach = rect;
    sResScaler.Scale(reach);
    // A drawing that puts no ink anywhere makes no picture.
    if (!object->GetSuggestedRect(rect, margins, shapeID, properties) || EmptyRect(&rect))
        return nullptr;
    // Wide lines, heads and shadows may reach past the object, but only so far: no setting in a
    // file makes a picture of unbounded size.
    const SInt32 outset = std::max({SInt32(reach.right) - reach.left, SInt32(reach.bottom) - reach.top, SInt32(720)});
    const auto clamp16 = [](SInt32 v) { return SInt16(std::clamp<SInt32>(v, -32768, 32767)); };
    // A reach 1000 wide and 200 high gets an outset of 1000 on each side, so it runs from -1000 to
    // 2000 across and from -1000 to 1200 down.
    reach = {clamp16(reach.top - outset), clamp16(reach.left - outset), clamp16(reach.bottom + outset),
        clamp16(reach.right + outset)};
    if (!SectRect(&rect, &reach, &rect))
        return nullptr;

    // The resolution follows the factor: 1440 units drawn for a wanted 720 give 0.5, so 360 dots
    // per inch.
    const OpenCPicParams header {rect, X2Fix(720 * factorX), X2Fix(720 * factorY), -2, 0, 0};
    PicHandle picture = nullptr;
    const OSErr err = RecordPicture(
        header,
        [&] {
            object->DrawShapeByID(shapeID);
            return noErr;
        },
        picture);
    ThrowIfOSErr_(err);
    Rect frame;
    QDGetPictureBounds(picture, &frame);
    const Rect unit {0, 0, 1, 1};
    if (EmptyRect(&frame) && !EqualRect(&rect, &unit)) {
        // The picture is not yet the caller's, so it must be freed before the throw.
        KillPicture(picture);
        Throw_(err_NilPointer);
    }
    // Only now, since the header and the recording need the frame in scaled units.
    sResScaler.ScaleTo72DPI(rect);
    return picture;
}

bool EsPicture::IsDrawn(const EsObject* object)
{
    return object && object->IsDrawnByID(object->GetFirstSPID());
}

PicHandle EsPicture::DrawOutline(EsObject* object, Rect& rect, FixedRect& margins)
{
    const StOutlineOnly outline;
    return DrawShape(object, rect, margins, nullptr);
}
