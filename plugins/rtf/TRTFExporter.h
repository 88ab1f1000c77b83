// The RTF exporter: the cells of the current sheet or of all sheets as
// paragraphs of text with their character formatting, separated by the
// host's delimiters (tab stops at the column edges in tab mode, padding in
// space mode). The body goes to a work file while the fonts and colours are
// collected; the close phase writes the document around it into a new file
// that replaces the target only when complete. The cells of hidden rows and
// columns (left out) and the dates written as '#' are named to the host, and
// the run then answers kErrExportShortened.
#pragma once

#include "plugins/common/SVDelimitedGrid.h"
#include "plugins/common/SVExporter.h"
#include "plugins/common/SVPaddedNumber.h"
#include "plugins/common/SVReplacementFile.h"
#include "plugins/common/SVTextExportNote.h"
#include "plugins/common/SVTextSink.h"
#include "plugins/rtf/TExtruder.h"

#include <memory>
#include <optional>
#include <vector>

class TRTFExporter : public SVExporter {
public:
    // Creates the document's new file and the body's work file beside the
    // target; a creation error is thrown.
    TRTFExporter();
    ~TRTFExporter() override;

    void HandleInitAll() override;
    void HandleExport() override;
    void HandleCloseAll() override;

    static constexpr OSType kFileType = 'RTF ';
    static constexpr OSType kCreator = 'MSWD';

private:
    friend class TRTFDelimiters;

    void WalkSheet(const SVFSheetData& sheet);
    void SetTabStops();
    void AddSheetName(const SVSheetName& name);
    void AddCellText(const SVFCellData& cell, const SVFCellText& text);
    void AddSpaceDelimitedCellText(const SVFCellData& cell, const SVFCellText& text, const SVFCellStyle& style,
        const SVFCellAltData& value);
    // Inserts the text run by run, each run a new form where it differs from
    // the form before it; at most limit units. The last form inserted
    // becomes the last form.
    void PutTextStyleByStyle(const UniChar* text, UInt32 length, const SVFFormatRun* runs, UInt32 runCount);
    // Inserts units from to to of a cell's text: its line breaks (CR LF, CR, LF, U+2028, U+2029) become
    // line breaks inside the paragraph, so the cell stays in its row.
    void InsertCellText(const UniChar* text, UInt32 from, UInt32 to, bool newForm);
    void Insert(const UniChar* units, UInt32 count, bool newForm);
    void InsertRowDelimiter(bool newForm);
    void InsertSpaces(UInt32 count);
    bool DiffersFromLastForm() const { return !mLastForm || !(*mLastForm == mBuilder->CurrentForm()); }
    void WriteDocument();

    TRTFWriter mWriter;
    XPage mPage;
    XHead mHeader {};
    std::unique_ptr<TExtruder> mBuilder;
    std::optional<XForm> mLastForm; // none before the first run
    SVDelimitedGrid mGrid;
    SVPaddedNumber mPaddedNumber;
    std::vector<UniChar> mRowDelimiter {13};
    std::vector<UniChar> mColumnDelimiter {9};
    std::vector<UniChar> mCellUnits; // a cell's text with its line breaks replaced
    bool mSpaceMode = false;
    bool mTabMode = false;
    bool mWriteSheetNames = false;
    SVTextExportNote mNote;

    SVReplacementFile mTarget;
    SVReplacementFile mBody; // never committed: a work file
    SVTextSink mBodySink;
};
