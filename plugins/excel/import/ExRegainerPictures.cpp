// A sheet's graphic objects handed to the host: each with its anchor, its
// embedded picture (from the blip store, or an Excel 5 IMDATA record) and
// its text box.
#include "plugins/excel/import/ExRegainer.h"

#include "framework/core/LException.h"
#include "plugins/common/SVGraphicsImport.h"
#include "plugins/common/SVImporter.h"
#include "plugins/common/SVPictureCrop.h"
#include "plugins/excel/ExRecordVariants.h"
#include "plugins/excel/drawing/EsPicture.h"
#include "plugins/excel/drawing/EsPropertyIDs.h"
#include "toolbox/imaging/PictureRecording.h"
#include "toolbox/math/FixMath.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

constexpr SInt16 kJPEG = 6;
constexpr SInt16 kPICT = 7;
constexpr SInt16 kPNG = 8;
constexpr UInt32 kUnicode = 256;
constexpr double kEMUPerPoint = 12700.0;
// How deep groups may enclose a shape that is placed through them.
constexpr int kMaxGroupDepth = 32;

SInt32 ClampedPixel(double value)
{
    if (!(value == value))
        return 0;
    return SInt32(std::clamp(value, double(std::numeric_limits<SInt32>::min()),
        double(std::numeric_limits<SInt32>::max())));
}

SInt16 RoundedMargin(double value)
{
    return SInt16(std::clamp(std::round(value), -32768.0, 32767.0));
}

// A size in pixels (points at 100 %) in tenths of a point, as shapes are drawn.
SInt16 Tenths(SInt16 points)
{
    return SInt16(std::min(points * 10, 32767));
}

// The shape whose anchors place a drawing: the shape itself, or a group's own shape.
const EsShapeContainer* PlacingShape(const EsObject& object)
{
    if (const auto* shape = dynamic_cast<const EsShapeContainer*>(&object))
        return shape;
    if (const auto* group = dynamic_cast<const EsShapeGroupContainer*>(&object))
        return group->GetGroupShape();
    return nullptr;
}

// The part of its picture a picture shape shows: its crop properties, 16.16 shares.
SVPictureCrop CropOf(const EsObject* drawing)
{
    SVPictureCrop crop;
    const std::unique_ptr<EsPropertyList> properties = EsPicture::GetTextProperties(drawing);
    if (!properties)
        return crop;
    for (const _FOPTE& entry : *properties) {
        if (entry.IsComplex())
            continue;
        const double share = SInt32(entry.op) / 65536.0;
        switch (entry.Id()) {
        case EsProp::kCropFromTop: crop.top = share; break;
        case EsProp::kCropFromBottom: crop.bottom = share; break;
        case EsProp::kCropFromLeft: crop.left = share; break;
        case EsProp::kCropFromRight: crop.right = share; break;
        default: break;
        }
    }
    return crop;
}

} // namespace

PicHandle ExRegainer::GetConvertedPicture(const std::vector<UInt8>& bytes, Rect& frame, SInt16 kind, bool compressed)
{
    if (bytes.empty())
        return nullptr;
    PicHandle picture = nullptr;
    // JPEG and PNG through the platform's graphics importer, and a PICT as it is (a blip shown by
    // many shapes is a copy for each, so each takes its bytes from the run's picture budget);
    // what it cannot read, and every other kind, through the host's picture service.
    if (!compressed && (kind == kJPEG || kind == kPNG || kind == kPICT)) {
        Handle data = nullptr;
        ThrowIfOSErr_(PtrToHand(bytes.data(), &data, long(bytes.size())));
        const bool framed = frame.right > frame.left && frame.bottom > frame.top && kind != kPICT;
        picture = ConvertPictureWithQT(data, kind == kJPEG ? 'JPEG' : kind == kPNG ? 'PNGf' : 'PICT',
            framed ? &frame : nullptr);
        DisposeHandle(data);
        if (picture || kind == kPICT)
            return picture;
    }
    // The argument after the kind is ignored by the host.
    if (const SInt32 err = CallBackPicture(gParamBlock, bytes.data(), SInt32(bytes.size()), &frame, kind, kPICT,
            compressed ? 1 : 0, &picture);
        err != noErr) {
        if (picture)
            KillPicture(picture);
        Throw_(err);
    }
    return picture;
}

