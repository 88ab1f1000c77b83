// Where the AppleWorks 6 and AppleWorks 5 records keep their fields. One set
// of code serves both versions; every version-dependent size and offset is
// looked up here.
#pragma once

#include "toolbox/MacTypes.h"

enum class CWVersion : UInt8 { kAppleWorks5 = 5, kAppleWorks6 = 6 };

// Data-set kinds (the byte at record offset 12).
constexpr SInt8 kCWDrawKind = 0;
constexpr SInt8 kCWWordProcessingKind = 1;
constexpr SInt8 kCWSpreadsheetKind = 2;
constexpr SInt8 kCWDatabaseKind = 3;
constexpr SInt8 kCWPaintKind = 4;
constexpr SInt8 kCWPresentationKind = 5; // AppleWorks 6; a plain record in AppleWorks 5
constexpr SInt8 kCWKind6 = 6;            // TBInfo in AppleWorks 6, XDsetRec in AppleWorks 5

struct CWLayout {
    CWVersion version;
    UInt8 versionByte;

    // DocInfo
    UInt16 docInfoSize;
    bool docInfoHasInnerBlock;   // the block of slot 76, stored inside the record (AppleWorks 6)
    UInt16 docInfoLateSlot;      // the print record, stored after CWMoreDocInfo's tail
    UInt16 docInfoMainDataSet;   // i32, 1-based
    UInt16 docInfoKind;          // u8
    UInt16 docInfoExporterZero;  // u8 set to 0 by the exporter
    UInt16 docInfoExporterOne;   // u8 set to 1 by the exporter
    SInt16 docInfoWriterOne;     // u8 set to 1 before writing; -1 when none

    bool hasDocumentPrefs;
    UInt16 windowSize;           // the window record with its 8 trailing bytes

    // Draw layer
    UInt16 drawObjectSize;       // in memory
    UInt16 kind9EntrySlot;       // first entry slot of a kind-9 object's table
    UInt16 kind9TableSlot;

    UInt16 wpEntrySize;          // word processing, slot 44 entries
    UInt16 tagEntrySize;

    // Style sheet
    UInt16 styleSheetExtra;      // extra header bytes of StyleSheetTab
    UInt16 styleSize;            // StyleSheetInfo
    UInt16 formatTableCount;     // from slot 30 in steps of 4
    UInt16 styleNumberMap;
    UInt16 styleNames;
    UInt16 keptTab1;
    UInt16 keptTab2;
    UInt16 entryTable;
    UInt16 charFormatSize;
    UInt16 styleInfoSize;        // a character style run
    UInt8 charProperties;        // character properties 0 to n - 1

    // SSInfo
    UInt16 ssMinimumSize;
    UInt16 ssDefaultStyle;
    UInt16 ssColumnWidth;
    UInt16 ssRowHeight;
    UInt16 ssColumnStyles;
    UInt16 ssRowStyles;
    UInt16 ssRowHeights;
    UInt16 ssWidths;
    UInt16 ssFurther1;
    UInt16 ssFurther2;
    UInt16 ssDrawDataSet;
    UInt16 ssNamedRanges;
    UInt16 ssLate1;
    UInt16 ssLate2;
    SInt16 ssExtra;              // AppleWorks 6 only; -1 when none
    UInt16 namedRangeSize;

    bool IsSix() const { return version == CWVersion::kAppleWorks6; }
    UInt16 FormatTableSlot(UInt16 i) const { return UInt16(30 + 4 * i); }
    // A sheet of a few thousand styles passes 64 KB.
    size_t StyleOffset(UInt16 i) const { return 12 + size_t(styleSheetExtra) + size_t(styleSize) * i; }
};

const CWLayout& CWLayoutFor(CWVersion version);

// Record offsets that both versions share.
namespace CWOffsets {
// CWMoreDocInfo
constexpr UInt16 kMoreDocInfoSize = 394;
constexpr UInt16 kFurtherBlock = 4;
constexpr UInt16 kStyleSheet = 30;
constexpr UInt16 kHiddenInfo = 34;
constexpr UInt16 kLinks = 38;
constexpr UInt16 kUserButtons = 42;
constexpr UInt16 kButtonBar = 46;
constexpr UInt16 kMacros = 50;
constexpr UInt16 kBlock54 = 54;
constexpr UInt16 kTagList = 58;
constexpr UInt16 kPalette = 62;
constexpr UInt16 kBlock70 = 70;
constexpr UInt16 kSummary[6] = {90, 106, 110, 94, 98, 102}; // in file order
constexpr UInt16 kTitle = 90;
constexpr UInt16 kAuthor = 94;
constexpr UInt16 kPassword = 114;
// The record's tail, stored as it is after the LOM data and followed by the DocInfo late
// block (the print record). AppleWorks stores 28 bytes of it; libmwaw, and LibreOffice through
// it, read 32, the whole tail, which is what the writer stores. The reader takes either.
constexpr UInt16 kTail = 362;
constexpr UInt16 kTailSize = 32;
constexpr UInt16 kAppleWorksTailSize = 28;

constexpr UInt16 kDocumentPrefsSize = 1046;
constexpr UInt16 kDocInfoInnerSlot = 76;
constexpr UInt16 kWindowColumns = 70;
constexpr UInt16 kWindowRows = 74;

// Every tab
constexpr UInt16 kTabHeader = 12;
constexpr UInt16 kDataSetKind = 12;

// SSInfo
constexpr UInt16 kSSRows = 16;
constexpr UInt16 kSSColumns = 18;
constexpr UInt16 kSSColumnTable = 20;
constexpr UInt16 kSSPair = 40;

// Draw layer
constexpr UInt16 kDrawHead = 84;
constexpr UInt16 kDrawFileObjectSize = 46;
constexpr UInt16 kDrawEntryTable = 34;
constexpr UInt16 kDrawEntrySize = 42;
constexpr UInt16 kObjectFlags = 2;
constexpr UInt16 kObjectTop = 4;
constexpr UInt16 kObjectLeft = 8;
constexpr UInt16 kObjectBottom = 12;
constexpr UInt16 kObjectRight = 16;
constexpr UInt16 kObjectData = 30;
constexpr UInt16 kObjectSecond = 34;
constexpr UInt16 kObjectDataKind = 38;
constexpr UInt16 kObjectOwnBlock = 46; // AppleWorks 6
constexpr UInt16 kPictureNotKept = 0x2000;

// Style sheet
constexpr UInt16 kStyleHash = 16;
constexpr UInt16 kFontMap = 22;
constexpr UInt16 kKeptTab26 = 26;
constexpr UInt16 kCharFormats = 30;
constexpr UInt16 kCellFormats = 34;
constexpr UInt16 kGraphicFormats = 38;
constexpr UInt16 kFormatHash = 16;
constexpr UInt16 kFontMapEntrySize = 68;
constexpr UInt16 kCellFormatSize = 20;
constexpr UInt16 kGraphicFormatSize = 28;
} // namespace CWOffsets
