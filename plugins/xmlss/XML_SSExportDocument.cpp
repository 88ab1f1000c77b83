#include "plugins/xmlss/XML_SSExportDocument.h"

#include "framework/core/LStream.h"
#include "plugins/common/ExDurationCount.h"
#include "plugins/common/ExFormat.h"
#include "plugins/xmlss/DOMStringUtils.h"
#include "plugins/xmlss/SVXMLStyleWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n";
constexpr std::string_view kWorkbookStart = "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
                                            " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                                            " xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
                                            " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\""
                                            " xmlns:html=\"http://www.w3.org/TR/REC-html40\">";
constexpr std::string_view kWorkbookEnd = "</Workbook>\n\n";
// As Excel writes a workbook that counts days from 1904.
constexpr std::string_view kDate1904 = "<ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\"><Date1904/>"
                                       "</ExcelWorkbook>";
constexpr SInt32 kSpoolChunk = 256 * 1024;

// The data type of a value kind when its format is no date or time.
constexpr SInt32 sSV_To_XMLDataType[] = {
    kDataString, kDataNumber, kDataNumber, kDataNumber, kDataBoolean, kDataError, kDataString, kDataNumber,
};
// The error code of the host's error numbers. Number 14, which stands for nothing on the host, is the importer's "#CIRC!".
constexpr SInt32 sSV_To_XMLErrorCodes[] = {3, 1, 2, 3, 4, 5, 3, 3, 3, 3, 10, 3, 3, 13, 14, 0};

std::u16string_view TextOf(const SVFCellText& text)
{
    if (!text.text)
        return {};
    return std::u16string_view(static_cast<const char16_t*>(text.text), text.textLength / sizeof(char16_t));
}

std::string_view TypeName(SInt32 type)
{
    for (size_t i = 0; i < sDataTypes.count; ++i)
        if (sDataTypes.pairs[i].value == type)
            return sDataTypes.pairs[i].name;
    return "String";
}

constexpr double kMillisecondsPerDay = 86400000;

// A count of days to the millisecond, all a DateTime holds.
double ToMillisecond(double days)
{
    return std::round(days * kMillisecondsPerDay) / kMillisecondsPerDay;
}

// Whether a cell holds anything a reader shows: a text or a value.
bool HoldsValue(const SVFCellContentData& content)
{
    const SVFCellText* text = content.text;
    if (!text)
        return false;
    if (text->text && text->textLength > 0)
        return true;
    const SVFCellAltData* value = text->altData;
    return value && ((value->kind != kSVValueText && value->kind != kSVValueBlank) || value->valueTextLength > 0);
}

// The date and time text of a serial day number of the 1904 system, to the
// millisecond (all the format's text holds); false for a number no date of
// the calendar has.

bool DateTimeText(double serial, std::string& text)
{
    const double milliseconds = std::round(serial * kMillisecondsPerDay);
    if (!std::isfinite(milliseconds) || milliseconds < double(kMinLongDateTime) * 1000
        || milliseconds > double(kMaxLongDateTime) * 1000)
        return false;
    const SInt64 total = SInt64(milliseconds);
    // Whole seconds toward the past, so that a time before 1904 keeps a positive millisecond part.
    LongDateTime seconds = total / 1000 - (total % 1000 < 0 ? 1 : 0);
    const UInt16 rest = UInt16(total - seconds * 1000);
    LongDateRec date {};
    LongSecondsToDate(&seconds, &date);
    DOMStringUtils::GetDOMStringFromDateTime(date, rest, text);
    return true;
}

} // namespace

XML_SSExportDocument::XML_SSExportDocument(LStream& spool) : mSheets(&spool)
{
}

// Worksheets and tables

void XML_SSExportDocument::StartWorksheet(const UniChar* name, unsigned long length, const SVFSheetData& sheet)
{
    mSheets.StartTag("Worksheet");
    const UInt64 replaced = mSheets.Replaced();
    mSheets.AttributeText("ss:Name", std::u16string_view(reinterpret_cast<const char16_t*>(name), length));
    if (mSheets.Replaced() != replaced)
        mNote.LostNameCharacters();
    mSheets.CloseStartTag();
    CreateDefaultStyle(sheet);
}