bool ExRegainer::ConvertAnchor(const SVAnchorCells& cells, SVAnchorPixels& pixels)
{
    SVAnchorRecord anchor {};
    anchor.anchor.place.cells = cells;
    mCallback = {};
    mCallback.record.anchor = anchor;
    SVImporter::ConvertObjectAnchor(mCallback);
    if (mCallback.error != noErr || !(mCallback.record.anchor.anchor.flags & kSVAnchorAbsolute))
        return false;
    pixels = mCallback.record.anchor.anchor.place.pixels;
    return true;
}

bool ExRegainer::PlaceInGroup(const ExSheet& sheet, const EsShapeContainer& shape, SInt32 group,
    SVAnchorPixels& pixels, int depth)
{
    const std::vector<ExShapeGroup>& groups = sheet.GetGroups();
    if (group < 0 || size_t(group) >= groups.size() || depth > kMaxGroupDepth)
        return false;
    const ExShapeGroup& placing = groups[size_t(group)];
    const EsShapeContainer* groupShape = placing.container->GetGroupShape();
    LRECT space;
    if (!shape.HasChildAnchor() || !groupShape || !groupShape->GetGroupRect(space))
        return false;
    // The group's own rectangle on the sheet: its cell anchor, or its place in its own group.
    SVAnchorPixels rect;
    UInt32 length = 0;
    if (const UInt8* anchor = groupShape->GetClientAnchorByID(0, length); anchor && length >= 18) {
        const SVAnchorCells cells {UInt16(GetLE16(anchor + 2) + 1), GetLE16(anchor + 4), UInt16(GetLE16(anchor + 6) + 1),
            GetLE16(anchor + 8), UInt16(GetLE16(anchor + 10) + 1), GetLE16(anchor + 12),
            UInt16(GetLE16(anchor + 14) + 1), GetLE16(anchor + 16)};
        if (!ConvertAnchor(cells, rect))
            return false;
    } else if (!PlaceInGroup(sheet, *groupShape, placing.parent, rect, depth + 1)) {
        return false;
    }
    // The shape's child anchor is in the group's coordinate space.
    const double spaceWidth = double(space.right) - space.left;
    const double spaceHeight = double(space.bottom) - space.top;
    if (spaceWidth == 0 || spaceHeight == 0)
        return false;
    const double scaleX = (double(rect.right) - rect.left) / spaceWidth;
    const double scaleY = (double(rect.bottom) - rect.top) / spaceHeight;
    const LRECT& child = shape.GetChildAnchor();
    pixels.left = ClampedPixel(rect.left + (double(child.left) - space.left) * scaleX);
    pixels.top = ClampedPixel(rect.top + (double(child.top) - space.top) * scaleY);
    pixels.right = ClampedPixel(rect.left + (double(child.right) - space.left) * scaleX);
    pixels.bottom = ClampedPixel(rect.top + (double(child.bottom) - space.top) * scaleY);
    return true;
}

void ExRegainer::ConvertTXORunsToSVFFormatRuns(const std::vector<ExTXORun>& runs, size_t textLength)
{
    // The last run of a text box only marks the end of its text; runs are used
    // where they start inside the text and go forward, from character 0.
    mBoxRuns.clear();
    for (const ExTXORun& run : runs) {
        if (run.firstChar >= textLength || (!mBoxRuns.empty() && run.firstChar <= mBoxRuns.back().start))
            continue;
        SVFFormatRun format {};
        format.start = mBoxRuns.empty() ? 0 : run.firstChar;
        if (const ExFont* font = mWorkbook->GetFontByFontIndex(run.fontIndex))
            ApplyFont(*font, format.style);
        mBoxRuns.push_back(format);
    }
}

void ExRegainer::DeliverPictures(const ExSheet& sheet)
{
    const std::vector<ExDrawing>& drawings = sheet.GetDrawings();
    for (const ExGraphicObject& object : sheet.GetGraphicObjects()) {
        if (object.type == ExGraphicObject::kCellNote)
            continue; // notes belong to their cells
        if (object.type == ExGraphicObject::kGroup) {
            // A group shows its shapes; those in records of their own come as objects of their own.
            DeliverGroupMembers(sheet, object.drawing);
            continue;
        }
        EsObject* drawing = object.drawing >= 0 ? drawings[size_t(object.drawing)].object.get() : nullptr;
        // An Excel 97 object without its drawing record or a text has nothing to show.
        if (!mVariants.ReadsImageData() && !drawing && !object.text)
            continue;
        // A shape of a group without a cell anchor of its own is placed inside the group.
        SVAnchorPixels pixels {};
        const EsShapeContainer* shape = drawing ? PlacingShape(*drawing) : nullptr;
        const bool placed = !object.anchored && shape &&
            PlaceInGroup(sheet, *shape, drawings[size_t(object.drawing)].group, pixels, 0);
        DeliverPicture(object, drawing, placed ? &pixels : nullptr);
    }
}

