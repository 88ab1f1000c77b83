// The stored cell, row and column records of a sheet. They hold indexes into
// the sheet's tables, not texts or styles.
#pragma once

#include "model/SVCellArea.h"
#include "protocol/SVCallbackData.h"

// Indexes are 1-based; 0 is the default entry (or no text).
struct SVCellContentData {
    SInt32 styleRunsIndex;
    SInt32 cellStyleIndex;
    SInt32 textIndex;
};

struct SVCellData {
    SVCellContentData content;
    GridCell location;
    UInt16 flags; // the importer's flags plus the kSVMerge... marks
    // The kind of the cell's value as read back (kSVValueText without one), so a view can place
    // it without reaching for the value. AddItem takes it from the value it is given.
    UInt8 valueKind = kSVValueText;
};

// A value as stored: the cell list keeps a cell's, the text list a row's, column's or text box's.
struct SVStoredValue {
    SVCellValue value;
    UInt32 formatFlags; // SVFormatInfo flags
    SInt32 formatIndex; // the number-format text's entry in the sheet's text list; 0 none
    UInt8 kind;         // kSVValue...
    UInt8 decimals;
    // A text cell's own text where its format shows another: its entry in the text list; 0 none.
    SInt32 valueTextIndex = 0;
};

struct SVRowData {
    SVCellContentData content;
    SInt32 height; // pixels at 100 %
    UInt16 row;
    UInt16 flags;  // kSVHiddenInFile, kSVHiddenNow, kSVMerge... marks
    SVCellPlacement seed; // the row's first stored cell, set when acquisition ends
};

struct SVColumnData {
    SVCellContentData content;
    SInt32 width; // pixels at 100 %
    UInt16 column;
    UInt16 flags;
    SInt16 widthChars;
};

constexpr SInt32 kSVDefaultRowHeight = 14;
constexpr SInt32 kSVDefaultColumnWidth = 65;
constexpr SInt16 kSVDefaultColumnChars = 10;
constexpr UInt16 kSVMaxRowNumber = 0xFFFE; // the last row the hit tests and placements visit

// What a hit test found: the edges of a row or column at the zoom, its number and record index.
struct SVRowGeometryInfo {
    SInt32 top;
    SInt32 bottom;
    UInt16 row;
    SInt32 index;
};

struct SVColumnGeometryInfo {
    SInt32 left;
    SInt32 right;
    UInt16 column;
    SInt32 index;
};

// Hit-test results.
constexpr SInt16 kSVHitNothing = 0;
constexpr SInt16 kSVHitInside = 1;
constexpr SInt16 kSVHitEdge = 2;

/// round(zoom x size), halves away from zero.
SInt32 SVScaleSize(SInt32 inSize, double inZoom);
