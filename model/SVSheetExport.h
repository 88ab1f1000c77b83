// What a sheet keeps while an exporter reads it: the area being exported, one
// cursor per kind of item, and the converted copies of the last item's texts.
#pragma once

#include "model/SVCellArea.h"
#include "pluginhost/protocol/SVCellRecords.h"

#include <memory>
#include <vector>

// The whole sheet, the export area of a new sheet.
constexpr SVCellArea kSVWholeSheet = {{1, 1}, {0xFFFF, 0xFFFF}};

// Each cursor is the 1-based index of the last stored item looked at, 0 before the first.
struct SVExportCursors {
    SInt32 row = 0;
    SInt32 column = 0;
    SInt32 cell = 0;
    SInt32 mergedArea = 0;
    SInt32 picture = 0;
};

// The run array and the converted texts handed to the exporter with the last item;
// they stay valid until the next item or the end of the export.
class SVExportBuffers {
public:
    /// Frees the run array and empties the three texts.
    void Release();
    /// Takes ownership of a run array made with new[].
    void SetRuns(SVFFormatRun* inRuns) { mRuns.reset(inRuns); }
    std::vector<UInt8>& Text() { return mText; }
    std::vector<UInt8>& Formula() { return mFormula; }
    std::vector<UInt8>& Format() { return mFormat; }

private:
    std::unique_ptr<SVFFormatRun[]> mRuns;
    // Kept between items so that a converted text allocates only when it outgrows them.
    std::vector<UInt8> mText, mFormula, mFormat;
};

/// An area corner relative to the export area's top-left ((1,1) there).
GridCell SVRelativeCell(const GridCell& inCell, const GridCell& inOrigin);