void XML_SSExportDocument::EndWorksheet()
{
    mSheets.EndTag("Worksheet");
}

void XML_SSExportDocument::StartTable(double defaultColumnWidth, double defaultRowHeight)
{
    mDefaultColumnWidth = defaultColumnWidth;
    mDefaultRowHeight = defaultRowHeight;
    mLastColumn = 0;
    mLastRow = 0;
    mLastCellColumn = 0;
    mRowOpen = false;
    mRows.clear();
    mNextRow = 0;
    mMergedAreas.clear();

    mSheets.StartTag("Table");
    if (defaultRowHeight != 12.75) {
        DOMStringUtils::GetDOMStringFromDouble(defaultRowHeight, 2, mNumber);
        mSheets.Attribute("ss:DefaultRowHeight", mNumber);
    }
    if (defaultColumnWidth != 48.0) {
        DOMStringUtils::GetDOMStringFromDouble(defaultColumnWidth, 2, mNumber);
        mSheets.Attribute("ss:DefaultColumnWidth", mNumber);
    }
    mSheets.CloseStartTag();
}

void XML_SSExportDocument::EndTable()
{
    CloseRow();
    WriteRowsBefore(UInt32(-1));
    mSheets.EndTag("Table");
}

void XML_SSExportDocument::AddColumn(const SVFColumnData& column)
{
    mSheets.StartTag("Column");
    if (column.column != mLastColumn + 1) {
        DOMStringUtils::GetDOMStringFromInteger(column.column, mNumber);
        mSheets.Attribute("ss:Index", mNumber);
    }
    mLastColumn = column.column;
    if (double(SInt32(column.width)) != mDefaultColumnWidth) {
        DOMStringUtils::GetDOMStringFromDouble(double(SInt32(column.width)), 2, mNumber);
        mSheets.Attribute("ss:Width", mNumber);
    }
    mSheets.CloseEmptyTag();
}

void XML_SSExportDocument::AddRow(const SVFRowData& row)
{
    // Written in row order among the cells' rows; a later record of a row replaces an earlier one.
    const PendingRow pending = {row.row, double(SInt32(row.height))};
    if (!mRows.empty() && mRows.back().row >= pending.row) {
        auto place = std::lower_bound(mRows.begin(), mRows.end(), pending.row,
            [](const PendingRow& a, UInt32 r) { return a.row < r; });
        if (place != mRows.end() && place->row == pending.row)
            *place = pending;
        else
            mRows.insert(place, pending);
        return;
    }
    mRows.push_back(pending);
}

void XML_SSExportDocument::WriteRow(UInt32 row, double height, bool empty)
{
    mSheets.StartTag("Row");
    if (row != mLastRow + 1) {
        DOMStringUtils::GetDOMStringFromInteger(SInt32(row), mNumber);
        mSheets.Attribute("ss:Index", mNumber);
    }
    mLastRow = row;
    if (height != mDefaultRowHeight) {
        DOMStringUtils::GetDOMStringFromDouble(height, 2, mNumber);
        mSheets.Attribute("ss:Height", mNumber);
    }
    if (empty) {
        mSheets.CloseEmptyTag();
    } else {
        mSheets.CloseStartTag();
        mRowOpen = true;
        mLastCellColumn = 0;
    }
}

void XML_SSExportDocument::CloseRow()
{
    if (mRowOpen)
        mSheets.EndTag("Row");
    mRowOpen = false;
}

void XML_SSExportDocument::WriteRowsBefore(UInt32 row)
{
    for (; mNextRow < mRows.size() && mRows[mNextRow].row < row; ++mNextRow)
        WriteRow(mRows[mNextRow].row, mRows[mNextRow].height, true);
}

void XML_SSExportDocument::AddMergedCellArea(const SVCellArea& area)
{
    mMergedAreas[{area.topLeft.row, area.topLeft.column}] = area;
}

