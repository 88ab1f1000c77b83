/*
 * Visits every position up to an end cell alongside one pass over the sorted cell list: mCurrent
 * moves by arithmetic, and while stepping the list is read only once mCurrent reaches the stored
 * cell remembered in mNext. CalcNextIndex and FastForward change the position, then SyncWithList
 * restores the link between mCurrent, mCurrentIndex and mNext that the Peek methods rely on. A
 * reset stands before the first column, so Next comes before the first Current. Next also steps
 * the iterators of the rows above and below.
 */
#include "model/SVCellIterator.h"

namespace {

// Stays at 0xFFFF instead of wrapping to 0, which would put a position past the end back at the
// start.
UInt16 NextNumber(UInt16 inNumber)
{
    return inNumber == 0xFFFF ? inNumber : UInt16(inNumber + 1);
}

} // namespace

SVCellIterator::SVCellIterator(const SVCellList* inCells, const SVRowList* inRows, const GridCell& inEnd,
    bool inNeighbourRows)
    : mCells(inCells)
    , mRows(inRows)
    , mEnd(inEnd)
{
    // The neighbours get no neighbours of their own, which ends the recursion. They must exist
    // before Reset, which tests mUpper to choose the starting row.
    if (inNeighbourRows) {
        mUpper = std::make_unique<SVCellIterator>(inCells, inRows, inEnd, false);
        mLower = std::make_unique<SVCellIterator>(inCells, inRows, inEnd, false);
    }
    Reset();
}

SVCellIterator::~SVCellIterator() = default;

void SVCellIterator::Reset()
{
    // Starting at row 1 leaves row 0 for the upper iterator; the lower one is moved on to row 2
    // below.
    mCurrent = mUpper ? GridCell{1, 0} : GridCell{0, 0};
    mCurrentIndex = 0;
    mNext = {0, kSVCellPastEnd};
    if (mCells->GetCount() > 0)
        mNext = {1, mCells->GetLocation(1)};
    if (mUpper) {
        mUpper->Reset();
        mLower->Reset();
        mLower->FastForward(GridCell{2, 0}, 0);
    }
}

void SVCellIterator::SyncWithList(ArrayIndexT inFrom)
{
    // LowerBound answers count + 1 when nothing follows, and that index must not be read.
    SyncWithList(inFrom, inFrom <= ArrayIndexT(mCells->GetCount()) ? mCells->GetLocation(inFrom) : kSVCellPastEnd);
}

// With (1, 2), (1, 2) and (1, 5) stored and mCurrent at (1, 2), mCurrentIndex becomes 1 and mNext
// {3, (1, 5)}.
void SVCellIterator::SyncWithList(ArrayIndexT inFrom, GridCell inAt)
{
    // Cells the walk passed without landing on (beyond the end column, duplicates) are
    // stepped over, so the walk never waits for a position it will not reach. Each stored
    // cell's location is read once.
    const ArrayIndexT count = ArrayIndexT(mCells->GetCount());
    const auto step = [&] {
        ++inFrom;
        inAt = inFrom <= count ? mCells->GetLocation(inFrom) : kSVCellPastEnd;
    };
    while (inFrom <= count && inAt < mCurrent)
        step();
    mCurrentIndex = 0;
    if (inFrom <= count && inAt == mCurrent) {
        mCurrentIndex = inFrom;
        do
            step();
        while (inFrom <= count && inAt == mCurrent);
    }
    mNext = inFrom <= count ? SVCellPlacement{inFrom, inAt} : SVCellPlacement{0, kSVCellPastEnd};
}

// With the end cell at (3, 2), a walk from (0, 0) goes (0, 1), (0, 2), (1, 0) with outNewRow set,
// (1, 1) and so on to (3, 2), then (4, 3). Column 0 is thus a position of its own when a new row
// begins.
void SVCellIterator::CalcNextIndex(bool& outNewRow)
{
    outNewRow = false;
    if (mCurrent.column < mEnd.column) {
        ++mCurrent.column;
    } else if (mCurrent.row < mEnd.row) {
        ++mCurrent.row;
        mCurrent.column = 0; // before column 1, like a reset column iterator
        outNewRow = true;
    } else {
        mCurrent = {NextNumber(mEnd.row), NextNumber(mEnd.column)};
    }
    // Short of the next stored cell the position is empty: no need to ask the list.
    if (mNext.index == 0 || mCurrent < mNext.cell) {
        mCurrentIndex = 0;
        return;
    }
    SyncWithList(mNext.index, mNext.cell);
}

bool SVCellIterator::Next(bool& outNewRow)
{
    CalcNextIndex(outNewRow);
    if (mUpper) {
        bool ignored;
        mUpper->CalcNextIndex(ignored);
        mLower->CalcNextIndex(ignored);
    }
    // The column alone tells the end: a step leaves it beyond the end column only when the last
    // row is used up.
    return mCurrent.column <= mEnd.column;
}

bool SVCellIterator::Current(SVCell& outCell) const
{
    if (mCurrentIndex != 0) {
        outCell.SetData((*mCells)[mCurrentIndex]);
    } else {
        // The default data carries location (0, 0), so the real position goes in after it.
        outCell.SetData(SVCellList::sDefaultCellData);
        outCell.DataNotSet();
        outCell.SetLocation(mCurrent);
    }
    return mCurrent <= mEnd;
}

