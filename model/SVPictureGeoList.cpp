#include "model/SVPictureGeoList.h"

#include "framework/core/LException.h"
#include "model/SVColumnIterator.h"
#include "model/SVRowIterator.h"

#include <algorithm>
#include <vector>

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

// Where a line's share offset / unit lies: its start plus that share of its extent; 0 for line 0.
template <class Traits>
SInt64 EdgeAt(SVLineStarts<Traits>& ioStarts, UInt16 inLine, UInt16 inOffset, SInt64 inUnit)
{
    SInt64 before = 0;
    SInt32 extent = 0;
    ioStarts.Measure(inLine, before, extent);
    return before + SInt64(extent) * inOffset / inUnit;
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
    mRowStarts.SetList(inRows);
    mColumnStarts.SetList(inColumns);
}

void SVPictureGeoList::AddPictureData(SVSheet* inSheet, const SVFPictureData& inRecord)
{
    if (!mPictures) {
        // The handles were handed over with the call; nobody else would free them.
        SVPictureList::DisposeRecordHandles(inRecord);
        return;
    }
    const SInt32 index = mPictures->AddPictureData(inSheet, inRecord);
    SVPictureGeometry placement{};
    placement.index = index;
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
    const SInt64 left = EdgeAt(mColumnStarts, cells.firstColumn, cells.firstColumnOffset, 1024);
    const SInt64 right = EdgeAt(mColumnStarts, cells.lastColumn, cells.lastColumnOffset, 1024);
    const SInt64 top = EdgeAt(mRowStarts, cells.firstRow, cells.firstRowOffset, 256);
    const SInt64 bottom = EdgeAt(mRowStarts, cells.lastRow, cells.lastRowOffset, 256);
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
    if (!mPlacements.ValidIndex(inIndex))
        return;
    mPlacements[inIndex].position = inPosition;
    mPlacements[inIndex].anchored = false;
}

namespace {

// One edge of one placement along an axis, for the walks that tie edges to lines and back.
struct EdgeRef {
    SInt64 key; // a pixel (tying) or a line number (placing)
    SVLineEdge* edge;
};

// Ties each edge to the line under its pixel, walking the lines once: a start edge to the line
// holding its pixel, an end edge (inEnds) to the line holding the pixel before it. Hidden lines
// hold nothing. An edge past every line stays untied (line 0).
template <class Iterator>
void TieEdges(Iterator inLines, std::vector<EdgeRef>& ioEdges, bool inEnds)
{
    std::sort(ioEdges.begin(), ioEdges.end(), [](const EdgeRef& a, const EdgeRef& b) { return a.key < b.key; });
    SInt64 before = 0;
    SInt32 extent = 0;
    size_t next = 0;
    while (next < ioEdges.size() && inLines.Step() && inLines.CurrentExtent(extent)) {
        const SInt64 end = before + extent;
        for (; next < ioEdges.size() && (inEnds ? ioEdges[next].key <= end : ioEdges[next].key < end); ++next) {
            if (extent <= 0 || (inEnds ? ioEdges[next].key <= before : ioEdges[next].key < before))
                continue; // before the first line (only a negative pixel can be)
            *ioEdges[next].edge = {inLines.GetCurrentNumber(), SInt32(ioEdges[next].key - before), extent};
        }
        if (inLines.GetCurrentNumber() == inLines.GetLimit())
            break; // the numbers wrap after 0xFFFF
        before = end;
    }
}

// The pixel of each edge from its line, walking the lines once; outShown[i] tells whether a line
// from the i-th start edge's to its end edge's (pairs: start, end) has any extent.
template <class Iterator>
void PlaceEdges(Iterator inLines, std::vector<EdgeRef>& ioEdges, std::vector<SInt64>& outPixels)
{
    std::vector<size_t> order(ioEdges.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ioEdges[a].key < ioEdges[b].key; });
    outPixels.assign(ioEdges.size(), 0);
    SInt64 before = 0;
    SInt32 extent = 0;
    size_t next = 0;
    while (next < order.size() && inLines.Step() && inLines.CurrentExtent(extent)) {
        for (; next < order.size() && ioEdges[order[next]].key == inLines.GetCurrentNumber(); ++next) {
            const SVLineEdge& edge = *ioEdges[order[next]].edge;
            outPixels[order[next]] = before + (edge.unit > 0 ? SInt64(extent) * edge.offset / edge.unit : 0);
        }
        if (inLines.GetCurrentNumber() == inLines.GetLimit())
            break;
        before += extent;
    }
}

} // namespace

