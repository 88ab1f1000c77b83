/*
 * Turns a document into tab-separated text by running each sheet's own export walk. A header line
 * of sheet names comes first; then each cell the walk yields gets a kind and a value, is paired
 * with the text it shows, and is written as one line. Text arrives as UTF-16 and becomes UTF-8
 * before it is escaped. The walk keeps its state in the sheet, so it is ended even when something
 * throws.
 */
#include "bench/convert/CellDump.h"

#include "app/SVDocument.h"
#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "model/SVSheet.h"
#include "toolbox/memory/MacMemory.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Native UTF-16 as UTF-8; a unit that has no UTF-8 form becomes U+FFFD.
std::string UTF8(const void* inUnits, size_t inBytes)
{
    std::string out;
    const UInt8* in = static_cast<const UInt8*>(inUnits);
    // An odd last byte is half a unit and is dropped: 7 bytes are read as 6, three units.
    size_t left = inBytes & ~size_t(1);
    UInt8 buffer[1024];
    while (left > 0) {
        long written = sizeof buffer;
        // Both counts go in as limits and come back as what was used, so text too long for the
        // 1,024-byte buffer is converted over several rounds.
        long consumed = long(std::min<size_t>(left, 1u << 20));
        const long result = SVUtils::UTF16ToUTF8(buffer, written, in, consumed);
        out.append(reinterpret_cast<const char*>(buffer), size_t(written));
        in += consumed;
        left -= size_t(consumed);
        // Stepping over one unit is what keeps the loop moving when a round consumes nothing.
        if (result == -2 || (consumed == 0 && left > 0)) {
            out += "\xEF\xBF\xBD"; // a high surrogate without its low half
            in += 2;
            left -= 2;
        }
    }
    return out;
}

// Sheet names are kept as UTF-16; their encoding is only the one 8-bit exports want.
std::string SheetName(const SVSheet& inSheet)
{
    Handle name = inSheet.GetSheetNameH();
    // An unnamed sheet gives an empty string, so its place in the header stays.
    if (!name || GetHandleSize(name) == 0)
        return {};
    return UTF8(*name, size_t(GetHandleSize(name)));
}

// Backslash, tab, CR and LF written as escapes, as the reference dumps write them.
void WriteEscaped(std::ostream& outStream, const std::string& inText)
{
    // Going byte by byte cannot split a character: in UTF-8 the bytes of a multi-byte character
    // are all 0x80 or above, so none equals one of these four.
    for (const char c : inText) {
        switch (c) {
        case '\\': outStream << "\\\\"; break;
        case '\t': outStream << "\\t"; break;
        case '\r': outStream << "\\r"; break;
        case '\n': outStream << "\\n"; break;
        default: outStream << c; break;
        }
    }
}

const char* ErrorText(UInt8 inError)
{
    switch (inError) {
    case kSVErrorNA: return "#N/A";
    case kSVErrorDivZero: return "#DIV/0!";
    case kSVErrorValue: return "#VALUE!";
    case kSVErrorNum: return "#NUM!";
    case kSVErrorRef: return "#REF!";
    case kSVErrorName: return "#NAME?";
    case kSVErrorNull: return "#NULL!";
    default: return nullptr;
    }
}

std::string ShortestNumber(double inValue)
{
    // The shortest form that reads back as the same double is at most 24 characters; to_chars adds
    // no terminating zero, so the end comes from result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, inValue);
    return std::string(text, result.ptr);
}

// The KIND and VALUE columns of a cell; false when the cell shows nothing and has no value.
bool DescribeValue(const SVFCellAltData& inValue, const std::string& inText, char& outKind, std::string& outValue)
{
    const SVCellValue& value = inValue.value;
    switch (inValue.kind) {
    case kSVValueNumber:
        outKind = 'n';
        outValue = ShortestNumber(value.number);
        return true;
    case kSVValueInteger:
        outKind = 'n';
        outValue = std::to_string(value.integer);
        return true;
    case kSVValueShortInteger:
        outKind = 'n';
        outValue = std::to_string(value.shortInteger);
        return true;
    case kSVValueBoolean:
        outKind = 'b';
        outValue = value.boolean ? "1" : "0";
        return true;
    case kSVValueError:
        outKind = 'e';
        if (const char* text = ErrorText(value.error))
            outValue = text;
        else
            outValue = "#ERROR" + std::to_string(value.error);
        return true;
    default: // text, blank, or a kind this dump does not know: the text is the value
        outKind = 's';
        // Where the format's text section shows another text, the cell's own.
        if (inValue.kind == kSVValueText && inValue.valueText) {
            // Counts as a value even when it is empty, unlike the shown text below.
            outValue = UTF8(inValue.valueText, inValue.valueTextLength);
            return true;
        }
        outValue = inText;
        return !inText.empty();
    }
}

void WriteSheetCells(SVSheet& ioSheet, SInt32 inSheetIndex, std::ostream& outStream)
{
    SVFCellAltData value {};
    // The strings are asked for in Unicode because UTF8() reads them as UTF-16 units.
    value.formatEncoding = kSVFirstUnicodeEncoding;
    SVFCellText text {};
    text.textEncoding = kSVFirstUnicodeEncoding;
    text.formulaEncoding = kSVFirstUnicodeEncoding;
    // The three structures are linked once and reused for each cell, so the texts are copied into
    // strings before the next GetNextCell.
    text.altData = &value;
    SVFCellData cell {};
    cell.content.text = &text;

    ioSheet.SetExportArea(kSVWholeSheet);
    ioSheet.BeginExport();
    try {
        std::string shown;
        std::string valueText;
        char kind = 's';
        while (ioSheet.GetNextCell(cell)) {
            shown = text.text ? UTF8(text.text, text.textLength) : std::string();
            if (!DescribeValue(value, shown, kind, valueText))
                continue;
            outStream << inSheetIndex << '\t' << cell.location.row << '\t' << cell.location.column << '\t' << kind
                      << '\t';
            WriteEscaped(outStream, valueText);
            outStream << '\t';
            WriteEscaped(outStream, shown);
            outStream << '\n';
        }
    } catch (...) {
        ioSheet.EndExport();
        throw;
    }
    ioSheet.EndExport();
}

} // namespace

void WriteCellDump(SVDocument& ioDocument, std::ostream& outStream)
{
    const SInt32 count = ioDocument.GetSheetCount();
    outStream << "# sheets: ";
    for (SInt32 index = 1; index <= count; ++index) {
        if (index > 1)
            outStream << '\t';
        WriteEscaped(outStream, SheetName(*ioDocument.GetSheet(index)));
    }
    outStream << '\n';
    // The document counts sheets from 1, the dump from 0: sheet 1 is written as 0.
    for (SInt32 index = 1; index <= count; ++index)
        WriteSheetCells(*ioDocument.GetSheet(index), index - 1, outStream);
}
