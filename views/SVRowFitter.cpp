/*
 * Finds the rows that are too low for their text and gives the sheet their new heights in one
 * step. MeasureRows first sorts out which looks can matter, then asks NeededHeight for the cells
 * with such a look, and the tallest answer decides the row. TextHeight either takes the line
 * spacing of the fonts or, for text that breaks or runs downwards, lays it out. The results are
 * cached by the sheet's own indexes, so a fitter is good for one pass over a sheet that does not
 * change meanwhile.
 */
#include "views/SVRowFitter.h"

#include "model/SVHash.h"
#include "model/SVSheet.h"
#include "views/SVTextLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Only this rotation takes the vertical path, where the length of a line becomes the height.
constexpr UInt8 kVerticalRotation = 180;

// A row's height holds a line whose spacing rounds to it: a row of the sheet's usual font keeps the
// height the sheet gives it (a 13-point row of 11-point Calibri, whose lines are 13.4 apart).
constexpr double kRounding = 0.5;

// Fixed point with 16 fraction bits: 0x18000 is 98304 / 65536 = 1.5 pixels.
double Pixels(fix inValue)
{
    return long(inValue) / 65536.0;
}

} // namespace

// Measuring only reads the sheet, and the heights are set after it has finished, so an exception
// on the way leaves the rows as they were.
void SVRowFitter::FitRows(SVSheet& ioSheet, UInt32 inMostLaidOut)
{
    SVRowFitter fitter(ioSheet, inMostLaidOut);
    ioSheet.FitRowHeights(fitter.MeasureRows());
}

SVRowFitter::SVRowFitter(const SVSheet& inSheet, UInt32 inMostLaidOut)
    : mSheet(inSheet), mLayoutLeft(inMostLaidOut), mDefaultHeight(inSheet.GetRowList().GetDefaultRowData().height)
{
}

std::vector<std::pair<ArrayIndexT, SInt32>> SVRowFitter::MeasureRows()
{
    std::vector<std::pair<ArrayIndexT, SInt32>> heights;
    const SVRowList& rows = mSheet.GetRowList();
    bool open = false;
    for (ArrayIndexT index = 1; !open && index <= ArrayIndexT(rows.GetCount()); ++index)
        open = (rows[index].flags & kSVRowHeightNotFixed) != 0;
    if (!open)
        return heights; // every row's height is the file's (the readers of other formats)
    const SVCellList& cells = mSheet.GetCellList();
    const SVCellLooks& looks = cells.GetLooks();
    // One flag for each look, so that the loop over the cells needs a lookup and not a style check
    // for each of them.
    std::vector<bool> measured(looks.GetCount());
    bool any = false;
    for (UInt32 look = 0; look < looks.GetCount(); ++look) {
        measured[look] = MayNeedMore(looks[look]);
        any = any || measured[look];
    }
    if (!any)
        return heights;
    for (ArrayIndexT index = 1; index <= ArrayIndexT(rows.GetCount()); ++index) {
        const SVRowData& row = rows[index];
        // Every row that holds cells has a record whose seed is its first cell.
        if (!(row.flags & kSVRowHeightNotFixed) || !cells.ValidIndex(row.seed.index) || row.seed.cell.row != row.row)
            continue;
        double needed = 0;
        // The cells of a row lie together in the list, from the seed up to the start of the next
        // row.
        for (ArrayIndexT cell = row.seed.index, end = cells.NextRowStart(cell); cell < end; ++cell)
            if (measured[cells.GetLookNumber(cell)])
                needed = std::max(needed, NeededHeight(cell));
        // Compared before the margins are added: a row of 13 stays for a need of 13.4, while 13.6
        // gives 13.6 + 1.5 = 15.1, so 15.
        if (needed <= row.height + kRounding)
            continue;
        const SInt32 height = SInt32(std::min<long>(kMostRowHeight, std::lround(needed + kCellMargins)));
        // Fails only through the cap: a row already 409 or taller is not made lower.
        if (height > row.height)
            heights.emplace_back(index, height);
    }
    return heights;
}

// A rough sieve that may let through looks whose cells turn out to need nothing; that costs time
// but changes no height, since MeasureRows still compares the measured need.
bool SVRowFitter::MayNeedMore(const SVCellLook& inLook)
{
    const UInt16 marks = inLook.flags & kSVMergeMask;
    if (marks != 0 && !(marks & kSVMergeAnchor))
        return false; // its merged area's anchor shows the text
    if (ListSpacing(inLook.styleRunsIndex) > mDefaultHeight + kRounding)
        return true;
    if (inLook.cellStyleIndex != 0)
        return Wraps(inLook.cellStyleIndex) || IsVertical(inLook.cellStyleIndex);
    // A look without its own style does not tell which row or column it sits in, so one answer
    // serves the whole sheet: if any row or column style wraps or turns, all such looks are
    // measured. CellStyleOf later finds the style of the single cell.
    if (mLinesTurnOrWrap < 0) {
        auto turnsOrWraps = [this](long style) { return style != 0 && (Wraps(style) || IsVertical(style)); };
        const SVRowList& rows = mSheet.GetRowList();
        const SVColumnList& columns = mSheet.GetColumnList();
        bool found = false;
        for (ArrayIndexT index = 1; !found && index <= ArrayIndexT(rows.GetCount()); ++index)
            found = turnsOrWraps(rows[index].content.cellStyleIndex);
        for (ArrayIndexT index = 1; !found && index <= ArrayIndexT(columns.GetCount()); ++index)
            found = turnsOrWraps(columns[index].content.cellStyleIndex);
        mLinesTurnOrWrap = found ? 1 : 0;
    }
    return mLinesTurnOrWrap == 1;
}