void XML_SSExportDocument::EndWorksheets()
{
    mSheets.Flush();
}

// Cells

void XML_SSExportDocument::AddCell(const SVFCellData& cell)
{
    // A cell a merged area covers, but not its anchor, is not written: the format has no place for it.
    if ((cell.flags & kSVMergeMask) && !(cell.flags & kSVMergeAnchor)) {
        if (HoldsValue(cell.content))
            mNote.CoveredValue(cell.location);
        return;
    }
    const UInt32 row = cell.location.row;
    if (!mRowOpen || row != mLastRow) {
        // Rows go out in order: records of earlier rows first, then this row's
        // record or a row of the default height.
        CloseRow();
        WriteRowsBefore(row);
        double height = mDefaultRowHeight;
        if (mNextRow < mRows.size() && mRows[mNextRow].row == row)
            height = mRows[mNextRow++].height;
        WriteRow(row, height, false);
    }

    mSheets.StartTag("Cell");
    if (cell.location.column != mLastCellColumn + 1) {
        DOMStringUtils::GetDOMStringFromInteger(cell.location.column, mNumber);
        mSheets.Attribute("ss:Index", mNumber);
    }
    mLastCellColumn = cell.location.column;

    // A run array with several runs: their formatting goes into the text, the
    // style keeps the first run's font without the element bits and in black.
    const SVFCellText* text = cell.content.text;
    const SVFTextStyle* textStyle = nullptr;
    SVFTextStyle plain;
    if (text && text->runs && text->runCount > 0) {
        textStyle = &text->runs[0].style;
        if (text->runCount > 1) {
            plain = *textStyle;
            plain.face &= ~kAllStylesMask;
            plain.color = RGBColor {0, 0, 0};
            textStyle = &plain;
        }
    }
    const std::string* id = nullptr;
    const XML_SS_Style& key = CellStyle(cell.location.column, cell.content.style, textStyle,
        text ? text->altData : nullptr, id);

    const std::string* styleID = id->empty() ? nullptr : id;
    UInt32 down = 0;
    UInt32 across = 0;
    if (cell.flags & kSVMergeAnchor) {
        auto found = mMergedAreas.find({cell.location.row, cell.location.column});
        if (found == mMergedAreas.end()) {
            for (auto it = mMergedAreas.begin(); it != mMergedAreas.end() && found == mMergedAreas.end(); ++it) {
                const SVCellArea& area = it->second;
                if (area.topLeft.row <= cell.location.row && cell.location.row <= area.bottomRight.row
                    && area.topLeft.column <= cell.location.column && cell.location.column <= area.bottomRight.column)
                    found = it;
            }
        }
        if (found != mMergedAreas.end()) {
            const SVCellArea& area = found->second;
            down = UInt32(std::max(0, SInt32(area.bottomRight.row) - SInt32(cell.location.row)));
            across = UInt32(std::max(0, SInt32(area.bottomRight.column) - SInt32(cell.location.column)));
        }
    }
    if (styleID)
        mSheets.Attribute("ss:StyleID", *styleID);
    if (down > 0) {
        DOMStringUtils::GetDOMStringFromInteger(SInt32(down), mNumber);
        mSheets.Attribute("ss:MergeDown", mNumber);
    }
    if (across > 0) {
        DOMStringUtils::GetDOMStringFromInteger(SInt32(across), mNumber);
        mSheets.Attribute("ss:MergeAcross", mNumber);
    }
    mSheets.CloseStartTag();
    const UInt64 replaced = mSheets.Replaced();
    mFalseLeapDay = false;
    AddCellData(cell.content, key);
    if (mSheets.Replaced() != replaced)
        mNote.LostCharacters(cell.location);
    if (mFalseLeapDay)
        mNote.FalseLeapDay(cell.location);
    if (text)
        mNote.CheckFontNames(cell.location, *text);
    mSheets.EndTag("Cell");
}

