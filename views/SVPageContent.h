// Which printed pages of a sheet have something on them: a value (with the
// text it spills into empty neighbours), a visible fill or border, or a
// picture. Pages break as SVPanelWalk breaks them; a page with none of these
// is left out of the print. Grid lines are no content of their own.
#pragma once

#include "model/SVCellArea.h"

#include <vector>

class SVSheet;

class SVPageContent {
public:
    /// Looks at the sheet's columns and rows up to inLast, and its pictures, on pages of the
    /// frame (pixels at 100 %). A sheet with nothing on any page has its first page counted; one
    /// of more pages than are kept count of leaves every page counted, as before Build.
    void Build(const SVSheet& inSheet, const GridCell& inLast, SInt32 inFrameWidth, SInt32 inFrameHeight);
    /// Every page counts as having content again.
    void Clear();

    /// Whether the page, 1-based across and down, has something to print; true for pages not
    /// known.
    bool HasContent(UInt32 inAcross, UInt32 inDown) const;

    /// The most pages Build keeps count of.
    static constexpr size_t kMaxPages = size_t(1) << 22;

private:
    struct Geometry;
    // Marks the pages that the pixel rectangle [left, right) x [top, bottom) meets.
    void Mark(SInt64 inLeft, SInt64 inTop, SInt64 inRight, SInt64 inBottom);
    void MarkLines(const SVSheet& inSheet, const Geometry& inGeometry);
    void MarkCells(const SVSheet& inSheet, const Geometry& inGeometry);
    void MarkPictures(const SVSheet& inSheet);

    std::vector<SInt64> mColumnStarts; // where each page across starts, at 100 %
    std::vector<SInt64> mRowStarts;
    std::vector<bool> mMarked; // across by down, a row of pages after another
    bool mKnown = false;
};
