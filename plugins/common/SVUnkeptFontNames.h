// The cells of an export whose text goes out in a font under another name than
// the workbook's because the host could not keep that name (FontFamilyNameKept):
// one longer than 255 bytes goes out cut; one past the names the host keeps for
// a workbook under the name of the font drawing it. The exporter's note names
// them, e.g. "Font names Grix could not keep for this workbook (it keeps 4,096)
// were written as the fonts drawing them in 76 cells: Data!A1025:A1100 (Geneva)."
#pragma once

#include "plugins/common/SVNamedCells.h"
#include "protocol/SVCellRecords.h"
#include "toolbox/fonts/Fonts.h"

#include <string>

class SVUnkeptFontNames {
public:
    // The sheet whose cells follow, as the host names it (null: none).
    void BeginSheet(const SVSheetName* name);
    // Names the cell when a run of its text (UTF-16) that holds characters is in such a font; true
    // when it did. Runs end where the next begins, within the text; the first also takes the text
    // before its start.
    bool Check(GridCell cell, const SVFCellText& text)
    {
        // Called for every exported cell: most are one run in the last font asked about, kept whole.
        if (text.runCount == 1 && text.runs && mAsked && text.runs[0].style.font == mLastFont
            && mLastKept == FontNameKept::kWhole)
            return false;
        return CheckRuns(cell, text);
    }

    // The cells of another after these.
    void Append(const SVUnkeptFontNames& other)
    {
        mCut.Append(other.mCut);
        mStandIn.Append(other.mStandIn);
    }

    bool Any() const { return mCut.Count() > 0 || mStandIn.Count() > 0; }
    // The sentences (UTF-8, SVNamedCells::Listing); empty when no cell was named.
    std::string Message() const;

private:
    bool CheckRuns(GridCell cell, const SVFCellText& text);
    FontNameKept KeptOf(SInt16 font);

    SVNamedCells mCut;
    SVNamedCells mStandIn; // with the name written
    // The last font asked about: cells come in runs of one font.
    SInt16 mLastFont = 0;
    FontNameKept mLastKept = FontNameKept::kWhole;
    bool mAsked = false;
};