const XML_SS_Style& XML_SSExportDocument::CellStyle(UInt16 column, const SVFCellStyle* cellStyle,
                                                    const SVFTextStyle* textStyle, const SVFCellAltData* number,
                                                    const std::string*& outID)
{
    RecentStyle& recent = mRecentStyles[column % kRecentStyles];
    const bool same = recent.id && recent.hasCellStyle == (cellStyle != nullptr)
        && recent.hasTextStyle == (textStyle != nullptr)
        && (!cellStyle || std::memcmp(cellStyle, &recent.cellStyle, sizeof(SVFCellStyle)) == 0)
        && (!textStyle || std::memcmp(textStyle, &recent.textStyle, sizeof(SVFTextStyle)) == 0)
        && NumberFormatOf(number) == recent.key.numberFormat;
    if (!same) {
        ExcelStyleToXML_SS_Style(cellStyle, textStyle, number, recent.key);
        // Entries of the style set stay where they are while it grows.
        recent.id = &AddStyle(recent.key);
        recent.hasCellStyle = cellStyle != nullptr;
        recent.hasTextStyle = textStyle != nullptr;
        recent.cellStyle = cellStyle ? *cellStyle : SVFCellStyle {};
        recent.textStyle = textStyle ? *textStyle : SVFTextStyle {};
    }
    outID = recent.id;
    return recent.key;
}

void XML_SSExportDocument::AddCellData(const SVFCellContentData& content, const XML_SS_Style& key)
{
    const SVFCellText* text = content.text;
    const std::u16string_view characters = text ? TextOf(*text) : std::u16string_view();
    if (!text || !text->altData) {
        mSheets.StartTag("Data");
        mSheets.Attribute("ss:Type", "String");
        mSheets.CloseStartTag();
        mSheets.Text(characters);
        mSheets.EndTag("Data");
        return;
    }
    const SVFCellAltData& value = *text->altData;
    // A text its format shows through a text section is written as its own: the format, which the
    // style keeps, adds the section's literals again where the file is read.
    const bool ownText = value.kind == kSVValueText && value.valueText;
    const std::u16string_view written = ownText
        ? std::u16string_view(static_cast<const char16_t*>(value.valueText), value.valueTextLength / sizeof(char16_t))
        : characters;
    const bool plainText = value.kind == kSVValueText && !SVFormatIsDate(value.formatFlags);
    const bool rich = plainText && !ownText && text->runs && text->runCount > 1;
    WriteValue(value, written, rich);
    if (plainText)
        AddRichText(written, key, text->runs, rich ? text->runCount : 1);
    else if (value.kind == kSVValueText)
        mSheets.Text(written);
    mSheets.EndTag(rich ? "ss:Data" : "Data");
}

// Writes the Data start tag and, except for texts, the value. Rich text is "ss:Data" with the HTML
// namespace as its default, as Excel writes it: its formatting elements are HTML's, which other readers
// know as such.
void XML_SSExportDocument::WriteValue(const SVFCellAltData& value, std::u16string_view text, bool rich)
{
    const bool dated = SVFormatIsDate(value.formatFlags);
    const UInt8 kind = value.kind < std::size(sSV_To_XMLDataType) ? value.kind : kSVValueBlank;
    SInt32 type = sSV_To_XMLDataType[kind];
    double number = 0;
    bool numeric = false;
    switch (kind) {
    case kSVValueNumber:
        number = value.value.number;
        numeric = true;
        break;
    case kSVValueInteger:
        number = value.value.integer;
        numeric = true;
        break;
    case kSVValueShortInteger:
        number = value.value.shortInteger;
        numeric = true;
        break;
    default:
        break;
    }

    std::string& written = mValue;
    written.clear();
    if (numeric && !std::isfinite(number)) {
        // No number of the format stands for it.
        type = kDataError;
        written = "#NUM!";
    } else if (numeric && dated) {
        if (DatedValue(value, number, text, written))
            type = kDataDateTime;
    } else if (numeric) {
        DOMStringUtils::GetDOMStringFromNumber(number, written);
    } else if (kind == kSVValueBoolean) {
        written = value.value.boolean ? "1" : "0";
    } else if (kind == kSVValueError) {
        const UInt8 index = value.value.error;
        const SInt32 code = index < std::size(sSV_To_XMLErrorCodes) ? sSV_To_XMLErrorCodes[index] : 0;
        // An error number without a name is written as the general one.
        if (!DOMStringUtils::GetDOMStringFromEnumValue(sErrorCodes, code, written))
            written = "#VALUE!";
    } else if (kind == kSVValueText && dated) {
        type = kDataDateTime;
    }

    mSheets.StartTag(rich ? "ss:Data" : "Data");
    mSheets.Attribute("ss:Type", TypeName(type));
    if (rich)
        mSheets.Attribute("xmlns", "http://www.w3.org/TR/REC-html40");
    mSheets.CloseStartTag();
    if (kind == kSVValueText)
        return;
    if (!written.empty())
        mSheets.Raw(written);
    else
        mSheets.Text(text); // blank cells and kinds the host does not make
}

