// The XML spreadsheet an export builds from the host's records. Worksheets
// are written as they are walked, into a spool stream; the styles they use
// are collected on the side, since they come first in the file. The whole
// file is put together by WriteDocument.
#pragma once

#include "plugins/xmlss/SVXMLWriter.h"
#include "plugins/xmlss/XMLSSExportNote.h"
#include "plugins/xmlss/XML_SS_Style.h"
#include "protocol/XPluginProtocol.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class XML_SSExportDocument {
public:
    explicit XML_SSExportDocument(LStream& spool);
    virtual ~XML_SSExportDocument() = default;
    XML_SSExportDocument(const XML_SSExportDocument&) = delete;
    XML_SSExportDocument& operator=(const XML_SSExportDocument&) = delete;

    // Sheets, in the order the exporter walks them.
    void StartWorksheet(const UniChar* name, unsigned long length, const SVFSheetData& sheet);
    void StartTable(double defaultColumnWidth, double defaultRowHeight);
    void AddColumn(const SVFColumnData& column);
    void AddRow(const SVFRowData& row);
    void AddMergedCellArea(const SVCellArea& area);
    void AddCell(const SVFCellData& cell);
    void EndTable();
    void EndWorksheet();
    // Everything walked is in the spool.
    void EndWorksheets();

    // The file: declaration, workbook, its date system, styles, names and the spooled worksheets.
    void WriteDocument(LStream& out, LStream& spool);

    // What the walk could not write as the workbook has it; the exporter names the sheets.
    XMLSSExportNote& Note() { return mNote; }

    // Styles (XML_SSExportStyles.cpp)
    void CreateDefaultStyle(const SVFSheetData& sheet);
    // The cell style of "Default" (all zero before the first worksheet).
    const SVFCellStyle& GetDefaultCellStyle() const { return mDefaultStyle.cellStyle; }
    void ExcelStyleToXML_SS_Style(const SVFCellStyle* cellStyle, const SVFTextStyle* textStyle,
                                  const SVFCellAltData* number, XML_SS_Style& key) const;
    // The style's identifier; the first time a key is seen its "Style" element is written.
    const std::string& AddStyle(const XML_SS_Style& key);
    // The number format a key takes from a value: empty unless it is UTF-16.
    static std::u16string_view NumberFormatOf(const SVFCellAltData* number);
    static bool IsAlignmentDifferent(const SVFCellStyle& a, const SVFCellStyle& b);
    static bool AreBordersDifferent(const SVFCellStyle& a, const SVFCellStyle& b);
    static bool IsInteriorDifferent(const SVFCellStyle& a, const SVFCellStyle& b);
    static bool IsFontDifferent(const SVFTextStyle& a, const SVFTextStyle& b);

private:
    struct PendingRow {
        UInt32 row;
        double height;
    };
    // What a column's last cell had: its style, text style and number format, and the key
    // and style identifier they gave. Cells down a column mostly look alike, and comparing
    // what they have is cheaper than building the key and searching the style set.
    struct RecentStyle {
        bool hasCellStyle = false;
        bool hasTextStyle = false;
        SVFCellStyle cellStyle {};
        SVFTextStyle textStyle {};
        XML_SS_Style key; // its numberFormat is the cell's
        const std::string* id = nullptr;
    };
    static constexpr size_t kRecentStyles = 64;

    // The key of a cell's formatting; outID is its style's identifier.
    const XML_SS_Style& CellStyle(UInt16 column, const SVFCellStyle* cellStyle, const SVFTextStyle* textStyle,
                                  const SVFCellAltData* number, const std::string*& outID);

    void WriteRow(UInt32 row, double height, bool empty);
    void CloseRow();
    void WriteRowsBefore(UInt32 row);
    void AddCellData(const SVFCellContentData& content, const XML_SS_Style& key);
    void AddRichText(std::u16string_view text, const XML_SS_Style& key, const SVFFormatRun* runs, UInt32 count);
    void WriteValue(const SVFCellAltData& value, std::u16string_view text, bool rich);
    // The text of a number under a date or time format; true when it is a DateTime.
    bool DatedValue(const SVFCellAltData& value, double number, std::u16string_view shown, std::string& written);

    void CreateXMLStyle(const XML_SS_Style& key, const std::string& id);
    void CreateXMLStyleAlignment(const SVFCellStyle& style);
    void CreateXMLStyleBorders(const SVFCellStyle& style);
    void CreateXMLStyleOneBorder(const RGBColor& color, UInt8 line, const char* position);
    void CreateXMLStyleFont(const SVFTextStyle& style);
    void CreateXMLStyleInterior(const SVFCellStyle& style);
    void CreateXMLStyleNumberFormat(const std::u16string& format);

    SVXMLWriter mSheets;
    SVXMLWriter mStyles;

    // The table being written.
    double mDefaultRowHeight = 12.75;
    double mDefaultColumnWidth = 48.0;
    UInt32 mLastColumn = 0;
    UInt32 mLastRow = 0;      // the last Row element written
    bool mRowOpen = false;    // its start tag is written and cells may follow
    UInt32 mLastCellColumn = 0;
    std::vector<PendingRow> mRows; // row records not yet written, in row order
    size_t mNextRow = 0;
    std::map<std::pair<UInt16, UInt16>, SVCellArea> mMergedAreas; // by top-left cell

    // Styles of the whole workbook.
    std::unordered_map<XML_SS_Style, std::string, XML_SS_StyleHash> mStyleSet;
    XML_SS_Style mDefaultStyle;
    std::unique_ptr<RecentStyle[]> mRecentStyles {new RecentStyle[kRecentStyles]}; // by column
    SInt32 mNextStyleNumber = 1;
    bool mDefaultStyleBuilt = false;
    bool mHasStyles = false;

    // The file's date system: the workbook's, which its first date or time tells (kSVFormatCounts1904).
    bool mDateSystemKnown = false;
    bool mDate1904 = false;
    bool mFalseLeapDay = false; // the cell being written showed 29 February 1900
    XMLSSExportNote mNote;

    std::string mNumber; // scratch for number texts
    std::string mValue;  // scratch for the value a Data element holds
};
