// Shared by the XML spreadsheet tests: UTF-8 and UTF-16 texts, a stream over
// bytes in memory, and a host that records everything an import sends.
#pragma once

#include "framework/core/LStream.h"
#include "plugins/common/SVPluginGuard.h"
#include "protocol/XFont.h"
#include "protocol/XPluginProtocol.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace xmlsstest {

// The count is in UTF-16 units, not bytes; the overload below takes bytes.
inline std::string ToUTF8(const char16_t* units, size_t count)
{
    return grix::text::ToUTF8(reinterpret_cast<const UniChar*>(units), count);
}

// Any pointer that is not to char16_t selects this overload, so the count passed with it must be
// in bytes. The copy into a vector lets the source lie at an odd address, and a trailing odd byte
// is dropped: 5 bytes give 2 units.
inline std::string ToUTF8(const void* bytes, size_t byteCount)
{
    std::vector<char16_t> units(byteCount / 2);
    // An empty vector may have a null data pointer, which memcpy must not get even for zero bytes.
    if (!units.empty())
        std::memcpy(units.data(), bytes, units.size() * 2);
    return ToUTF8(units.data(), units.size());
}

inline std::string HandleUTF8(Handle handle)
{
    return handle ? ToUTF8(*handle, size_t(GetHandleSize(handle))) : std::string("<none>");
}

// A read-only stream over a copy of the bytes.
class MemoryStream : public LStream {
public:
    // The size is taken from mBytes because the parameter has already been moved from. GetBytes
    // relies on mLength to know where the data ends.
    explicit MemoryStream(std::string bytes) : mBytes(std::move(bytes)) { mLength = SInt32(mBytes.size()); }
    // A request past the end still delivers what is left and reports readErr: with 10 bytes, the
    // marker at 8 and 4 wanted, 2 bytes are copied, ioByteCount becomes 2 and the marker 10.
    // Asking for 0 bytes at the end is no error.
    ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount) override
    {
        const SInt32 left = mLength - mMarker;
        // Must be tested before the clamp below, after which the count can no longer exceed what
        // is left.
        const ExceptionCode err = ioByteCount > left ? readErr : noErr;
        ioByteCount = std::clamp(ioByteCount, SInt32(0), left);
        std::memcpy(buffer, mBytes.data() + mMarker, size_t(ioByteCount));
        mMarker += ioByteCount;
        return err;
    }

private:
    std::string mBytes;
};

// The text style is filled from the runs whether or not a cell style came, so present speaks for
// the cell style alone.
struct RecordedStyle {
    bool present = false;
    SVFCellStyle cell {};
    SVFTextStyle text {}; // the first run's
};

// Serves rows and columns alike; the callbacks fill it by position, so a change in the order of
// fields must be made there too.
struct RecordedLine {
    UInt32 number;
    UInt32 size; // pixels
    SInt16 widthChars;
    UInt16 flags;
    RecordedStyle style;
};

struct RecordedCell {
    UInt16 row;
    UInt16 column;
    SInt16 percent;
    // Tells an empty text (true) from a null text pointer (false); the string is empty in both
    // cases.
    bool hasText = false;
    std::string text; // UTF-8 of the UTF-16 text
    UInt32 encoding = 0;
    std::vector<SVFFormatRun> runs;
    RecordedStyle style;
    bool hasValue = false;
    // Its formatText and valueText pointers are cleared on recording; read format and valueText
    // below instead.
    SVFCellAltData value {};
    std::string format; // UTF-8
    bool hasValueText = false;
    std::string valueText; // UTF-8: a text's own where its format shows another
};

struct RecordedSheet {
    std::string name;
    bool hasName = false;
    UInt32 nameEncoding = 0;
    // A plain copy of the call's record: pointers in it are the caller's and may be stale after
    // the callback, so use name, hasName and nameEncoding for the name.
    SVFSheetData defaults {};
    std::vector<RecordedLine> rows;
    std::vector<RecordedLine> columns;
    std::vector<RecordedCell> cells;
    std::vector<SVFMergedArea> merges;

