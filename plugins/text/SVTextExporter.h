// The delimited-text exporter: the cells of the current sheet or of all
// sheets as text: to a file in the one encoding the host names (UTF-8 unless
// the user chose a code page, or UTF-16 as a tool may name), or for the
// desktop (Copy) in UTF-8, rows ending with LF where the delimiter is "Return"
// and no style runs; or, as Mac text
// with its style runs as 'styl' data, to two handles, where characters of
// other installed scripts are written in those scripts with a font of each.
// Cells and sheet names that lost characters the encoding cannot hold are
// named to the host, and so are the cells of hidden rows and columns (left out)
// and, in a file, the dates written as '#'; the run then answers
// kErrExportShortened.
#pragma once

#include "plugins/common/SVDelimitedGrid.h"
#include "plugins/common/SVExporter.h"
#include "plugins/common/SVPaddedNumber.h"
#include "plugins/common/SVScriptText.h"
#include "plugins/common/SVTextExportNote.h"
#include "plugins/text/SVTextEncoder.h"

#include <array>

class LStream;
class LHandleStream;
class SVTextSink;

class SVTextExporter : public SVExporter {
public:
    SVTextExporter();

    void HandleInitAll() override;
    void HandleExport() override;

private:
    static constexpr SInt16 kMaxStyleElements = 32767; // the element count is a signed 16-bit number

    void ExportToFile();
    void ExportToMemory();
    // Writes the sheets the run asks for into the sink and the 'styl' elements into ioStyl.
    void WriteSheets(SVTextSink& sink, LStream& ioStyl);
    void WalkSheet(const SVFSheetData& sheet, SVTextSink& sink, LStream& ioStyl);
    void WriteSheetName(const SVSheetName& name, SVTextSink& sink, LStream& ioStyl);

    // The cell's UTF-16 text into mEncodedText (plain text) or mText; false when it has none.
    bool ConvertCellText(GridCell location, const SVFCellText& text);
    // The delimiter, given in Mac Roman, in the plain text's encoding.
    void EncodeDelimiter(Str255 ioDelimiter);
    // The converted text of the cell or sheet name.
    const UInt8* TextBytes() const { return mPlainText ? mEncodedText.Bytes().data() : mText.Bytes().data(); }
    UInt32 TextLength() const { return UInt32(mPlainText ? mEncodedText.Bytes().size() : mText.Bytes().size()); }
    // A text the host gave no runs gets no style elements.
    const std::vector<SVScriptText::Run>& CellRuns() const { return mCellHasRuns ? mText.Runs() : mNoRuns; }
    void WriteDelimitedCell(const SVFCellData& cell, SVTextSink& sink, LStream& ioStyl);
    void WritePaddedCell(const SVFCellData& cell, const SVFCellText& text, const SVFCellStyle& style, UInt8 valueKind,
                         SVTextSink& sink);
    bool NeedsQuotes(const UInt8* text, UInt32 length) const;
    // Converted text as it stands, after a mark of the file's own where it needs one.
    void WriteText(SVTextSink& sink, const UInt8* bytes, UInt32 length);
    // startAt maps a run's start (a byte of the converted text) to its output offset.
    template <class StartAt>
    void AddStyleRuns(const std::vector<SVScriptText::Run>& runs, StartAt&& startAt, LStream& ioStyl);
    void WriteStyleElement(UInt32 start, const SVFTextStyle& style, LStream& ioStyl);

    SVDelimitedGrid mGrid;
    SVPaddedNumber mPaddedNumber;
    SVScriptText mText;          // Mac text into handles
    SVTextEncoder mEncodedText;  // plain text
    SVTextExportNote mNote; // lost characters, hidden cells; in a file also the dates written as '#'
    bool mCellHasRuns = false;
    const std::vector<SVScriptText::Run> mNoRuns;
    // Room for the UTF-8 form of 31 Mac Roman characters.
    Str255 mRowDelimiter = {1, '\r'};
    Str255 mColumnDelimiter = {1, '\t'};
    SVFTextStyle mLastStyle;
    SInt16 mStyleCount = 0;
    bool mFirstRunPending = true;
    bool mToFile = false;
    bool mPlainText = false; // a file or the desktop's text: one encoding, no style runs
    bool mSpaceMode = false;
    bool mQuoteFields = false;
    // The bytes that make a field need quotes: the column delimiter, the quote, CR, LF and a
    // row delimiter of one byte.
    std::array<bool, 256> mQuoteBytes {};
    bool mWriteSheetNames = false;
};
