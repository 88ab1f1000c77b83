#include "model/SVPictureGeoList.h"

#include "framework/core/LException.h"
#include "model/SVColumnIterator.h"
#include "model/SVRowIterator.h"

#include <algorithm>

namespace {

constexpr SInt32 kFallbackExtent = 20;
constexpr SInt64 kMaxExtent = 0x7FFF;

// Anchors come from files: positions stay within 32 bits and sizes within
// 1 to 32767, so no placement is negative or wraps.
SInt32 ClampPosition(SInt64 inValue)
{
    return SInt32(std::clamp<SInt64>(inValue, INT32_MIN, INT32_MAX));
}

SInt16 ClampExtent(SInt64 inValue)
{
    return SInt16(std::clamp<SInt64>(inValue, 0, kMaxExtent));
}

// Start and end of a span, walking every line up to the iterator's limit: the sum of the extents
// before each line plus the line's extent scaled by the offset.
template <class Iterator>
void MeasureSpan(Iterator& ioLines, UInt16 inFirst, UInt16 inFirstOffset, UInt16 inLast, UInt16 inLastOffset,
    SInt64 inUnit, SInt64& outStart, SInt64& outEnd)
{
    SInt64 before = 0;
    outStart = 0;
    outEnd = 0;
    SInt32 extent = 0;
    while (ioLines.Step() && ioLines.CurrentExtent(extent)) {
        const UInt16 line = ioLines.GetCurrentNumber();
        if (line == inFirst)
            outStart = before + SInt64(extent) * inFirstOffset / inUnit;
        if (line == inLast)
            outEnd = before + SInt64(extent) * inLastOffset / inUnit;
        if (line == ioLines.GetLimit())
            break; // the numbers wrap after 0xFFFF
        before += extent;
    }
}

} // namespace

void SVPictureGeoList::SetPictureList(SVPictureList* inPictures)
{
    if (!inPictures)
        Throw_(err_NilPointer);
    mPictures = inPictures;
}

void SVPictureGeoList::SetRowAndColumnLists(const SVRowList* inRows, const SVColumnList* inColumns)
{
    mRows = inRows;
    mColumns = inColumns;
}

void SVPictureGeoList::AddPictureData(SVSheet* inSheet, const SVFPictureData& inRecord)
{
    if (!mPictures) {
        // The handles were handed over with the call; nobody else would free them.
        SVPictureList::DisposeRecordHandles(inRecord);
        return;
    }
    const SInt32 index = mPictures->AddPictureData(inSheet, inRecord);
    SVPictureGeometry placement{index, {0, 0}, {0, 0}};
    if (inRecord.anchor)
        PlaceAnchor(inRecord.anchor->anchor, placement.position, placement.size);
    else
        CalculatePositionAndSize(SVObjectAnchor{}, placement.position, placement.size);
    mPlacements.AddItem(placement);
}

void SVPictureGeoList::PlaceAnchor(const SVObjectAnchor& inAnchor, SVPoint32& outPosition, SVDimension16& outSize) const
{
    if (inAnchor.flags & kSVAnchorAbsolute) {
        const SVAnchorPixels& pixels = inAnchor.place.pixels;
        outPosition = {pixels.left, pixels.top};
        outSize = {ClampExtent(SInt64(pixels.right) - pixels.left), ClampExtent(SInt64(pixels.bottom) - pixels.top)};
    } else {
        CalculatePositionAndSize(inAnchor, outPosition, outSize);
    }
}

void SVPictureGeoList::CalculatePositionAndSize(
    const SVObjectAnchor& inAnchor, SVPoint32& outPosition, SVDimension16& outSize) const
{
    if (!mRows || !mColumns) {
        outPosition = {10, 10};
        outSize = {kFallbackExtent, kFallbackExtent};
        return;
    }
    const SVAnchorCells& cells = inAnchor.place.cells;
    SInt64 left, right, top, bottom;
    // Walked up to the later of both corners, so a reversed anchor still gets its position.
    SVColumnIterator columns(mColumns, std::max(cells.firstColumn, cells.lastColumn));
    MeasureSpan(columns, cells.firstColumn, cells.firstColumnOffset, cells.lastColumn, cells.lastColumnOffset, 1024,
        left, right);
    SVRowIterator rows(mRows, std::max(cells.firstRow, cells.lastRow));
    MeasureSpan(rows, cells.firstRow, cells.firstRowOffset, cells.lastRow, cells.lastRowOffset, 256, top, bottom);
    outPosition = {ClampPosition(left), ClampPosition(top)};
    outSize = {right < left ? SInt16(kFallbackExtent) : ClampExtent(right - left + 1),
        bottom < top ? SInt16(kFallbackExtent) : ClampExtent(bottom - top + 1)};
}

void SVPictureGeoList::ConvertObjectAnchor(SVObjectAnchor& ioAnchor) const
{
    if (ioAnchor.flags & kSVAnchorAbsolute)
        return;
    SVPoint32 position;
    SVDimension16 size;
    CalculatePositionAndSize(ioAnchor, position, size);
    SVAnchorPixels pixels{position.h, position.v, ClampPosition(SInt64(position.h) + size.width),
        ClampPosition(SInt64(position.v) + size.height)};
    ioAnchor.place.pixels = pixels;
    ioAnchor.flags |= kSVAnchorAbsolute;
}

bool SVPictureGeoList::GetPositionAndSize(SInt32 inIndex, SVPoint32& outPosition, SVDimension16& outSize) const
{
    if (!mPlacements.ValidIndex(inIndex))
        return false;
    outPosition = mPlacements[inIndex].position;
    outSize = mPlacements[inIndex].size;
    return true;
}

bool SVPictureGeoList::GetPosition(SInt32 inIndex, SVPoint32& outPosition) const
{
    if (!mPlacements.ValidIndex(inIndex))
        return false;
    outPosition = mPlacements[inIndex].position;
    return true;
}

bool SVPictureGeoList::GetSize(SInt32 inIndex, SVDimension16& outSize) const
{
    if (!mPlacements.ValidIndex(inIndex))
        return false;
    outSize = mPlacements[inIndex].size;
    return true;
}

void SVPictureGeoList::SetPosition(SInt32 inIndex, const SVPoint32& inPosition)
{
    if (mPlacements.ValidIndex(inIndex))
        mPlacements[inIndex].position = inPosition;
}

PicHandle SVPictureGeoList::GetPicture(SInt32 inIndex, UInt32 inZoom, SVPictureData& outEntry) const
{
    if (!mPictures || !mPlacements.ValidIndex(inIndex)) {
        outEntry = SVPictureData{};
        outEntry.objectKind = kSVObjectKindNone;
        return nullptr;
    }
    return mPictures->GetPicture(mPlacements[inIndex].index, inZoom, outEntry);
}

void SVPictureGeoList::RemoveUnsupportedPictures()
{
    for (ArrayIndexT i = ArrayIndexT(mPlacements.GetCount()); i >= 1; --i) {
        if (!mPictures || !mPictures->IsPictureValid(mPlacements[i].index))
            mPlacements.RemoveItemsAt(1, i);
    }
}
