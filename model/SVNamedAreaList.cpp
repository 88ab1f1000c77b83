/*
 * Holds each document's defined names as sorted entries and steps a one-based cursor through them.
 * The comparator puts a new entry in its place on insertion, so the order of calls to AddNamedArea
 * affects only entries that compare equal. Every jump-mark request ends in MoveTo, the one place
 * that checks the index, fills the answer and moves the cursor.
 */
#include "model/SVNamedAreaList.h"

#include "toolbox/memory/MacMemory.h"

SVNamedAreaComparator* SVNamedAreaComparator::sNamedAreaComparator = nullptr;

SVNamedAreaComparator::~SVNamedAreaComparator()
{
    // Lists make comparators of their own, and deleting one of those must not clear the pointer to
    // the shared instance.
    if (sNamedAreaComparator == this)
        sNamedAreaComparator = nullptr;
}

SInt32 SVNamedAreaComparator::Compare(const void* inItemOne, const void* inItemTwo, UInt32, UInt32) const
{
    const SVNamedArea& one = *static_cast<const SVNamedArea*>(inItemOne);
    const SVNamedArea& two = *static_cast<const SVNamedArea*>(inItemTwo);
    // Sheet outranks position: row 9 on sheet 1 sorts before row 1 on sheet 2. Comparing instead
    // of subtracting keeps extreme indexes from overflowing.
    if (one.sheetIndex != two.sheetIndex)
        return one.sheetIndex < two.sheetIndex ? -1 : 1;
    if (one.area.topLeft.row != two.area.topLeft.row)
        return one.area.topLeft.row < two.area.topLeft.row ? -1 : 1;
    if (one.area.topLeft.column != two.area.topLeft.column)
        return one.area.topLeft.column < two.area.topLeft.column ? -1 : 1;
    // Areas with the same top-left cell are equal here even when their sizes differ.
    return 0;
}

LComparator* SVNamedAreaComparator::Clone()
{
    return new SVNamedAreaComparator;
}

SVNamedAreaComparator* SVNamedAreaComparator::GetComparator()
{
    if (!sNamedAreaComparator)
        sNamedAreaComparator = new SVNamedAreaComparator;
    return sNamedAreaComparator;
}

SVNamedAreaList::SVNamedAreaList() : mAreas(new SVNamedAreaComparator, true) {}

SVNamedAreaList::~SVNamedAreaList()
{
    for (ArrayIndexT i = 1; i <= ArrayIndexT(mAreas.GetCount()); ++i) {
        if (mAreas[i].name)
            DisposeHandle(mAreas[i].name);
    }
}

void SVNamedAreaList::AddNamedArea(SInt32 inSheetIndex, const SVCellArea& inArea, Handle inName)
{
    try {
        mAreas.AddItem(SVNamedArea{inSheetIndex, inArea, inName});
    } catch (...) {
        // No entry holds the handle when the insertion throws, so the destructor would never reach
        // it.
        if (inName)
            DisposeHandle(inName);
        throw;
    }
}

bool SVNamedAreaList::MoveTo(SInt32 inIndex, SVAreaReference& outArea)
{
    if (!mAreas.ValidIndex(inIndex))
        return false;
    const SVNamedArea& area = mAreas[inIndex];
    outArea = {area.sheetIndex, area.area};
    mCursor = inIndex;
    return true;
}

bool SVNamedAreaList::GetFirstJumpmark(SVAreaReference& outArea)
{
    return MoveTo(1, outArea);
}

bool SVNamedAreaList::GetPreviousJumpmark(SVAreaReference& outArea)
{
    return MoveTo(mCursor - 1, outArea);
}

bool SVNamedAreaList::GetNextJumpmark(SVAreaReference& outArea)
{
    return MoveTo(mCursor + 1, outArea);
}

bool SVNamedAreaList::GetLastJumpmark(SVAreaReference& outArea)
{
    // An empty list asks for index 0, which MoveTo refuses.
    return MoveTo(ArrayIndexT(mAreas.GetCount()), outArea);
}

bool SVNamedAreaList::GetJumpmarkByIndex(SInt32 inIndex, SVAreaReference& outArea)
{
    return MoveTo(inIndex, outArea);
}
