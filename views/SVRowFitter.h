// Rows whose height the file leaves open (kSVRowHeightNotFixed) are made as
// tall as their contents need, once a sheet is read, as the spreadsheet
// programs size such rows when they open a file: each line of a cell as tall
// as the ascent, descent and leading of its tallest run's font, a wrapped
// text's lines in its cell's width, vertical text as long as its longest
// line, plus the cell's margins. A row keeps the height it has unless its
// lines need more. Only cells whose look may need more are measured (a font
// taller than the sheet's default row, wrapping, vertical text), so rows of
// plain cells cost nothing.
#pragma once

#include "model/SVCellData.h"
#include "views/SVTextBox.h"

#include <unordered_map>
#include <utility>
#include <vector>

class SVSheet;
struct SVCellLook;

class SVRowFitter {
public:
    // Above the text and below it, in pixels at 100 %: what the spreadsheet programs leave.
    static constexpr double kCellMargins = 1.5;
    // The tallest row the spreadsheet programs make.
    static constexpr SInt32 kMostRowHeight = 409;
    // The characters laid out for one sheet at most (about a second's work): past them, a text
    // not measured yet counts as one line, so no file makes the fitting take long.
    static constexpr UInt32 kMostLaidOut = UInt32(8) << 20;

    /// Gives the sheet's rows the heights they need, laying out at most so many characters.
    /// Throws what the text engine throws.
    static void FitRows(SVSheet& ioSheet, UInt32 inMostLaidOut = kMostLaidOut);


private:
    SVRowFitter(const SVSheet& inSheet, UInt32 inMostLaidOut);

    // (record index, height) of each row that needs more height than it has.
    std::vector<std::pair<ArrayIndexT, SInt32>> MeasureRows();
    // Whether cells of the look may need more than the default row height.
    bool MayNeedMore(const SVCellLook& inLook);
    // The height the cell's text needs (without the margins); 0 when it has none to show.
    double NeededHeight(ArrayIndexT inCell);
    // The same for a text in a cell of the style and width, laid out when it has lines to break.
    double TextHeight(const SVCellData& inCell, ArrayIndexT inIndex, long inCellStyleIndex, SInt32 inWidth);
    bool HasLineSeparator(long inTextIndex);
    // The tallest line spacing of the runs of a run list over [inStart, inEnd) of a text.
    double RunsSpacing(long inStyleRunsIndex, UInt32 inStart, UInt32 inEnd);
    // The same over every run of the list, kept per list.
    double ListSpacing(long inStyleRunsIndex);
    double StyleSpacing(long inTextStyleIndex);
    // A cell style index: the cell's own, else its row's, else its column's.
    long CellStyleOf(const SVCellData& inCell) const;
    SInt32 ColumnWidth(UInt16 inColumn) const;
    // Whether a cell style breaks its text into lines in its width, or turns it.
    bool Wraps(long inCellStyleIndex) const;
    bool IsVertical(long inCellStyleIndex) const;

    // What makes cells alike for their height.
    struct Alike {
        SInt32 text, runs, style, width;
        UInt8 kind;
        bool operator==(const Alike& inOther) const
        {
            return text == inOther.text && runs == inOther.runs && style == inOther.style && width == inOther.width
                && kind == inOther.kind;
        }
    };
    // Keyed: the indexes and widths come from files.
    struct AlikeHash {
        size_t operator()(const Alike& inKey) const;
    };

    const SVSheet& mSheet;
    SVTextBox mTextBox{SVRunStyleCache::EAttributes::kCell};
    std::vector<double> mStyleSpacing; // by text-style index; < 0 not yet measured
    std::vector<double> mListSpacing;  // by run-list index; < 0 not yet measured
    // Sheets repeat texts in columns: each is measured once for its look and width, and read for
    // line breaks once.
    std::unordered_map<Alike, double, AlikeHash> mHeights;
    std::unordered_map<SInt32, bool> mBreaks; // by text index
    UInt32 mLayoutLeft;
    // Where a cell without a style of its own takes its row's or column's: whether any of those wraps
    // or turns its text (-1 not yet known).
    int mLinesTurnOrWrap = -1;
    SInt32 mDefaultHeight;
};
