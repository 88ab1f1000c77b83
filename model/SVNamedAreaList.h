// A document's named areas (defined names that refer to a cell area), kept
// in sheet and position order, and the jump-mark cursor that walks them.
#pragma once

#include "framework/core/LComparator.h"
#include "framework/core/TArray.h"
#include "protocol/SVCallbackData.h"

// The target of a jump mark: a 1-based sheet index and an area.
struct SVAreaReference {
    SInt32 sheetIndex;
    SVCellArea area;
};

// Orders named areas by sheet, then top row, then left column; names play no part.
class SVNamedAreaComparator : public LComparator {
public:
    ~SVNamedAreaComparator() override;

    SInt32 Compare(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne, UInt32 inSizeTwo) const override;
    LComparator* Clone() override;

    /// The shared instance, made on first use; deleting it clears the pointer.
    static SVNamedAreaComparator* GetComparator();

private:
    static SVNamedAreaComparator* sNamedAreaComparator;
};

class SVNamedAreaList {
public:
    SVNamedAreaList();
    /// Disposes every name handle.
    ~SVNamedAreaList();
    SVNamedAreaList(const SVNamedAreaList&) = delete;
    SVNamedAreaList& operator=(const SVNamedAreaList&) = delete;

    /// Takes over the name handle; on failure the handle is disposed and the error thrown.
    void AddNamedArea(SInt32 inSheetIndex, const SVCellArea& inArea, Handle inName);

    // Jump marks; each answers false and leaves the cursor when there is no such area.
    bool GetFirstJumpmark(SVAreaReference& outArea);
    bool GetPreviousJumpmark(SVAreaReference& outArea);
    bool GetNextJumpmark(SVAreaReference& outArea);
    bool GetLastJumpmark(SVAreaReference& outArea);
    /// The area at a 1-based position in list order (the menus' order).
    bool GetJumpmarkByIndex(SInt32 inIndex, SVAreaReference& outArea);

    UInt32 GetCount() const { return mAreas.GetCount(); }
    /// The stored entry (its name handle stays the list's); false out of range.
    bool GetNamedArea(SInt32 inIndex, SVNamedArea& outArea) const { return mAreas.FetchItemAt(inIndex, outArea); }
    SInt32 GetCursor() const { return mCursor; }

private:
    bool MoveTo(SInt32 inIndex, SVAreaReference& outArea);

    TArray<SVNamedArea> mAreas;
    SInt32 mCursor = 1;
};
