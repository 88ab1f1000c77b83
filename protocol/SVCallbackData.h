// The records of the twelve model callbacks and the one record every callback
// takes, SVFCallbackData, which holds the call's record in place.
#pragma once

#include "protocol/GridCell.h"
#include "protocol/SVCellRecords.h"
#include "toolbox/MacTypes.h"

// Sheet name; on export the handle is the sheet's own and stays the host's.
struct SVSheetName {
    Handle name;
    UInt32 encoding;
};

// AddSheet, GetNextSheet, UseCurrentSheet.
struct SVFSheetData {
    SVFCellContentData content; // not read on import; null on export
    UInt16 columnWidth;         // pixels; 0 on import selects 65
    UInt16 rowHeight;           // pixels; 0 selects 14
    SInt16 columnChars;         // width in characters; 0 selects 10
    UInt16 flags;               // import: kSVSheetRowHeightsNotFixed; 0 on export
    SVSheetName* name;          // null: a sheet without a name
    GridCell exportOrigin;      // export: the area's top-left cell, from which rows and cells count
};

// AddRow, GetNextRow.
struct SVFRowData {
    SVFCellContentData content; // style and text of the row's empty cells
    UInt32 height;              // pixels
    UInt16 row;                 // 1-based; on export relative to the export area
    UInt16 flags;               // kSVHiddenInFile, kSVHiddenNow; other bits kept
};

// AddColumn, GetNextColumn.
struct SVFColumnData {
    SVFCellContentData content;
    UInt32 width;               // pixels
    UInt16 column;              // 1-based, at most 256; on export relative to the export area
    SInt16 widthChars;
    UInt16 flags;               // as for rows
};

// AddCell, GetNextCell.
struct SVFCellData {
    SVFCellContentData content;
    GridCell location;          // 1-based; on export relative to the export area
    UInt16 flags;               // kept with the cell; on export also the kSVMerge... marks
    SInt16 percent;             // import progress 0-100, -1 unknown
};

// SVFSheetData::flags: the rows the importer sends no record for have no height of their own, so
// the host makes each as tall as its contents need (a plug-in that knows no flags sends 0).
constexpr UInt16 kSVSheetRowHeightsNotFixed = 0x1;

// SVFRowData::flags and SVFColumnData::flags
constexpr UInt16 kSVHiddenInFile = 0x100;
constexpr UInt16 kSVHiddenNow = 0x200;
// SVFRowData::flags: the file fixes no height for the row (its height is the sheet's default), so
// the host makes it as tall as its contents need.
constexpr UInt16 kSVRowHeightNotFixed = 0x400;

// SVFCellData::flags on export: a merged area's anchor and the place of a covered cell.
constexpr UInt16 kSVMergeAnchor = 0x01;
constexpr UInt16 kSVMergeBottomRow = 0x02;
constexpr UInt16 kSVMergeTopRow = 0x04;
constexpr UInt16 kSVMergeMiddleRow = 0x06;
constexpr UInt16 kSVMergeRightColumn = 0x08;
constexpr UInt16 kSVMergeLeftColumn = 0x10;
constexpr UInt16 kSVMergeMiddleColumn = 0x18;
constexpr UInt16 kSVMergeMask = 0x1F;

#pragma pack(push, 2)

// AddMergedCellsArea, GetNextMergedCellsArea; both corners inclusive.
struct SVFMergedArea {
    GridCell topLeft;
    GridCell bottomRight;
};

// A picture's place: cell-relative, or an absolute rectangle in sheet pixels
// once kSVAnchorAbsolute is set.
struct SVAnchorCells {
    UInt16 firstColumn;       // 1-based
    UInt16 firstColumnOffset; // 1/1024 of the column's width
    UInt16 firstRow;          // 1-based
    UInt16 firstRowOffset;    // 1/256 of the row's height
    UInt16 lastColumn;
    UInt16 lastColumnOffset;
    UInt16 lastRow;
    UInt16 lastRowOffset;
};

