#include "plugins/common/SVUnkeptFontNames.h"

#include "plugins/common/SVNamedCells.h"
#include "toolbox/fonts/NamedFamilyLease.h"

#include <algorithm>

void SVUnkeptFontNames::BeginSheet(const SVSheetName* name)
{
    mCut.BeginSheet(name);
    mStandIn.BeginSheet(name);
}

FontNameKept SVUnkeptFontNames::KeptOf(SInt16 font)
{
    // mAsked tells a real answer from the initial font 0, which may itself be the first font asked
    // about.
    if (!mAsked || font != mLastFont) {
        mLastFont = font;
        mLastKept = FontFamilyNameKept(font);
        mAsked = true;
    }
    return mLastKept;
}

bool SVUnkeptFontNames::CheckRuns(GridCell cell, const SVFCellText& text)
{
    if (!text.text || !text.runs || text.runCount == 0)
        return false;
    const UInt32 count = text.textLength / sizeof(UniChar);
    UInt32 from = std::min(text.runs[0].start, count);
    for (UInt32 i = 0; i < text.runCount; ++i) {
        // Clamping keeps from <= to <= count, so a run starting before the previous one or past
        // the text becomes empty.
        const UInt32 to = i + 1 < text.runCount ? std::clamp(text.runs[i + 1].start, from, count) : count;
        const SInt16 font = text.runs[i].style.font;
        // An empty run is skipped. The first is measured from 0: if runs start at 5 and 9, it
        // covers units 0 to 8.
        if (to > (i == 0 ? 0 : from)) {
            switch (KeptOf(font)) {
            case FontNameKept::kWhole:
                break;
            case FontNameKept::kCut:
                mCut.Add(cell, {});
                // The first such run settles it, so a cell is named once and in one list only.
                return true;
            case FontNameKept::kStandIn:
                mStandIn.Add(cell, FontFamilyNameUTF8(font));
                return true;
            }
        }
        from = to;
    }
    return false;
}

std::string SVUnkeptFontNames::Message() const
{
    const std::string cut = mCut.Listing("Font names longer than the 255 bytes Grix keeps were cut in");
    const std::string standIn = mStandIn.Listing(
        "Font names Grix could not keep for this workbook (it keeps "
        + SVNamedCells::Grouped(UInt32(grix::fonts::NamedFamilyLease::kMostFamilies))
        + " fonts of names no installed font has) were written as the fonts drawing them in");
    return cut.empty() || standIn.empty() ? cut + standIn : cut + " " + standIn;
}