void ExRegainer::DeliverGroupMembers(const ExSheet& sheet, SInt32 drawing)
{
    // The sheet's groups come in the order of their drawings.
    const std::vector<ExShapeGroup>& groups = sheet.GetGroups();
    // Not std::ranges::equal_range: clang 14 cannot compile it against libstdc++ 12.
    struct ByDrawing {
        bool operator()(const ExShapeGroup& group, SInt32 number) const { return group.drawing < number; }
        bool operator()(SInt32 number, const ExShapeGroup& group) const { return number < group.drawing; }
    };
    const auto [first, last] = std::equal_range(groups.begin(), groups.end(), drawing, ByDrawing {});
    for (auto at = first; at != last; ++at) {
        const SInt32 group = SInt32(at - groups.begin());
        EsShapeGroupContainer& container = *at->container;
        for (size_t i = 0; i < container.GetChildCount(); ++i) {
            EsShapeContainer& shape = *container.GetChild(i);
            SVAnchorPixels pixels {};
            if (!PlaceInGroup(sheet, shape, group, pixels, 0))
                continue;
            ExGraphicObject member;
            member.blipIndex = shape.GetBlipIndex();
            member.type = member.blipIndex ? ExGraphicObject::kPicture : ExGraphicObject::kDrawing;
            DeliverPicture(member, &shape, &pixels);
        }
    }
}

void ExRegainer::DeliverPicture(const ExGraphicObject& object, EsObject* drawing, const SVAnchorPixels* placed)
{
    SVAnchorRecord anchor {};
    anchor.objectKind = SInt16(object.type);
    Rect size {0, 0, 0, 0};
    SVAnchorPixels pixels {};
    if (placed) {
        pixels = *placed;
        anchor.anchor.flags = kSVAnchorAbsolute;
        anchor.anchor.place.pixels = pixels;
    } else {
        anchor.anchor.place.cells = {UInt16(object.firstColumn + 1), object.firstColumnOffset,
            UInt16(object.firstRow + 1), object.firstRowOffset, UInt16(object.lastColumn + 1),
            object.lastColumnOffset, UInt16(object.lastRow + 1), object.lastRowOffset};
        if (!ConvertAnchor(anchor.anchor.place.cells, pixels))
            pixels = {};
    }
    size.bottom = SInt16(std::clamp<SInt64>(SInt64(pixels.bottom) - pixels.top, 0, 32767));
    size.right = SInt16(std::clamp<SInt64>(SInt64(pixels.right) - pixels.left, 0, 32767));

    // The drawn shape, in tenths of a point; a shape that cannot be drawn costs its picture only.
    Rect drawn {0, 0, Tenths(size.bottom), Tenths(size.right)};
    FixedRect insets {0, 0, Fixed(drawn.right) << 16, Fixed(drawn.bottom) << 16};
    PicHandle shape = nullptr;
    bool shapeDrawn = false;
    try {
        shape = EsPicture::DrawShape(drawing, drawn, insets, nullptr);
        shapeDrawn = EsPicture::IsDrawn(drawing);
    } catch (const LException&) {
        insets = {0, 0, 0, 0};
    } catch (const std::bad_alloc&) {
        insets = {0, 0, 0, 0};
    }
    if (!drawing)
        insets = {0, 0, 0, 0};
    // A shape drawn without fill or line, with no text and no picture of its own, shows nothing:
    // it needs no placeholder either.
    const bool hasText = object.text && !object.text->GetText().empty();
    if (shapeDrawn && !shape && !hasText && object.blipIndex == 0 && object.picture.empty())
        return;
    SVFPreviewData preview {shape, drawn};

    // The text box, with its margins from the shape's text properties.
    SVFTextBoxData box {};
    if (object.text) {
        const ExTextObject& text = *object.text;
        box.horizontalAlign = text.GetHorizontalAlignment();
        box.verticalAlign = text.GetVerticalAlignment();
        box.orientation = text.GetRotation();
        box.textEncoding = kUnicode;
        if (!text.GetText().empty()) {
            box.text = const_cast<UniChar*>(text.GetText().data());
            box.textLength = UInt32(text.GetText().size() * sizeof(UniChar));
            ConvertTXORunsToSVFFormatRuns(text.GetRuns(), text.GetText().size());
            box.runs = mBoxRuns.empty() ? nullptr : mBoxRuns.data();
            box.runCount = UInt32(mBoxRuns.size());
        }
        SetTextMargins(drawing, insets, box.textRect);
    }

    // The embedded picture.
    PicHandle picture = nullptr;
    try {
        if (object.blipIndex > 0 && object.blipIndex <= 0xFFFF) {
            if (const EsBSE* blip = mWorkbook->GetBlipByID(UInt16(object.blipIndex)))
                picture = GetConvertedPicture(blip->GetPictureData(), size, SInt16(blip->GetPictureKind()),
                    blip->IsCompressed());
        } else if (!object.picture.empty()) {
            picture = GetConvertedPicture(object.picture, size, SInt16(object.pictureKind), false);
        }
        if (picture && drawing) {
            CropPicture(picture, CropOf(drawing));
            picture = DrawOutlineOver(drawing, picture, size);
        }
    } catch (...) {
        if (shape)
            KillPicture(shape);
        throw;
    }

    mCallback = {};
    SVFPictureData& data = mCallback.record.picture;
    data.data.picture = picture; // the host keeps both pictures, or disposes of them when it refuses
    data.anchor = &anchor;
    data.textBox = object.text ? &box : nullptr;
    data.preview = shape ? &preview : nullptr;
    data.kind = kSVPictureQuickDraw;
    SVImporter::AddPictureData(mCallback); // a picture the host refuses does not stop the import
}