void SVPictureGeoList::AnchorToCells()
{
    if (!mRows || !mColumns)
        return;
    std::vector<EdgeRef> starts[2], ends[2]; // [0] across, [1] down
    for (ArrayIndexT i = 1; i <= ArrayIndexT(mPlacements.GetCount()); ++i) {
        SVPictureGeometry& placement = mPlacements[i];
        if (placement.anchored)
            continue;
        placement.left = placement.right = placement.top = placement.bottom = SVLineEdge{0, 0, 0};
        const SInt64 h = placement.position.h, v = placement.position.v;
        starts[0].push_back({h, &placement.left});
        ends[0].push_back({h + std::max<SInt16>(placement.size.width, 1), &placement.right});
        starts[1].push_back({v, &placement.top});
        ends[1].push_back({v + std::max<SInt16>(placement.size.height, 1), &placement.bottom});
    }
    if (starts[0].empty())
        return;
    TieEdges(SVColumnIterator(mColumns, kSVLastColumn), starts[0], false);
    TieEdges(SVColumnIterator(mColumns, kSVLastColumn), ends[0], true);
    TieEdges(SVRowIterator(mRows, kSVMaxRowNumber), starts[1], false);
    TieEdges(SVRowIterator(mRows, kSVMaxRowNumber), ends[1], true);
    // Only a placement whose four edges found lines follows the cells; the others keep their pixels.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(mPlacements.GetCount()); ++i) {
        SVPictureGeometry& placement = mPlacements[i];
        placement.anchored = placement.anchored
            || (placement.left.line != 0 && placement.right.line != 0 && placement.top.line != 0
                && placement.bottom.line != 0);
    }
}

void SVPictureGeoList::PlaceByCells()
{
    if (!mRows || !mColumns)
        return;
    // Edges in pairs (start, end) per axis, so the pixels come back in the same order.
    std::vector<EdgeRef> edges[2];
    std::vector<ArrayIndexT> placed;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(mPlacements.GetCount()); ++i) {
        SVPictureGeometry& placement = mPlacements[i];
        if (!placement.anchored)
            continue;
        placed.push_back(i);
        edges[0].push_back({placement.left.line, &placement.left});
        edges[0].push_back({placement.right.line, &placement.right});
        edges[1].push_back({placement.top.line, &placement.top});
        edges[1].push_back({placement.bottom.line, &placement.bottom});
    }
    if (placed.empty())
        return;
    std::vector<SInt64> across, down;
    PlaceEdges(SVColumnIterator(mColumns, kSVLastColumn), edges[0], across);
    PlaceEdges(SVRowIterator(mRows, kSVMaxRowNumber), edges[1], down);
    for (size_t n = 0; n < placed.size(); ++n) {
        SVPictureGeometry& placement = mPlacements[placed[n]];
        const SInt64 left = across[2 * n], right = across[2 * n + 1];
        const SInt64 top = down[2 * n], bottom = down[2 * n + 1];
        // Nothing of it shows between its edges: every line it spans is hidden.
        placement.hidden = right <= left || bottom <= top;
        if (placement.hidden)
            continue;
        placement.position = {ClampPosition(left), ClampPosition(top)};
        placement.size = {ClampExtent(right - left), ClampExtent(bottom - top)};
    }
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
