// Walks every cell position row by row up to an end cell, stored or not, in
// step with the next stored cell. With neighbour rows it carries two more
// iterators on the rows above and below, at the same column, for border peeks.
#pragma once

#include "model/SVCellList.h"
#include "model/SVPositionValues.h"
#include "model/SVRowList.h"

#include <memory>

struct SVCellIteratorState {
    GridCell current;
    SInt32 currentIndex;
    SVCellPlacement nextStored;
};

enum SVNeighbourCellSelector {
    kSVUpperLeftCell = 1,
    kSVUpperCell = 2,
    kSVUpperRightCell = 3,
    kSVRightCell = 4,
    kSVLowerRightCell = 5,
    kSVLowerCell = 6,
    kSVLowerLeftCell = 7,
    kSVLeftCell = 8,
};

class SVCellIterator {
public:
    SVCellIterator(const SVCellList* inCells, const SVRowList* inRows, const GridCell& inEnd, bool inNeighbourRows);
    virtual ~SVCellIterator();
    SVCellIterator(const SVCellIterator&) = delete;
    SVCellIterator& operator=(const SVCellIterator&) = delete;

    /// Before the first cell: (1, 0) with neighbour rows, (0, 0) without.
    void Reset();
    /// Steps one position (and the neighbours); outNewRow tells whether a row began.
    /// True while the column is within the end cell's column.
    bool Next(bool& outNewRow);
    /// The stored cell here, or an empty cell with the location; true while not past the end cell.
    bool Current(SVCell& outCell) const;
    /// Moves forward to the target; a row record index (not 0) first jumps back to the start of that row.
    void FastForward(const GridCell& inTarget, SInt32 inRowIndex);

    SInt32 PeekCurrentCellStyleIndex(unsigned short& ioFlags) const;
    SInt32 PeekLeftCellStyleIndex() const;
    SInt32 PeekRightCellStyleIndex() const;
    SInt32 PeekRightCellDataIndex() const;
    /// Needs neighbour rows for the selectors above and below; others give the default 0.
    SInt32 PeekNeighbourCellStyleIndex(SVNeighbourCellSelector inSelector) const;

    void GetCurrentState(SVCellIteratorState& outState) const;
    void SetState(const SVCellIteratorState& inState);
    const GridCell& GetCurrentCell() const { return mCurrent; }
    SInt32 GetCurrentIndex() const { return mCurrentIndex; }

private:
    void CalcNextIndex(bool& outNewRow);
    // The next stored cell becomes the first at or after the current position; consumed when it is here.
    void SyncWithList(ArrayIndexT inFrom);
    // The same when the location of the cell at inFrom is known.
    void SyncWithList(ArrayIndexT inFrom, GridCell inAt);
    ArrayIndexT LeftCandidate() const;

    const SVCellList* mCells;
    const SVRowList* mRows;
    GridCell mCurrent = {0, 0};
    SInt32 mCurrentIndex = 0;
    SVCellPlacement mNext = {0, kSVCellPastEnd};
    GridCell mEnd;
    std::unique_ptr<SVCellIterator> mUpper;
    std::unique_ptr<SVCellIterator> mLower;
};