// The fields are copied into an array because Alike may have padding after its last byte, whose
// contents could give equal keys different hashes. A field added to the comparison belongs here
// too.
size_t SVRowFitter::AlikeHash::operator()(const Alike& inKey) const
{
    const SInt32 fields[] = {inKey.text, inKey.runs, inKey.style, inKey.width, inKey.kind};
    return SVHash::GetKeyedHashValue(fields, sizeof fields);
}

double SVRowFitter::NeededHeight(ArrayIndexT inCell)
{
    const SVCellData cell = mSheet.GetCellList()[inCell];
    if (cell.content.textIndex == 0)
        return 0;
    SInt32 width = 0;
    if (cell.flags & kSVMergeAnchor) {
        const SVMergedCellsList& merged = mSheet.GetMergedCellsList();
        const ArrayIndexT area = merged.GetMergedAreaIndex(cell.location);
        if (area == 0)
            return 0;
        const SVCellArea& extent = merged[area];
        // An area over several rows has room in all of them: their heights do not follow it.
        if (extent.topLeft.row != extent.bottomRight.row)
            return 0;
        // The widths of the joined columns add up: three of 64 give 192. The cap bounds the loop
        // whatever extent the area states.
        for (UInt32 column = extent.topLeft.column; column <= std::min<UInt32>(extent.bottomRight.column, kSVLastColumn);
             ++column)
            width += ColumnWidth(UInt16(column));
    } else {
        width = ColumnWidth(cell.location.column);
    }
    if (width < 1)
        return 0; // a hidden column shows nothing
    // The style is resolved before the key is made, as equal cells without a style can take
    // different ones from their rows or columns.
    const long style = CellStyleOf(cell);
    const Alike key = {cell.content.textIndex, cell.content.styleRunsIndex, SInt32(style), width, cell.valueKind};
    if (const auto found = mHeights.find(key); found != mHeights.end())
        return found->second;
    const double height = TextHeight(cell, inCell, style, width);
    // Heights taken as one line after the budget ran short are kept as well, so later cells with
    // this key get the same answer.
    mHeights.emplace(key, height);
    return height;
}

double SVRowFitter::TextHeight(const SVCellData& inCell, ArrayIndexT inIndex, long inCellStyleIndex, SInt32 inWidth)
{
    const long textIndex = inCell.content.textIndex;
    const long runsIndex = inCell.content.styleRunsIndex;
    unsigned long length = 0;
    if (!mSheet.GetTextList().GetUniTextPtr(textIndex, length) || length == 0)
        return 0;
    SVCellStyle style;
    mSheet.GetCellStyleList().GetCellStyle(ArrayIndexT(inCellStyleIndex), style);
    const bool vertical = style.rotation == kVerticalRotation;
    // A number is made to fit one line of its cell; past the budget a text counts as one line.
    const bool oneLine = SVTextBox::IsNumber(inCell.valueKind) || length > mLayoutLeft
        || (!vertical && !Wraps(inCellStyleIndex) && !HasLineSeparator(textIndex));
    if (oneLine)
        return RunsSpacing(runsIndex, 0, UInt32(length));
    // Cannot fall below zero, as longer texts have returned above. With 100 left, a text of 150
    // counts as one line, and a later one of 80 is still laid out and leaves 20.
    mLayoutLeft -= UInt32(length);

    // Laid out as the cell pane lays it out: in its width, vertical text along a line as long as it needs.
    const SInt16 across = SInt16(std::min<SInt32>(inWidth, 0x7FFF));
    // Vertical text gets the greatest height a Rect can hold, so that the cell's height does not
    // break its lines.
    const Rect cellRect = {0, 0, vertical ? SInt16(0x7FFF) : SInt16(mDefaultHeight), across};
    FixRect box = SVTextBox::CellTextBox(cellRect);
    std::optional<SVTextLayout> layout;
    if (!mTextBox.LayOut(&mSheet, style, textIndex, runsIndex, inCell.valueKind, inIndex, 1.0, box, false, layout))
        return 0;
    double height = 0;
    UInt32 start = 0;
    for (const SVTextLineMeasure& line : layout->GetLines()) {
        if (vertical) {
            // Vertical lines stand side by side, so the longest one counts and not their sum.
            height = std::max(height, Pixels(line.width));
            continue;
        }
        UInt32 count = 0;
        for (const SVTextFragParams& fragment : line.fragments)
            count += fragment.white.count + fragment.word.count;
        // A character no font of the runs has comes from a face that may be taller.
        const double drawn = Pixels(line.ascent + line.descent);
        // The fragments' counts place each line in the text: lines of 10 and 5 characters cover
        // [0, 10) and [10, 15). An empty line asks for one character, so it still gets the spacing
        // of the run at its place.
        height += std::max(drawn, RunsSpacing(runsIndex, start, start + std::max<UInt32>(count, 1)));
        start += count;
    }
    return height;
}