PicHandle ExRegainer::DrawOutlineOver(EsObject* drawing, PicHandle picture, const Rect& size)
{
    // The preview under the picture has the shape's fill (and its line, which the picture hides
    // where they meet): the line goes over the picture too, as the spreadsheet program draws it.
    Rect drawn {0, 0, Tenths(size.bottom), Tenths(size.right)};
    FixedRect insets {0, 0, Fixed(drawn.right) << 16, Fixed(drawn.bottom) << 16};
    PicHandle outline = nullptr;
    try {
        outline = EsPicture::DrawOutline(drawing, drawn, insets);
    } catch (const LException&) {
        return picture;
    } catch (const std::bad_alloc&) {
        return picture;
    }
    if (!outline)
        return picture;
    PicHandle framed = nullptr;
    const OSErr err = RecordPicture(
        size,
        [&] {
            DrawPicture(picture, &size);
            DrawPicture(outline, &drawn); // in points from the object's corner, as the preview is placed
            return noErr;
        },
        framed);
    KillPicture(outline);
    if (err != noErr)
        return picture; // the picture without its line rather than none
    KillPicture(picture);
    return framed;
}

void ExRegainer::SetTextMargins(const EsObject* drawing, const FixedRect& insets, Rect& margins)
{
    // The shape's insets in points, and a little room at the sides.
    const double left = Fix2X(insets.left) / 10;
    const double top = Fix2X(insets.top) / 10;
    const double right = Fix2X(insets.right) / 10;
    const double bottom = Fix2X(insets.bottom) / 10;
    margins.top = RoundedMargin(1 + top);
    margins.left = RoundedMargin(3 + left);
    margins.bottom = RoundedMargin(1 + bottom);
    margins.right = RoundedMargin(3 + right);
    const std::unique_ptr<EsPropertyList> properties = EsPicture::GetTextProperties(drawing);
    if (!properties)
        return;
    for (const _FOPTE& entry : *properties) {
        const double points = double(entry.op) / kEMUPerPoint;
        switch (entry.Id()) {
        case EsProp::kTextLeft: margins.left = RoundedMargin(left + points); break;
        case EsProp::kTextTop: margins.top = RoundedMargin(top + points); break;
        case EsProp::kTextRight: margins.right = RoundedMargin(right + points); break;
        case EsProp::kTextBottom: margins.bottom = RoundedMargin(bottom + points); break;
        default: break;
        }
    }
}