void SVCellIterator::FastForward(const GridCell& inTarget, SInt32 inRowIndex)
{
    // mNext only looks ahead, so a jump back has to search the list again.
    if (inRowIndex != 0 && mRows->ValidIndex(inRowIndex)) {
        mCurrent = {(*mRows)[inRowIndex].row, 0};
        mCurrentIndex = 0;
        mNext = {0, kSVCellPastEnd};
        SyncWithList(mCells->LowerBound(mCurrent));
    }
    if (mCurrent.row == 0 && inTarget.row != 0)
        mCurrent = {1, 0};
    if (mCurrent < inTarget) {
        // A binary search lands where stepping would, without walking every position.
        mCurrent = inTarget;
        SyncWithList(mCells->LowerBound(inTarget));
    }
    // A target in row 5 sends them to rows 4 and 6; for row 0 the upper target stays at 0 rather
    // than wrapping.
    if (mUpper) {
        mUpper->FastForward({UInt16(inTarget.row - (inTarget.row > 0 ? 1 : 0)), inTarget.column}, 0);
        mLower->FastForward({NextNumber(inTarget.row), inTarget.column}, 0);
    }
}

// Leaves ioFlags untouched when no cell is stored here, so the caller sets it beforehand.
SInt32 SVCellIterator::PeekCurrentCellStyleIndex(unsigned short& ioFlags) const
{
    if (mCurrentIndex == 0)
        return SVCellList::sDefaultCellData.content.cellStyleIndex;
    const SVCellData cell = (*mCells)[mCurrentIndex];
    ioFlags = cell.flags;
    return cell.content.cellStyleIndex;
}

// List order leaves one candidate: the cell before the current one, before the next stored one
// when this position is empty, or the last of the list when nothing follows. At column 0 the
// subtraction below would wrap, hence the early return.
ArrayIndexT SVCellIterator::LeftCandidate() const
{
    if (mCurrent.column <= 1)
        return 0;
    ArrayIndexT candidate;
    if (mCurrentIndex != 0)
        candidate = mCurrentIndex - 1;
    else if (mNext.index != 0)
        candidate = mNext.index - 1;
    else
        candidate = ArrayIndexT(mCells->GetCount());
    const GridCell left = {mCurrent.row, UInt16(mCurrent.column - 1)};
    return mCells->ValidIndex(candidate) && mCells->GetLocation(candidate) == left ? candidate : 0;
}

SInt32 SVCellIterator::PeekLeftCellStyleIndex() const
{
    return mCells->GetCellData(LeftCandidate()).content.cellStyleIndex;
}

// mNext is the first stored cell past this position, so when it is not directly to the right,
// nothing is stored there.
SInt32 SVCellIterator::PeekRightCellStyleIndex() const
{
    const GridCell right = {mCurrent.row, UInt16(mCurrent.column + 1)};
    if (mNext.index != 0 && mNext.cell == right)
        return (*mCells)[mNext.index].content.cellStyleIndex;
    return SVCellList::sDefaultCellData.content.cellStyleIndex;
}

SInt32 SVCellIterator::PeekRightCellDataIndex() const
{
    const GridCell right = {mCurrent.row, UInt16(mCurrent.column + 1)};
    if (mNext.index != 0 && mNext.cell == right)
        return (*mCells)[mNext.index].content.textIndex;
    return 0;
}

SInt32 SVCellIterator::PeekNeighbourCellStyleIndex(SVNeighbourCellSelector inSelector) const
{
    unsigned short ignored = 0;
    const bool rows = mUpper != nullptr;
    switch (inSelector) {
    case kSVUpperLeftCell:
        return rows ? mUpper->PeekLeftCellStyleIndex() : 0;
    case kSVUpperCell:
        return rows ? mUpper->PeekCurrentCellStyleIndex(ignored) : 0;
    case kSVUpperRightCell:
        return rows ? mUpper->PeekRightCellStyleIndex() : 0;
    case kSVRightCell:
        return PeekRightCellStyleIndex();
    case kSVLowerRightCell:
        return rows ? mLower->PeekRightCellStyleIndex() : 0;
    case kSVLowerCell:
        return rows ? mLower->PeekCurrentCellStyleIndex(ignored) : 0;
    case kSVLowerLeftCell:
        return rows ? mLower->PeekLeftCellStyleIndex() : 0;
    case kSVLeftCell:
        return PeekLeftCellStyleIndex();
    }
    return SVCellList::sDefaultCellData.content.cellStyleIndex;
}

// The state holds this iterator's own fields, not its neighbours'. Its indexes name the same cells
// only until a cell is merged in before them.
void SVCellIterator::GetCurrentState(SVCellIteratorState& outState) const
{
    outState = {mCurrent, mCurrentIndex, mNext};
}

void SVCellIterator::SetState(const SVCellIteratorState& inState)
{
    mCurrent = inState.current;
    mCurrentIndex = inState.currentIndex;
    mNext = inState.nextStored;
}