struct SVAnchorPixels {
    SInt32 left;
    SInt32 top;
    SInt32 right;
    SInt32 bottom;
};

struct SVObjectAnchor {
    SInt16 flags;
    union {
        SVAnchorCells cells;
        SVAnchorPixels pixels;
    } place;
};

// The anchor record a picture points at: the anchor and the object kind.
struct SVAnchorRecord {
    SVObjectAnchor anchor;
    SInt16 objectKind; // kSVObjectKindNone when none
};

struct SVFSheetInfo {
    SInt32 cellCount;
    SInt32 pictureCount;
};

#pragma pack(pop)

static_assert(sizeof(SVFMergedArea) == 8);
static_assert(sizeof(SVObjectAnchor) == 18 && offsetof(SVObjectAnchor, place) == 2);
static_assert(offsetof(SVAnchorPixels, bottom) == 12 && offsetof(SVAnchorCells, lastRowOffset) == 14);
static_assert(sizeof(SVAnchorRecord) == 20 && offsetof(SVAnchorRecord, objectKind) == 18);
static_assert(sizeof(SVFSheetInfo) == 8);

constexpr SInt16 kSVAnchorAbsolute = SInt16(0x8000);
constexpr SInt16 kSVObjectKindNone = 255;

// AddNamedArea: the name bytes are the plug-in's; the host copies them.
struct SVFNamedArea {
    SInt32 sheetIndex; // 1-based, in the order of AddSheet
    GridCell topLeft;
    GridCell bottomRight;
    UInt32 nameLength; // bytes
    const void* name;
};

// GetNextNamedArea: the name handle stays the host's.
struct SVNamedArea {
    SInt32 sheetIndex;
    SVCellArea area;
    Handle name;
};

// AddFileInfo, GetFileInfo. Handles hold Mac-encoded text without terminator.
struct SVFileInfo {
    Handle title;
    Handle subject;
    Handle author;
    SInt16 formatId; // item of the format-name list; 0 none
    SInt16 unused1;
    UInt32 unused2;
};

// A text box's text.
struct SVFTextBoxData {
    UInt8 horizontalAlign;
    UInt8 verticalAlign; // 1-based
    UInt16 orientation;  // kSVTextBox...
    Rect textRect;
    void* text;
    UInt32 textLength;
    UInt32 textEncoding; // on export set by the plug-in to the wanted encoding
    SVFFormatRun* runs;
    UInt32 runCount;
};

constexpr UInt16 kSVTextBoxHorizontal = 0;
constexpr UInt16 kSVTextBoxStacked = 1;
constexpr UInt16 kSVTextBoxRotated90 = 2;
constexpr UInt16 kSVTextBoxRotated180 = 3;

// A ready-made picture of an object.
struct SVFPreviewData {
    PicHandle picture;
    Rect frame;
};

// The data of a picture, by SVFPictureData::kind.
union SVOrigPictData {
    PicHandle picture; // kSVPictureQuickDraw
    Handle data;       // kSVPictureDrawing, kSVPictureChart
    SInt32 resourceID; // kSVPictureResource: a 'PICT' resource number
};

// AddPictureData, GetNextPictureData.
struct SVFPictureData {
    SVOrigPictData data;
    SVAnchorRecord* anchor;
    SVFTextBoxData* textBox; // or null
    SVFPreviewData* preview; // or null
    UInt16 kind;
};

constexpr UInt16 kSVPictureQuickDraw = 1;
constexpr UInt16 kSVPictureDrawing = 2;
constexpr UInt16 kSVPictureChart = 3;
constexpr UInt16 kSVPictureResource = 4;

// GetDocumentInfo: one entry per sheet in sheet order, owned by the document.
struct SVFDocumentInfo {
    SVFSheetInfo* sheets;
};

