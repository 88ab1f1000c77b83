// Page breaking along one axis of a sheet: the columns (rows) from the first
// to the last used one, at 100 %, against a page of `frame` pixels. A column
// that fits on the rest of the page goes there, one that does not starts a
// new page, and one wider than a page fills the rest of the page and then
// whole pages, its remainder starting the next.
#pragma once

#include "toolbox/MacTypes.h"

#include <vector>

class SVPanelWalk {
public:
    /// A walk against a page of inFrame pixels (at least 1) that notes the extent of page
    /// inTarget (0: none).
    SVPanelWalk(SInt32 inFrame, UInt32 inTarget);
    /// The same that also notes where each page starts (page 1 at 0) into ioStarts, as long as
    /// it holds fewer than inLimit; the walk counts on past them.
    SVPanelWalk(SInt32 inFrame, std::vector<SInt64>& ioStarts, size_t inLimit);

    /// The next column's (row's) size; 0 for a hidden one.
    void Add(SInt32 inSize);
    /// Whether the target page has been passed (later sizes change nothing of it).
    bool PassedTarget() const { return mPage > mTarget && mTarget != 0; }

    /// The page reached: the page count once every size was added.
    UInt32 GetPage() const { return mPage; }
    /// The target page's start and the size used on it; false when the walk never reached it.
    /// A page that ends inside a wide column used the whole frame.
    bool GetTarget(SInt64& outStart, SInt32& outUsed) const;

private:
    void NextPage(SInt32 inUsedOnLeaving);
    void NoteStart(SInt64 inPosition);

    SInt32 mFrame;
    UInt32 mTarget;
    UInt32 mPage = 1;
    SInt64 mPosition = 0;
    SInt32 mUsed = 0;
    SInt64 mTargetStart = 0;
    SInt32 mTargetUsed = 0;
    bool mTargetLeft = false;
    std::vector<SInt64>* mStarts = nullptr;
    size_t mStartsLimit = 0;
};
