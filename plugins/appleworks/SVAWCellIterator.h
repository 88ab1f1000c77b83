// Every stored cell of an AppleWorks spreadsheet, column by column, chunk by
// chunk, row by row, with its content as the host's cell text: stored texts
// in place, numbers formatted as UTF-16 with their number record.
#pragma once

#include "plugins/appleworks/AWNumberFormat.h"
#include "protocol/SVCellRecords.h"

#include <map>
#include <memory>
#include <vector>

class CWDocument;

class SVAWCellIterator {
public:
    // The encoding a stored text comes with: the encoding of the cell's font.
    static constexpr UInt32 kFontEncoding = 0xFFFF;

    SVAWCellIterator(const CWDocument& document, Handle info);
    virtual ~SVAWCellIterator() = default;

    // The next stored cell (0-based row and column) with its content in text
    // (and the number record hung on it, if any); false at the end. What it
    // points at stays valid until the next call.
    bool Next(UInt32& row, UInt32& column, SVFCellText& text, UInt16& style, UInt8& type);

private:
    void GetCurrentCellData(SVFCellText& text, UInt16& style, UInt8& type);
    void GetDataByType(SVFCellText& text, UInt16 style, UInt8 type, const UInt8* data);
    void FormatNumber(SVFCellText& text, UInt16 style, double value);
    AWNumberFormat& FormatFor(const UInt8* cellFormat);

    const CWDocument& mDocument;
    Handle mColumnTable;
    Handle mColumnList = nullptr;
    Handle mChunk = nullptr;
    SInt32 mColumn = -1;
    SInt32 mChunkNumber = -1;
    SInt32 mRow = -1;
    UInt32 mHighestColumn = 0;
    ExFormatText mFormatted;
    std::vector<UniChar> mPattern;
    // One number format per combination of index, decimals and flags in use.
    std::map<UInt32, std::unique_ptr<AWNumberFormat>> mFormats;
};
