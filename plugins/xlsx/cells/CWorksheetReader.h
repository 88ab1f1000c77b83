// The cell stream of one worksheet: reads the worksheet part in a stream and
// hands the host the columns and rows that differ from the sheet's defaults
// and every cell the part stores, in the order it stores them, each with its
// display text, format runs, cell style and value. Positions the part does
// not store are not sent; rows past 65,534 and columns past 256 are left out.
// The import reports the cut when a value was left out; cells there that are
// only formatted are dropped without a word, and once a value is found past
// the last row the rest goes unread.
#pragma once

#include "plugins/xlsx/cells/CEmbeddedObjects.h"
#include "plugins/xlsx/cells/CRichString.h"
#include "plugins/xlsx/cells/CSheetExtents.h"
#include "plugins/xlsx/styles/CStyleSheet.h"
#include "protocol/SVCallbackData.h"

#include <string>
#include <vector>

class CFontMatcher;
class CSheet;
class CStringsArray;
class CTheme;

class CWorksheetReader {
public:
    // What a sheet holds (0xFFFF stands for "the last row").
    static constexpr UInt32 kMaxRow = 65534;
    static constexpr UInt32 kMaxColumn = 256;
    // Rows and columns that the part does not describe.
    static constexpr UInt32 kDefaultRowHeight = 13;
    static constexpr double kDefaultColumnChars = 10.0;

    CWorksheetReader(CSheet& sheet, CStyleSheet& styles, const CStringsArray& strings, CFontMatcher& matcher,
        const CTheme* theme, bool date1904);

    // Sends the sheet's columns, rows and cells and collects its merged areas,
    // drawing and embedded objects. True when a value or text the sheet cannot hold was left out.
    // Throws the part's code (kErrPartMissing, kErrPartUnreadable,
    // kErrXmlMessage) and the host's errors.
    bool Read();
    // The relationship id of the sheet's drawing; empty when it has none.
    const std::string& DrawingId() const { return mDrawingId; }
    // The relationship id of the sheet's legacy (VML) drawing; empty when it has none.
    const std::string& LegacyDrawingId() const { return mLegacyDrawingId; }
    // The files the sheet embeds, in the order it lists them.
    const std::vector<EmbeddedObject>& EmbeddedObjects() const { return mEmbeddedObjects.Objects(); }
    // The relationship ids of the sheet's table parts ("tableParts").
    const std::vector<std::string>& TableIds() const { return mTableIds; }
    // The sizes of the sheet's columns and rows as the part gives them.
    const CSheetExtents& Extents() const { return mExtents; }

    // The pixel width and the width in characters of a column w characters
    // wide whose font's digits are digitWidth pixels wide on average.
    static void ColumnWidth(double characters, double digitWidth, UInt32& pixels, SInt16& chars);
    // The pixel width of a column of that many characters of the workbook's default font.
    static double DefaultColumnPixels(CStyleSheet& styles, double characters = kDefaultColumnChars);
    // An ISO 8601 date, time or date and time as a serial day number in the
    // 1900 or 1904 date system; false when the text is none.
    static bool IsoDateToSerial(std::string_view text, bool date1904, double& serial);

private:
    enum class CellType : UInt8 { kNumber, kBoolean, kError, kShared, kFormulaString, kInline, kDate, kUnknown };

    void ReadFormatDefaults(XmlScanner& scanner);
    void ReadColumns(XmlScanner& scanner);
    void ReadSheetData(XmlScanner& scanner);
    void ReadRow(XmlScanner& scanner);
    void ReadCell(XmlScanner& scanner);
    // Pass over a row or cell left out (after its start event); true when
    // it holds a value: a "v" with text or an inline string.
    static bool SkipRowFindingValue(XmlScanner& scanner);
    static bool SkipCellFindingValue(XmlScanner& scanner);
    void ReadMergeCells(XmlScanner& scanner);
    void ReadTableParts(XmlScanner& scanner);
    // Reads the text of a "v" element into mValue, cut at what a cell can show.
    void ReadValue(XmlScanner& scanner);
    // Keeps the text of a "v" in mValue, cut at what a cell can show.
    void SetValue(std::string_view text);
    void DeliverCell(UInt32 column, SInt64 styleIndex, CellType type, bool hasValue);
    // The number's display text under the format (text and length, or mText
    // when the format gives none), and its value record.
    void SetNumber(double value, const CStyleSheet::Format& format, const UniChar*& text, size_t& length);
    void AddRuns(const RichRun* runs, UInt32 count, const std::vector<FontProperties>& properties,
        const CStyleSheet::Format& format);
    // A text cell's text (text and length) shown through its format's text section: the shown
    // text and its colour, with the cell's own text as its value where the section changes it.
    void ShowThroughTextSection(const CStyleSheet::Format& format, const UniChar*& text, size_t& length);
    void SetUtf8Text(std::string_view text);
    SInt64 ChooseStyle(UInt32 column, const std::optional<SInt64>& cellStyle) const;
    static CellType TypeOf(std::string_view text);

    CSheet& mSheet;
    CStyleSheet& mStyles;
    const CStringsArray& mStrings;
    CFontMatcher& mMatcher;
    const CTheme* mTheme;
    bool mDate1904;
    bool mCut = false;
    std::string mDrawingId;
    std::string mLegacyDrawingId;
    CEmbeddedObjects mEmbeddedObjects;
    std::vector<std::string> mTableIds;
    CSheetExtents mExtents;
    // The sheet fixes the height of rows that give none ("sheetFormatPr" customHeight), so they
    // are not made as tall as their contents need.
    bool mDefaultHeightFixed = false;

    // Cell formats of columns 1 to 256 from their "col" elements; -1 when none.
    std::vector<SInt64> mColumnStyles;
    UInt32 mRow = 0;        // the row being read
    UInt32 mLastColumn = 0; // the last column read in it
    SInt64 mRowStyle = -1;  // the row's format for cells without their own; -1 when none

    // Scratch space reused for every cell.
    std::string mValue;
    std::string_view mValueText; // the cell's "v": mValue, or its text in the scanner's window
    bool mValueCut = false;
    std::string mScratch;
    CRichString mRich;
    std::vector<FontProperties> mInlineProperties;
    std::vector<UniChar> mText;
    ExFormatText mFormatted; // a number's display text
    std::vector<UniChar> mShownText; // a text's display text where its format's text section changes it
    RGBColor mSectionColor {}; // the colour its section names, when mHasSectionColor
    bool mHasSectionColor = false;
    std::vector<SVFFormatRun> mRuns;
    SVFCellAltData mAlt {};
    bool mHasAlt = false;
};