// GetTextDelimiters. The handles belong to the host's preferences.
struct SVDelimiters {
    SInt16 columnKind;    // kSVDelimiterCustom, Tab, Comma, Space
    SInt16 rowKind;       // kSVDelimiterCustom, Return
    UInt8 direction;      // set by the plug-in: kSVDelimitersImport, else export (kSVDelimitersCopy: to memory)
    UInt8 flags;          // kSVDelimitersWriteSheetNames, kSVDelimitersEncodingChosen
    // Set by an importer that has looked at the file, so the host can propose what fits it (0: not
    // known): what its bytes are (kSVFileText...), and the column delimiters that split its first
    // rows alike into more than one field (kSVFileColumn... bits).
    UInt8 fileText;
    UInt8 fileColumns;
    Handle customColumn;
    Handle customRow;
    UInt32 encoding;      // import: for the file's bytes; export: for the text written to a file
    UInt32 fileStrayBytes; // kSVFileTextUTF8Mostly: the bytes that are no UTF-8 (NUL bytes included)
    // kSVFileTextOther: the Western code page whose reading puts letters where letters belong
    // (kSVFilePage...), 0 where the bytes do not tell.
    UInt8 filePage;
};

constexpr SInt16 kSVDelimiterCustom = 0;
constexpr SInt16 kSVDelimiterTab = 1;
constexpr SInt16 kSVDelimiterComma = 2;
constexpr SInt16 kSVDelimiterSpace = 3;
constexpr SInt16 kSVDelimiterReturn = 4;
constexpr UInt8 kSVDelimitersImport = 1;
constexpr UInt8 kSVDelimitersCopy = 2; // an export to memory (Copy): no file, so no encoding to choose
constexpr UInt8 kSVDelimitersWriteSheetNames = 0x1;
// Import: the encoding is the user's choice for this file (the question's answer, an encoding named to
// a tool), read in whatever the file seems to be; without it the encoding is a default that a file
// that is UTF-8 throughout overrules. A byte-order mark still decides.
constexpr UInt8 kSVDelimitersEncodingChosen = 0x2;
// What an imported file's bytes are, read to its end.
constexpr UInt8 kSVFileTextUTF16Mark = 1; // UTF-16 after a byte-order mark
constexpr UInt8 kSVFileTextUTF8Mark = 2;  // UTF-8 after a byte-order mark
constexpr UInt8 kSVFileTextUTF8 = 3;      // UTF-8 throughout, with characters beyond ASCII
constexpr UInt8 kSVFileTextASCII = 4;     // ASCII alone: every code page and UTF-8 read it alike
constexpr UInt8 kSVFileTextOther = 5;     // not UTF-8 (or NUL bytes): a code page, or UTF-16 without a mark
constexpr UInt8 kSVFileTextUTF8Mostly = 6; // UTF-8 but for a few bytes (fileStrayBytes), each read as U+FFFD
constexpr UInt8 kSVFilePageMacRoman = 1;
constexpr UInt8 kSVFilePageWindowsLatin1 = 2;
constexpr UInt8 kSVFileColumnComma = 0x1;
constexpr UInt8 kSVFileColumnSemicolon = 0x2;
constexpr UInt8 kSVFileColumnTab = 0x4;

// The call's record, in place.
union SVFCallbackRecord {
    SVFSheetData sheet;
    SVFRowData row;
    SVFColumnData column;
    SVFCellData cell;
    SVFMergedArea mergedArea;
    SVFNamedArea namedArea;       // import
    SVNamedArea exportNamedArea;  // export
    SVFileInfo fileInfo;
    SVFPictureData picture;
    SVFDocumentInfo documentInfo;
    SVDelimiters delimiters;
    SVAnchorRecord anchor;        // ConvertObjectAnchor
};

// Owned by the calling plug-in, which clears it before the call.
struct SVFCallbackData {
    SVFCallbackRecord record;
    SInt32 error; // written by the host: 0, -108, -128 or the failure's code
    SInt16 more;  // export: 1 when an item came back, 0 at the end
};

typedef void (*SVCallbackProc)(SVFCallbackData* ioData);
