// Pictures of a sheet's graphic objects (the Excel 5 form, from IMDATA
// records) handed to the host with their cell anchors.
#include "plugins/excel/import/ExRegainer.h"

#include "plugins/common/SVImporter.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPicture.h"

#include <algorithm>

namespace {

constexpr SInt16 kPICT = 7;

} // namespace

PicHandle ExRegainer::GetConvertedPicture(const std::vector<UInt8>& bytes, Rect& frame, SInt16 kind, bool compressed)
{
    if (bytes.empty())
        return nullptr;
    if (kind == kPICT && !compressed) {
        Handle copy = nullptr;
        ThrowIfOSErr_(PtrToHand(bytes.data(), &copy, long(bytes.size())));
        return PicHandle(copy);
    }
    PicHandle picture = nullptr;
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

void ExRegainer::DeliverPictures(const ExSheet& sheet)
{
    for (const ExGraphicObject& object : sheet.GetGraphicObjects()) {
        // Cell notes are no pictures; objects without one wait for text boxes and shapes.
        if (object.type == ExGraphicObject::kCellNote || object.picture.empty())
            continue;
        SVAnchorRecord anchor {};
        anchor.objectKind = SInt16(object.type);
        SVAnchorCells& cells = anchor.anchor.place.cells;
        cells = {UInt16(object.firstColumn + 1), object.firstColumnOffset, UInt16(object.firstRow + 1),
            object.firstRowOffset, UInt16(object.lastColumn + 1), object.lastColumnOffset, UInt16(object.lastRow + 1),
            object.lastRowOffset};
        // The host turns a copy of the anchor into the picture's pixel rectangle.
        mCallback = {};
        mCallback.record.anchor = anchor;
        SVImporter::ConvertObjectAnchor(mCallback);
        Rect frame {0, 0, 0, 0};
        if (mCallback.error == noErr && (mCallback.record.anchor.anchor.flags & kSVAnchorAbsolute)) {
            const SVAnchorPixels& pixels = mCallback.record.anchor.anchor.place.pixels;
            frame.bottom = short(std::clamp<SInt64>(SInt64(pixels.bottom) - pixels.top, 0, 32767));
            frame.right = short(std::clamp<SInt64>(SInt64(pixels.right) - pixels.left, 0, 32767));
        }
        PicHandle picture = GetConvertedPicture(object.picture, frame, SInt16(object.pictureKind), false);
        if (!picture)
            continue; // a kind nothing here decodes
        mCallback = {};
        SVFPictureData& data = mCallback.record.picture;
        data.data.picture = picture; // the host keeps it, or disposes of it when it refuses
        data.anchor = &anchor;
        data.kind = kSVPictureQuickDraw;
        SVImporter::AddPictureData(mCallback); // a picture the host refuses does not stop the import
    }
}
