// The delimited-text exporter: the cells of the current sheet or of all
// sheets as 8-bit text, with their style runs as 'styl' data, to a file
// ('TEXT'/'ttxt' with resource 'styl' 128) or to two handles for Copy.
#pragma once

#include "plugins/common/SVDelimitedGrid.h"
#include "plugins/common/SVExporter.h"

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
    static constexpr SInt16 kMaxStyleElements = 32767; // the element count is a signed 16-bit number

    void ExportToFile();
    void ExportToMemory();
    // Writes the sheets the run asks for into the sink and the 'styl' elements into ioStyl.
    void WriteSheets(SVTextSink& sink, LStream& ioStyl);
    void WalkSheet(const SVFSheetData& sheet, SVTextSink& sink, LStream& ioStyl);
    void WriteSheetName(const SVSheetName& name, SVTextSink& sink, LStream& ioStyl);

    void WriteDelimitedCell(const SVFCellData& cell, const SVFCellText& text, SVTextSink& sink, LStream& ioStyl);
    void WritePaddedCell(const SVFCellData& cell, const SVFCellText& text, const SVFCellStyle& style,
                         UInt8 valueKind, SVTextSink& sink);
    bool NeedsQuotes(const UInt8* text, UInt32 length) const;
    // startAt maps a run's start (in text characters) to its output offset.
    template <class StartAt>
    void AddStyleRuns(const SVFFormatRun* runs, UInt32 runCount, StartAt&& startAt, LStream& ioStyl);
    void WriteStyleElement(UInt32 start, const SVFTextStyle& style, LStream& ioStyl);

    SVDelimitedGrid mGrid;
    Str31 mRowDelimiter = {1, '\r'};
    Str31 mColumnDelimiter = {1, '\t'};
    SVFTextStyle mLastStyle;
    SInt16 mStyleCount = 0;
    bool mFirstRunPending = true;
    bool mSpaceMode = false;
    bool mQuoteFields = false;
    bool mWriteSheetNames = false;
};