    // Returns the first match, so of two records for one place the earlier wins. The pointer holds
    // only until another cell is recorded.
    const RecordedCell* Cell(UInt16 row, UInt16 column) const
    {
        for (const RecordedCell& cell : cells)
            if (cell.row == row && cell.column == column)
                return &cell;
        return nullptr;
    }
};

struct RecordedFileInfo {
    std::string author;
    SInt16 formatId;
};

// Serves the import callbacks and the font service into records; installs
// its parameter block as the plug-ins' current one while it lives.
class RecordingHost {
public:
    RecordingHost()
    {
        // The callbacks are static and get no host argument, so they find their host through this
        // pointer. Only one host may live at a time, since the destructor clears it.
        sCurrent = this;
        mSaved = gParamBlock;
        params.callBack = &Service;
        params.callbacks[kSVSlotSheet] = &OnSheet;
        params.callbacks[kSVSlotRow] = &OnRow;
        params.callbacks[kSVSlotColumn] = &OnColumn;
        params.callbacks[kSVSlotCell] = &OnCell;
        params.callbacks[kSVSlotMergedArea] = &OnMerge;
        params.callbacks[kSVSlotFileInfo] = &OnFileInfo;
        gParamBlock = &params;
    }
    ~RecordingHost()
    {
        gParamBlock = mSaved;
        sCurrent = nullptr;
    }
    // A copy's destructor would clear sCurrent and reset gParamBlock while the first host is still
    // in use.
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    SVParamBlock params {};
    std::vector<RecordedSheet> sheets;
    std::vector<RecordedFileInfo> fileInfos;
    // These three lists grow together: entry i of each belongs to the same request, which was
    // answered with font number 101 + i.
    std::vector<std::string> fontRequests; // names asked for
    std::vector<SInt16> fontFamilies;
    std::vector<SInt16> fontCharSets;
    // When nonzero, each cell is counted in calls but not recorded.
    SInt32 cellError = noErr; // answered by AddCell
    SInt32 fileInfoError = noErr;
    // Counts sheets, rows, columns, cells and merged areas; file info and font requests are left
    // out.
    size_t calls = 0;

