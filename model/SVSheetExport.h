// What a sheet keeps while an exporter reads it: the area being exported, one
// cursor per kind of item, and the converted copies of the last item's texts.
#pragma once

#include "model/SVCellArea.h"
#include "pluginhost/protocol/SVCellRecords.h"

#include <memory>

class CEncToUnicode;
class CUnicodeToEnc;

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
    enum Kind { kText, kFormula, kFormat, kKindCount };

    SVExportBuffers();
    ~SVExportBuffers();
    SVExportBuffers(const SVExportBuffers&) = delete;
    SVExportBuffers& operator=(const SVExportBuffers&) = delete;

    /// Frees the run array and the three converted texts.
    void Release();
    /// Takes ownership of a run array made with new[].
    void SetRuns(SVFFormatRun* inRuns) { mRuns.reset(inRuns); }
    /// Takes ownership of a converted text (a null handle frees the old one), locked high.
    void SetText(Kind inKind, Handle inText);
    /// The converters of the last encoding asked for, kept for the next item. Throw the converter's error.
    CUnicodeToEnc& FromUnicode(UInt32 inEncoding);
    CEncToUnicode& ToUnicode(UInt32 inEncoding);

private:
    std::unique_ptr<SVFFormatRun[]> mRuns;
    Handle mTexts[kKindCount] = {};
    std::unique_ptr<CUnicodeToEnc> mFromUnicode;
    std::unique_ptr<CEncToUnicode> mToUnicode;
    UInt32 mFromUnicodeEncoding = 0;
    UInt32 mToUnicodeEncoding = 0;
};

/// An area corner relative to the export area's top-left ((1,1) there).
GridCell SVRelativeCell(const GridCell& inCell, const GridCell& inOrigin);