// A text that cannot be read counts as having no separator, and that answer is kept too.
bool SVRowFitter::HasLineSeparator(long inTextIndex)
{
    if (const auto found = mBreaks.find(SInt32(inTextIndex)); found != mBreaks.end())
        return found->second;
    unsigned long length = 0;
    const UniChar* text = mSheet.GetTextList().GetUniTextPtr(inTextIndex, length);
    const bool breaks = text && std::any_of(text, text + length, [](UniChar c) { return SVTextLayout::IsLineSeparatorChar(c); });
    mBreaks.emplace(SInt32(inTextIndex), breaks);
    return breaks;
}

double SVRowFitter::RunsSpacing(long inStyleRunsIndex, UInt32 inStart, UInt32 inEnd)
{
    unsigned long count = 0;
    const SVFormatRun* runs = mSheet.GetStyleRunsList().GetStyleRuns(ArrayIndexT(inStyleRunsIndex), count);
    double spacing = 0;
    for (unsigned long run = 0; run < count; ++run) {
        // A run reaches to the start of the next one, the last without end. With starts 0, 5 and 5
        // the second run is empty and skipped, so [3, 6) takes the first and the third.
        const UInt32 end = run + 1 < count ? runs[run + 1].start : UInt32(0xFFFFFFFF);
        if (runs[run].start < inEnd && end > inStart && end > runs[run].start)
            spacing = std::max(spacing, StyleSpacing(runs[run].textStyleIndex));
    }
    return spacing;
}

double SVRowFitter::ListSpacing(long inStyleRunsIndex)
{
    // Indexes of 0 and below share slot 0. The slots start at -1 because 0 is a valid result, that
    // of a list without runs.
    const size_t slot = inStyleRunsIndex > 0 ? size_t(inStyleRunsIndex) : 0;
    if (slot >= mListSpacing.size())
        mListSpacing.resize(slot + 1, -1);
    if (mListSpacing[slot] < 0)
        mListSpacing[slot] = RunsSpacing(inStyleRunsIndex, 0, 0xFFFFFFFF);
    return mListSpacing[slot];
}

double SVRowFitter::StyleSpacing(long inTextStyleIndex)
{
    // Indexes past the list read its default style, as index 0 does.
    const size_t slot = mSheet.GetTextStyleList().ValidIndex(ArrayIndexT(inTextStyleIndex)) ? size_t(inTextStyleIndex) : 0;
    if (slot >= mStyleSpacing.size())
        mStyleSpacing.resize(slot + 1, -1);
    if (mStyleSpacing[slot] < 0)
        mStyleSpacing[slot] = mTextBox.GetRunStyles().GetLineSpacing(&mSheet, long(slot), 1.0);
    return mStyleSpacing[slot];
}

// Style 0 on the cell or on its row means none and passes the question on; 0 comes back when the
// column has none either.
long SVRowFitter::CellStyleOf(const SVCellData& inCell) const
{
    if (inCell.content.cellStyleIndex != 0)
        return inCell.content.cellStyleIndex;
    SInt32 index = 0;
    if (mSheet.GetRowList().FindRowIndex(inCell.location.row, index, false))
        if (const SInt32 style = mSheet.GetRowList()[index].content.cellStyleIndex; style != 0)
            return style;
    if (mSheet.GetColumnList().FindColumnIndex(inCell.location.column, index, false))
        return mSheet.GetColumnList()[index].content.cellStyleIndex;
    return 0;
}

SInt32 SVRowFitter::ColumnWidth(UInt16 inColumn) const
{
    const SVColumnList& columns = mSheet.GetColumnList();
    SInt32 index = 0;
    // A column without a record is looked up under index 0, whatever the search left in the
    // variable.
    if (!columns.FindColumnIndex(inColumn, index, false))
        index = 0;
    return columns.ExtentAt(index, inColumn);
}

bool SVRowFitter::Wraps(long inCellStyleIndex) const
{
    SVCellStyle style;
    mSheet.GetCellStyleList().GetCellStyle(ArrayIndexT(inCellStyleIndex), style);
    const UInt8 horizontal = (style.alignment & kSVHorizontalMask) >> kSVHorizontalShift;
    // Justified text breaks into lines even without the wrap flag.
    return (style.indent & kSVWrapText) || horizontal == kSVAlignJustify;
}

bool SVRowFitter::IsVertical(long inCellStyleIndex) const
{
    SVCellStyle style;
    mSheet.GetCellStyleList().GetCellStyle(ArrayIndexT(inCellStyleIndex), style);
    return style.rotation == kVerticalRotation;
}
