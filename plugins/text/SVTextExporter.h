// The delimited-text exporter: the cells of the current sheet or of all
// sheets as 8-bit text, with their style runs as 'styl' data, to a file
// ('TEXT'/'ttxt' with resource 'styl' 128) or to two handles for Copy.
#pragma once

#include "plugins/common/SVExporter.h"

#include <bitset>

class LStream;
class LHandleStream;
class SVTextSink;

class SVTextExporter : public SVExporter {
public:
    SVTextExporter();

    void HandleInitAll() override;
    void HandleExport() override;

    static constexpr ResType kStylType = 'styl';
    static constexpr SInt16 kStylID = 128;

private:
    static constexpr UInt32 kWidthTableSize = 256;
    static constexpr SInt16 kMaxStyleElements = 32767; // the element count is a signed 16-bit number

    void ExportToFile();
    void ExportToMemory();
    // Writes the sheets the run asks for into the sink and the 'styl' elements into ioStyl.
    void WriteSheets(SVTextSink& sink, LStream& ioStyl);
    void WalkSheet(const SVFSheetData& sheet, SVTextSink& sink, LStream& ioStyl);
    void ReadColumns(SInt16 defaultChars);
    void ReadRows();
    void WriteSheetName(const SVSheetName& name, SVTextSink& sink, LStream& ioStyl);

    // Row and column delimiters (or padding) from the last cell written up to this one.
    void MoveToCell(UInt32 row, UInt32 column, SVTextSink& sink, bool padColumns);
    void WriteDelimitedCell(const SVFCellData& cell, const SVFCellText& text, SVTextSink& sink, LStream& ioStyl);
    void WritePaddedCell(const SVFCellData& cell, const SVFCellText& text, const SVFCellStyle& style,
                         UInt8 valueKind, SVTextSink& sink);
    bool NeedsQuotes(const UInt8* text, UInt32 length) const;
    // startAt maps a run's start (in text characters) to its output offset.
    template <class StartAt>
    void AddStyleRuns(const SVFFormatRun* runs, UInt32 runCount, StartAt&& startAt, LStream& ioStyl);
    void WriteStyleElement(UInt32 start, const SVFTextStyle& style, LStream& ioStyl);

    bool IsRowHidden(UInt32 row) const { return row >= 1 && row <= mHiddenRows.size() && mHiddenRows[row - 1]; }
    bool IsColumnHidden(UInt32 column) const;
    UInt16 ColumnWidth(UInt32 column) const;

    UInt32 mCurrentRow = 1;
    UInt32 mCurrentColumn = 1;
    Str31 mRowDelimiter = {1, '\r'};
    Str31 mColumnDelimiter = {1, '\t'};
    SVFTextStyle mLastStyle;
    UInt16 mDefaultWidth = 0;
    UInt16 mColumnWidths[kWidthTableSize] = {};
    std::bitset<kWidthTableSize> mHiddenColumns;
    std::bitset<65536> mHiddenRows;
    SInt16 mStyleCount = 0;
    bool mFirstRunPending = true;
    bool mSpaceMode = false;
    bool mQuoteFields = false;
    bool mWriteSheetNames = false;
};
