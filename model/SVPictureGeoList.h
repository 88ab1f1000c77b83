// Where a sheet's pictures sit, in sheet pixels: one placement per picture
// the importer sent to the sheet, pointing into the document's picture list.
#pragma once

#include "framework/core/TArray.h"
#include "model/SVCellArea.h"
#include "model/SVLineStarts.h"
#include "model/SVPictureList.h"

class SVRowList;
class SVColumnList;

// A picture's edge held by a line: the line's number and how far into it, as the share
// offset / unit of the line's extent (the unit is the extent the line had when it was anchored).
struct SVLineEdge {
    UInt16 line;
    SInt32 offset;
    SInt32 unit;
};

struct SVPictureGeometry {
    SInt32 index; // into the document's SVPictureList
    SVPoint32 position;
    SVDimension16 size;
    SVLineEdge left, right, top, bottom; // valid when anchored
    bool anchored; // the edges hold the placement, so it follows its rows and columns
    bool hidden;   // every row or every column it spans is hidden
};

class SVPictureGeoList {
public:
    /// Null throws 'nilP'.
    void SetPictureList(SVPictureList* inPictures);
    void SetRowAndColumnLists(const SVRowList* inRows, const SVColumnList* inColumns);

    /// Stores the picture in the document's list and appends its placement. Without a
    /// picture list nothing is kept and the record's handles are disposed.
    void AddPictureData(SVSheet* inSheet, const SVFPictureData& inRecord);
    /// Turns a cell-relative anchor into the absolute form; an absolute one stays.
    void ConvertObjectAnchor(SVObjectAnchor& ioAnchor) const;
    /// Position and size of a cell-relative anchor over the row and column lists;
    /// (10, 10) and 20 x 20 without them.
    void CalculatePositionAndSize(const SVObjectAnchor& inAnchor, SVPoint32& outPosition, SVDimension16& outSize) const;
    /// The sheet says which of its lines changed since the last placement by cells: the
    /// lines' sums kept for it are worked out again from there.
    void RowsChangedFrom(UInt16 inFirst) { mRowStarts.Forget(inFirst); }
    void ColumnsChangedFrom(UInt16 inFirst) { mColumnStarts.Forget(inFirst); }

    bool GetPositionAndSize(SInt32 inIndex, SVPoint32& outPosition, SVDimension16& outSize) const;
    bool GetPosition(SInt32 inIndex, SVPoint32& outPosition) const;
    bool GetSize(SInt32 inIndex, SVDimension16& outSize) const;
    /// Ignored out of range; the picture is tied to the cells under its new place when lines next change.
    void SetPosition(SInt32 inIndex, const SVPoint32& inPosition);
    /// The document's picture of a placement; null with object kind kSVObjectKindNone
    /// without a list or out of range.
    PicHandle GetPicture(SInt32 inIndex, UInt32 inZoom, SVPictureData& outEntry) const;
    /// Drops the placements whose pictures cannot be shown; the document's entries stay.
    void RemoveUnsupportedPictures();

    // Following the cells. Placements are sheet pixels; before rows or columns change size or
    // hide, AnchorToCells ties each one not yet tied to the lines under its edges (those of the
    // sheet as it is), and after the change PlaceByCells places them again from those lines. A
    // picture whose rows or columns are all hidden is hidden with them and keeps its last place.
    void AnchorToCells();
    void PlaceByCells();
    bool IsHidden(SInt32 inIndex) const { return mPlacements.ValidIndex(inIndex) && mPlacements[inIndex].hidden; }

    UInt32 GetCount() const { return mPlacements.GetCount(); }

private:
    // The placement of an anchor as it stands in the record.
    void PlaceAnchor(const SVObjectAnchor& inAnchor, SVPoint32& outPosition, SVDimension16& outSize) const;

    TArray<SVPictureGeometry> mPlacements;
    SVPictureList* mPictures = nullptr;
    const SVRowList* mRows = nullptr;
    const SVColumnList* mColumns = nullptr;
    // Where the lines start, summed as placements by cells ask for them.
    mutable SVLineStarts<SVRowTraits> mRowStarts;
    mutable SVLineStarts<SVColumnTraits> mColumnStarts;
};