// Every reader of the format counts days from the file's day 0: 31 December 1899, or 1 January 1904 in a
// file that says so (Date1904, written for a workbook of that system, whose negative times show with a
// minus sign there alone). A calendar date keeps its day (a DateTime), also where its format shows only the
// time; a time of day keeps its count from day 0 (6:00 is 0.25 in a workbook of either system), a DateTime
// of that day as Excel writes it; a duration (an elapsed count, fractions of a second) goes out as the
// count it shows, a number, in full: a DateTime holds milliseconds, and one of Excel's first 60 days counts
// a day more in LibreOffice (1899-12-31T06:00 shows 30:00:00 under [h]:mm:ss). Before day 0 and from the
// year 10000 on a date format shows no date, and a DateTime's year has four digits: such a value is a
// number too.
bool XML_SSExportDocument::DatedValue(const SVFCellAltData& value, double number, std::u16string_view shown,
                                      std::string& written)
{
    const UInt32 flags = value.formatFlags;
    const bool counts1904 = (flags & kSVFormatCounts1904) != 0;
    if (!mDateSystemKnown) {
        mDateSystemKnown = true;
        mDate1904 = counts1904;
    }
    const bool timeOnly = SVFormatIsTimeOnly(flags);
    const std::u16string_view code = (value.formatText && value.formatEncoding == kSVFirstUnicodeEncoding)
        ? std::u16string_view(static_cast<const char16_t*>(value.formatText), value.formatLength / sizeof(char16_t))
        : std::u16string_view();
    if (timeOnly && (flags & kSVFormatElapsedOrSubsecond)) {
        // The readers hand a 1904 workbook's value over unmoved; a 1900 workbook's moved to 1904.
        DOMStringUtils::GetDOMStringFromNumber(counts1904 ? number : ExDurationCount1900(number, code, shown),
            written);
        return false;
    }
    // The host's count of a calendar date is its day from 1904 whatever the workbook's system.
    double hostCount = number;
    double fileCount = mDate1904 ? number : ExFormat::Serial1904To1900(number);
    const double ownCount = counts1904 ? number : ExFormat::Serial1904To1900(number);
    if (!counts1904 && ownCount >= 59 && ownCount < 60) {
        // Day 59 and Excel's false 29 February 1900 (day 60) have one count in the host; the text the
        // cell showed tells which it held. Its day is that of its millisecond, as it showed
        // (59.999999999 showed 29 February 00:00:00.000, 60.999999999 1 March). No reader's calendar
        // holds day 60: it goes out as the 28th at its time, and the note says so where that shows
        // otherwise.
        const double held = ToMillisecond(ExDurationCount1900(number, code, shown));
        const bool falseLeapDay = held >= 60 && held < 61;
        const double day = falseLeapDay ? held - 1 : held;
        if (falseLeapDay && !ExShowsAs1900(day, code, shown))
            mFalseLeapDay = true;
        hostCount = ExFormat::Serial1900To1904(day);
        fileCount = mDate1904 ? hostCount : day;
    }
    if (timeOnly && ownCount >= 0 && ownCount < 1) {
        fileCount = ownCount;
        hostCount = mDate1904 ? ownCount : ExFormat::Serial1900To1904(ownCount);
    } else if (fileCount < 0 && mDate1904 && (shown.empty() || shown.front() != u'-')) {
        // A day before 1904 that its workbook shows as a date, not as its count after a minus sign (a
        // calendar that runs on before 1904: AppleWorks), keeps its day from 1900 on.
        if (const double serial = ExFormat::Serial1904To1900(hostCount); serial >= 0 && DateTimeText(hostCount, written))
            return true;
    }
    // Rounded to the millisecond, as a DateTime is, which also drops the noise of a move.
    const double milliseconds = ToMillisecond(fileCount);
    const double pastLastDay = mDate1904 ? ExFormat::Serial1900To1904(ExFormat::kFirstSerialPast9999)
                                         : ExFormat::kFirstSerialPast9999;
    if (fileCount >= 0 && milliseconds < pastLastDay && DateTimeText(hostCount, written))
        return true;
    // A number, in full: the workbook's own count where the file counts as the workbook does (a 1900
    // workbook's worked back as its durations are: -1E-06, not its millisecond), else rounded to the
    // millisecond, which drops the noise of the move. One below none stays so: rounded to 0 it would
    // show a date, not '#'s.
    double count = milliseconds;
    if (mDate1904 == counts1904)
        count = counts1904 ? number : ExDurationCount1900(number, code, shown);
    if (!std::isfinite(count) || (fileCount < 0 && !(count < 0)))
        count = fileCount;
    DOMStringUtils::GetDOMStringFromNumber(count, written);
    return false;
}

