// The worksheets of an XML spreadsheet, element by element as the parser
// meets them: each "Table" becomes a host sheet with its columns, rows,
// merged areas and cells, their styles, values and rich text.
#pragma once

#include "plugins/common/ExFormat.h"
#include "plugins/xmlss/ExStyle.h"
#include "plugins/xmlss/SVFStyleRuns.h"
#include "plugins/xmlss/SVXMLRecent.h"
#include "protocol/XPluginProtocol.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SVXMLElement;
class SVXMLStyleTable;
struct SVXMLNames;

class SVXMLTableReader {
public:
    // What a sheet holds; positions past these are left out. The import ends
    // with kErrSheetTruncated when a value or text was among them (formatting
    // of rows, columns, cells and merged areas there is dropped without a word).
    static constexpr UInt32 kMaxRow = 65534; // 0xFFFF stands for "the last row"
    static constexpr UInt32 kMaxColumn = kSVMaxColumns;
    static constexpr UInt32 kMaxTextUnits = 32767;

    SVXMLTableReader(const SVXMLNames& names, SVXMLStyleTable& styles);
    ~SVXMLTableReader();
    SVXMLTableReader(const SVXMLTableReader&) = delete;
    SVXMLTableReader& operator=(const SVXMLTableReader&) = delete;

    // The elements, in the order the parser meets them.
    void BeginWorksheet(const SVXMLElement& element);
    void EndWorksheet();
    void BeginTable(const SVXMLElement& element);
    void HandleColumn(const SVXMLElement& element);
    void BeginRow(const SVXMLElement& element);
    void EndRow();
    void BeginCell(const SVXMLElement& element);
    void EndCell();
    void BeginData(const SVXMLElement& element);
    void EndData();
    // A child element of "Data": a rich-text element ("B", "Font", ...) returns
    // true and must be ended with EndRichText; any other returns false and
    // its content is skipped.
    bool BeginRichText(const SVXMLElement& element);
    void EndRichText();
    void Characters(std::string_view text);

    // Numbers under date and time formats count days from 1 January 1904 (the workbook says Date1904),
    // not from the last day of 1899.
    void SetDate1904() { mDate1904 = true; }
    // Progress shown with each cell, 0 to 100.
    void SetPercent(SInt16 percent) { mPercent = percent; }
    // Items the file may still add before it counts as expanding without bound.
    void AllowMoreItems(UInt64 items) { mItemBudget += items; }
    // True when a value or text was left out because a sheet cannot hold it.
    bool Truncated() const { return mTruncated; }

private:
    struct RichLevel {
        UInt32 face;
        RGBColor color;
        SInt16 size;
        SInt16 font;
        SInt16 flags;
    };

    // Counts one delivered item against the budget; throws kErrSheetTruncated when it is spent.
    void Spend();
    void Call(void (*callback)(SVFCallbackData&));
    // Points the record's content at the style and a text of one run in its text style.
    void PointAtStyle(SVFCellContentData& content, const ExStyle& style);
    // A chosen format (a built-in name or a code): the code the value record
    // names and the engine that shows values in it.
    struct FormatChoice {
        std::u16string_view code;
        ExFormat* format = nullptr;
    };
    struct ChoiceHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>()(text); }
    };

    ExFormat& FormatFor(std::u16string_view code);
    const FormatChoice& ChoiceFor(std::u16string_view chosen);
    void ConvertData();
    // Fills the value record and returns the text shown for the value, a count of days from 1904
    // (counts1904) or from the last day of 1899.
    std::u16string_view ConvertNumber(double value, const FormatChoice& choice, bool counts1904);
    void PointAtCode(std::u16string_view code);
    void AppendText(std::string_view text);

    const SVXMLNames& mNames;
    SVXMLStyleTable& mStyles;

    // Host records, reused for every call.
    SVFCallbackData mData {};
    SVSheetName mSheetName {};
    SVFCellText mText {};
    SVFFormatRun mRun {};
    SVFCellAltData mValue {};
    SVFStyleRuns mRuns;

    // The table.
    double mDefaultColumnWidth = 48;
    double mDefaultRowHeight = 12.75;
    double mDigitWidth = 4.8;
    std::array<SInt16, kMaxColumn + 1> mColumnChars {};
    std::array<std::u16string, kMaxColumn + 1> mColumnFormats;
    // The styles a cell without its own takes: its row's, its column's, the table's.
    std::array<const ExStyle*, kMaxColumn + 1> mColumnStyles {};
    const ExStyle* mTableStyle = nullptr;
    const ExStyle* mRowStyle = nullptr;
    UInt32 mColumn = 0;     // last column position of "Column" elements
    UInt32 mRow = 0;        // last row position, spanned rows included
    UInt32 mCellRow = 0;    // the row of the cells being read
    bool mRowInSheet = false;
    std::u16string mRowFormat;
    UInt32 mCellColumn = 0; // last column position of "Cell" elements in the row

    // The cell.
    bool mCellInSheet = false;
    UInt32 mCellPosition = 0;
    const ExStyle* mCellStyle = nullptr;
    bool mCellHasOwnStyle = false; // named by its ss:StyleID
    UInt32 mMergeAcross = 0;
    UInt32 mMergeDown = 0;
    bool mHasData = false;
    SInt32 mDataType = 0;
    bool mInData = false;
    bool mFirstChildSeen = false; // a child element of "Data" has started
    std::string mValueText;       // UTF-8 text of a value other than a string
    std::u16string mCellText;     // the string, with its runs in mRuns
    bool mLastWasText = false;    // the last piece was text, so more text continues its run
    std::vector<RichLevel> mRichLevels;
    SVFTextStyle mBaseStyle {};
    std::u16string mDisplay;  // a shown text built from the value text
    ExFormatText mFormatted;  // a value shown in its format
    std::unordered_map<std::u16string, std::unique_ptr<ExFormat>> mFormats;
    std::unordered_map<std::u16string, FormatChoice, ChoiceHash, std::equal_to<>> mChoices;
    SVXMLRecent<char16_t, FormatChoice> mRecentChoices; // never cleared: choices stay in the map

    SInt16 mPercent = -1;
    UInt64 mItemBudget = 0;
    bool mDate1904 = false;
    bool mTruncated = false;
};
