// An in-process host for the Excel importer's tests: serves files from
// memory and records every import callback with the records it got.
#pragma once

#include "plugins/common/SVFileAccess.h"
#include "protocol/XPluginProtocol.h"
#include "plugins/excel/tests/support/ExTestFiles.h"

#include <map>
#include <string>
#include <vector>

namespace extest {

struct HostCell {
    UInt16 row;
    UInt16 column;
    std::u16string text;
    std::vector<SVFFormatRun> runs;
    bool hasStyle;
    SVFCellStyle style;
    SVFCellAltData value; // its format-code and value-text pointers cleared
    std::u16string formatCode;
    SInt16 percent;
    bool hasValueText = false;
    std::u16string valueText; // a text's own where its format shows another
    UInt32 textEncoding = 0;  // of the text and of the own text
};

struct HostLine { // a row or a column
    UInt16 number;
    UInt32 size;  // height in points, width in pixels
    SInt16 widthChars;
    UInt16 flags;
    bool hasStyle;
    SVFCellStyle style;
};

struct HostPicture {
    SVAnchorCells anchor;
    SInt16 objectKind;
    std::string bytes; // the picture's
    SInt16 anchorFlags;
    SVAnchorPixels pixels; // an absolute anchor's
    bool hasTextBox;
    SVFTextBoxData textBox; // its pointers cleared
    std::u16string text;
    std::vector<SVFFormatRun> runs;
    bool hasPreview;
    Rect previewFrame;
    std::string previewBytes;
};

struct HostSheet {
    std::u16string name;
    UInt32 nameEncoding;
    SVFSheetData data;
    std::vector<HostLine> rows;
    std::vector<HostLine> columns;
    std::vector<HostCell> cells;
    std::vector<SVFMergedArea> merged;
    std::vector<HostPicture> pictures;

    const HostCell* Cell(UInt16 row, UInt16 column) const;
};

struct HostName {
    SInt32 sheet;
    SVCellArea area;
    std::string name;
};

class ExRecordingHost : public SVFileAccess {
public:
    ExRecordingHost();
    ~ExRecordingHost() override;
    ExRecordingHost(const ExRecordingHost&) = delete;
    ExRecordingHost& operator=(const ExRecordingHost&) = delete;

    std::map<std::string, Bytes> files;
    // Failures to inject: AddCell answers cellError from the cell numbered failCell (1-based) on.
    SInt32 cellError = noErr;
    size_t failCell = 0;
    SInt32 aliveError = noErr;
    bool keepCells = true; // false: cells are only counted
    SInt16 fontNumber = 0; // the font service's answer
    // ConvertObjectAnchor's sheet: columns this many pixels wide, rows this many high.
    SInt32 columnPixels = 64;
    SInt32 rowPixels = 20;
    std::map<std::string, SInt16> fontNumbers; // answers for particular names
    // When set, picture requests go to it (the host's service entry makes real pictures);
    // otherwise the picture service makes none.
    XCallBackProc pictureService = nullptr;

    // What arrived.
    std::vector<HostSheet> sheets;
    std::vector<HostName> names;
    size_t cellCount = 0;
    bool hasFileInfo = false;
    std::string title, subject, author;
    SInt16 fileInfoFormat = 0;
    size_t fontRequests = 0;
    size_t pictureRequests = 0; // the picture service's
    std::string lastFontName;

    // Describe, phases 0 to 2 (stopping at the first failure), goodbye;
    // the first non-zero result.
    SInt32 Import(XPluginMainProc main, const std::string& fileName);
    // Phase 4's answer.
    SInt32 CheckFile(XPluginMainProc main, const std::string& fileName);

    // SVFileAccess
    std::unique_ptr<LStream> OpenForReading(const FSSpec& spec) override;
    // Importers write nothing: these refuse.
    std::unique_ptr<LStream> CreateForWriting(const FSSpec&, OSType, OSType) override;
    std::unique_ptr<LStream> CreateReplacement(const FSSpec&) override;
    void CommitReplacement(LStream&) override;
    void Delete(const FSSpec&) noexcept override {}

private:
    void Prepare(const std::string& fileName);
    SInt32 CallPhase(XPluginMainProc main, SInt32 phase);

    SVParamBlock mParams {};
    size_t mCellsSeen = 0;
    static ExRecordingHost* sCurrent;
};

} // namespace extest