void XML_SSExportDocument::AddRichText(std::u16string_view text, const XML_SS_Style& key, const SVFFormatRun* runs,
                                       UInt32 count)
{
    if (count <= 1 || !runs) {
        mSheets.Text(text);
        return;
    }
    const size_t length = text.size();
    // Text before the first run goes out as it is.
    size_t end = std::min<size_t>(runs[0].start, length);
    mSheets.Text(text.substr(0, end));
    std::unique_ptr<SVXMLStyleWriter> chain;
    for (UInt32 i = 0; i < count; ++i) {
        // A run starts where the one before ended at the earliest and stops at the text's end.
        const size_t start = std::max<size_t>(std::min<size_t>(runs[i].start, length), end);
        end = i + 1 < count ? std::clamp<size_t>(runs[i + 1].start, start, length) : length;
        const SVFTextStyle& style = runs[i].style;
        UInt32 face = style.face;
        const bool sameColor = SVXMLStyleWriter::ExtractStyleDifference(key.textStyle.face, key.textStyle.color, face,
            style.color);
        if (!chain || !chain->CanContinue(face, style.color, style.font)) {
            chain.reset();
            chain = std::make_unique<SVXMLStyleWriter>(mSheets, face, style.color, style.font, !sameColor,
                style.font != key.textStyle.font);
        }
        chain->WriteStyle(text.substr(start, end - start));
    }
}

// The file

void XML_SSExportDocument::WriteDocument(LStream& out, LStream& spool)
{
    SVXMLWriter file(&out);
    file.Raw(kDeclaration);
    file.Raw(kWorkbookStart);
    if (mDate1904)
        file.Raw(kDate1904);
    const std::string styles = mStyles.Take();
    if (styles.empty()) {
        file.Raw("<Styles/>");
    } else {
        file.Raw("<Styles>");
        file.Raw(styles);
        file.Raw("</Styles>");
    }
    file.Raw("<Names/>");
    file.Flush();

    spool.SetMarker(0, streamFrom_Start);
    std::unique_ptr<char[]> buffer(new char[kSpoolChunk]);
    for (SInt64 left = spool.GetLength(); left > 0;) {
        const SInt32 count = SInt32(std::min<SInt64>(left, kSpoolChunk));
        spool.ReadBlock(buffer.get(), count);
        out.WriteBlock(buffer.get(), count);
        left -= count;
    }
    file.Raw(kWorkbookEnd);
    file.Flush();
}