    // Throws std::out_of_range when no such sheet was recorded, so a failed import does not lead
    // to a bad reference.
    RecordedSheet& Sheet(size_t index = 0) { return sheets.at(index); }

private:
    static RecordedStyle StyleOf(const SVFCellContentData& content)
    {
        RecordedStyle style;
        if (content.style) {
            style.present = true;
            style.cell = *content.style;
        }
        if (content.text && content.text->runs && content.text->runCount > 0)
            style.text = content.text->runs[0].style;
        return style;
    }
    static RecordingHost& Current() { return *sCurrent; }
    static void OnSheet(SVFCallbackData* data)
    {
        ++Current().calls;
        RecordedSheet sheet;
        sheet.defaults = data->record.sheet;
        if (const SVSheetName* name = data->record.sheet.name; name && name->name) {
            sheet.hasName = true;
            sheet.name = HandleUTF8(name->name);
            sheet.nameEncoding = name->encoding;
        }
        // Rows, columns, cells and merges go to the last sheet in this list, so a sheet must
        // arrive before any of them.
        Current().sheets.push_back(sheet);
    }
    static void OnRow(SVFCallbackData* data)
    {
        ++Current().calls;
        const SVFRowData& row = data->record.row;
        Current().sheets.back().rows.push_back({row.row, row.height, 0, row.flags, StyleOf(row.content)});
    }
    static void OnColumn(SVFCallbackData* data)
    {
        ++Current().calls;
        const SVFColumnData& column = data->record.column;
        Current().sheets.back().columns.push_back(
            {column.column, column.width, column.widthChars, column.flags, StyleOf(column.content)});
    }
    static void OnCell(SVFCallbackData* data)
    {
        ++Current().calls;
        // Written on success too, so the caller reads 0 and not a leftover value.
        data->error = Current().cellError;
        if (data->error)
            return;
        const SVFCellData& in = data->record.cell;
        RecordedCell cell;
        cell.row = in.location.row;
        cell.column = in.location.column;
        cell.percent = in.percent;
        cell.style = StyleOf(in.content);
        if (const SVFCellText* text = in.content.text) {
            cell.hasText = text->text != nullptr;
            cell.text = text->text ? ToUTF8(text->text, text->textLength) : std::string();
            cell.encoding = text->textEncoding;
            // Copies the runs themselves, since the array belongs to the caller.
            if (text->runs)
                cell.runs.assign(text->runs, text->runs + text->runCount);
            if (text->altData) {
                cell.hasValue = true;
                cell.value = *text->altData;
                cell.format = text->altData->formatText ? ToUTF8(text->altData->formatText, text->altData->formatLength)
                                                         : std::string();
                // The text has been copied into format; dropping the pointer keeps a test from
                // following it after the import.
                cell.value.formatText = nullptr;
                cell.hasValueText = text->altData->valueText != nullptr;
                cell.valueText = cell.hasValueText
                    ? ToUTF8(text->altData->valueText, text->altData->valueTextLength)
                    : std::string();
                cell.value.valueText = nullptr;
            }
        }
        Current().sheets.back().cells.push_back(cell);
    }
    static void OnMerge(SVFCallbackData* data)
    {
        ++Current().calls;
        Current().sheets.back().merges.push_back(data->record.mergedArea);
    }
    static void OnFileInfo(SVFCallbackData* data)
    {
        // Unlike a refused cell, file info is recorded even when an error is answered.
        data->error = Current().fileInfoError;
        Current().fileInfos.push_back({HandleUTF8(data->record.fileInfo.author), data->record.fileInfo.formatId});
    }
    static SInt32 Service(XCallBackBlock* request)
    {
        if (request->selector != kXServiceFont)
            return 0;
        const XFont* font = reinterpret_cast<const XFont*>(request->args[0]);
        RecordingHost& host = Current();
        // The length is bounded by the array, so a name that fills it without a terminator is read
        // correctly.
        host.fontRequests.emplace_back(font->name, strnlen(font->name, sizeof font->name));
        host.fontFamilies.push_back(font->family);
        host.fontCharSets.push_back(font->charSet);
        // Counted after the name was added, and repeated names are not merged: the same font asked
        // for twice gets 101, then 102.
        return SInt32(100 + host.fontRequests.size()); // font numbers 101, 102, ...
    }

    static inline RecordingHost* sCurrent = nullptr;
    SVParamBlock* mSaved = nullptr;
};

} // namespace xmlsstest

#include "plugins/xmlss/SVXMLImporter.h"

namespace xmlsstest {

// A workbook with the format's namespaces around the styles and worksheets given.
inline std::string Book(const std::string& styles, const std::string& worksheets)
{
    // Both strings go in unescaped and must already be well-formed XML. Empty styles leave out the
    // Styles element altogether.
    return "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
           " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
           " xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\""
           " xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n"
        + (styles.empty() ? std::string() : "<Styles>" + styles + "</Styles>\n") + worksheets + "</Workbook>\n";
}

// One worksheet named "S" holding one table with the content given.
inline std::string Sheet(const std::string& table, const std::string& tableAttributes = {})
{
    // The attributes follow the tag name directly, so they must begin with a space.
    return "<Worksheet ss:Name=\"S\"><Table" + tableAttributes + ">" + table + "</Table></Worksheet>\n";
}

// Imports the bytes into the host; the run's result code.
inline SInt32 Import(RecordingHost& host, const std::string& bytes)
{
    (void)host;
    // The host is not passed on: its constructor has already made its parameter block the current
    // one, so it must be alive here.
    MemoryStream stream(bytes);
    return SVGuarded([&]() -> SInt32 {
        SVXMLImporter::ImportFrom(stream);
        return noErr;
    });
}

} // namespace xmlsstest
