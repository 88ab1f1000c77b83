// What a sheet keeps while an exporter reads it: the area being exported, one
// cursor per kind of item, and the converted copies of the last item's texts.
#pragma once

#include "model/SVCellArea.h"
#include "protocol/SVCellRecords.h"
#include "toolbox/text/TextEncoding.h"

#include <vector>

// The whole sheet, the export area of a new sheet.
constexpr SVCellArea kSVWholeSheet = {{1, 1}, {0xFFFF, 0xFFFF}};

// Each cursor is the 1-based index of the last stored item looked at, 0 before the first.
struct SVExportCursors {
    SInt32 row = 0;
    UInt32 rowNumber = 0; // the last row handed out, stored or from the row list's tail
    SInt32 column = 0;
    SInt32 cell = 0;
    SInt32 mergedArea = 0;
    SInt32 picture = 0;
};

// The kinds of item whose texts an export hands out; each keeps its own buffers, so what a
// walk hands out stays valid until that walk's next call, whatever the other walks do.
enum SVExportItem { kSVExportRow, kSVExportColumn, kSVExportCell, kSVExportPicture, kSVExportItemCount };

// The run array and the converted texts handed to the exporter with the last item of one kind.
// Their storage is kept from item to item, so a long export allocates only while texts grow.
class SVExportBuffers {
public:
    enum Kind { kText, kFormula, kFormat, kValueText, kKindCount };

    /// Frees the run array, the kept run arrays and the converted texts.
    void Release();
    std::vector<SVFFormatRun>& Runs() { return mRuns; }
    std::vector<UInt8>& Text(Kind inKind) { return mTexts[inKind]; }

    // Run arrays built lately, by their stored index, with the encoding of their first font.
    // The exporter may write into the array it is handed, so each item gets a copy.
    /// Copies the kept runs of the index into Runs(); false when none are kept.
    bool UseKeptRuns(SInt32 inIndex, TextEncoding& outEncoding);
    /// Keeps Runs() as the runs of the index.
    void KeepRuns(SInt32 inIndex, TextEncoding inEncoding);

private:
    struct KeptRuns {
        bool kept = false;
        SInt32 index = 0;
        TextEncoding encoding = 0;
        std::vector<SVFFormatRun> runs;
    };
    static constexpr size_t kKeptRuns = 8;

    std::vector<SVFFormatRun> mRuns;
    std::vector<UInt8> mTexts[kKindCount];
    KeptRuns mKept[kKeptRuns];
};

/// An area corner relative to the export area's top-left ((1,1) there).
GridCell SVRelativeCell(const GridCell& inCell, const GridCell& inOrigin);
