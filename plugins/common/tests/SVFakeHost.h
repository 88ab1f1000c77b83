// A host for plug-in tests: serves the callback table in-process, records
// what an importer sends, serves a small document to an exporter, and keeps
// the run's files in memory.
#pragma once

#include "plugins/common/SVFileAccess.h"
#include "protocol/XPluginProtocol.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace grixtest {

// Mac script encodings the fake host converts (through iconv); UTF-8, and 256 and up is UTF-16.
constexpr UInt32 kMacRoman = 0;
constexpr UInt32 kMacCyrillic = 7;
constexpr UInt32 kUnicode = 256;
constexpr UInt32 kUTF8 = 0x08000100;
// A font of the Cyrillic script (fonts from 16384 on come 512 to a script).
constexpr SInt16 kCyrillicFont = 16384 + 6 * 512;

// UTF-8 to text in an encoding and back; '?' stands for what the encoding lacks.
std::string EncodeText(const std::string& utf8, UInt32 encoding);
std::string DecodeText(const std::string& bytes, UInt32 encoding);

struct FakeCell {
    UInt16 row;
    UInt16 column;
    std::string text; // UTF-8
    std::vector<SVFFormatRun> runs;
    UInt8 alignment = 0; // kSVAlign...
    UInt8 valueKind = kSVValueText;
    std::optional<SVFCellStyle> style = std::nullopt; // the whole cell style; when absent only the alignment above is set
    // When not empty, the text as UTF-16 units instead, served as they are to a request for
    // UTF-16 (which lone surrogates and other units no UTF-8 holds need).
    std::u16string units = {};
};

struct FakeSheet {
    std::string name; // UTF-8
    bool hasName = true;
    UInt32 nameEncoding = kMacRoman; // what the name becomes in 8-bit text
    SInt16 columnChars = 10;
    UInt16 columnWidth = 65; // pixels
    std::vector<SVFColumnData> columns;
    std::vector<SVFRowData> rows;
    std::vector<FakeCell> cells; // in row, then column order
    // Large sheets: when set, every cell of generatedRows x generatedColumns
    // comes from generate (ASCII text, no runs) instead of cells.
    std::function<std::string(UInt16 row, UInt16 column)> generate;
    UInt16 generatedRows = 0;
    UInt16 generatedColumns = 0;
};

struct RecordedCell {
    UInt16 row;
    UInt16 column;
    std::string bytes;
    UInt32 encoding;
    SInt16 percent;
    std::string Utf8() const { return DecodeText(bytes, encoding); }
};

struct RecordedSheet {
    std::vector<RecordedCell> cells;
};

class SVFakeHost : public SVFileAccess {
public:
    // Installs itself as the host of the callbacks and as the plug-ins' file access.
    SVFakeHost();
    ~SVFakeHost() override;
    SVFakeHost(const SVFakeHost&) = delete;
    SVFakeHost& operator=(const SVFakeHost&) = delete;

    // The delimiter preferences served by GetTextDelimiters.
    SInt16 columnKind = kSVDelimiterTab;
    SInt16 rowKind = kSVDelimiterReturn;
    std::string customColumn; // for kind 0 (with hasCustomColumn)
    std::string customRow;
    bool hasCustomColumn = false;
    bool hasCustomRow = false;
    UInt32 encoding = kMacRoman;
    UInt8 delimiterFlags = 0;
    SInt32 delimiterError = noErr;
    int delimiterCalls = 0; // since the last run began
    UInt8 fileText = 0;     // what the importer told of the file in its last call
    UInt32 fileStrayBytes = 0;
    UInt8 filePage = 0;
    // When set, the import encoding answered is what it proposes for what the importer told of the
    // file: what its bytes are and which Western page reads them (kSVFilePage..., 0 neither).
    std::function<UInt32(UInt8 fileText, UInt8 filePage)> proposeEncoding;
    UInt8 fileColumns = 0;

    // Import: what arrived, and failures to inject.
    std::vector<RecordedSheet> sheets;
    SInt16 fileInfoFormat = -1;
    SInt32 addSheetError = noErr;
    SInt32 addCellError = noErr;   // returned from the cell numbered failCellNumber (1-based) on
    UInt64 failCellNumber = 0;
    bool countOnly = false;        // keep counts, not the cells
    UInt64 cellCount = 0;
    UInt64 textBytes = 0;
    UInt16 maxRow = 0;    // the largest row and column of a cell
    UInt16 maxColumn = 0;

    // Export: the document served, and what the run made.
    std::vector<FakeSheet> document;
    size_t currentSheet = 0;
    SInt32 cellError = noErr;      // returned by GetNextCell
    std::string textOutput;
    std::string stylOutput;
    bool hasStylOutput = false;
    std::string runMessage; // what the run told the user through the service entry (UTF-8)

    // Files, by name. With discardWrites, a written file stays empty and only
    // its size is kept in discardedBytes, for measuring the writer rather than memory.
    bool discardWrites = false;
    size_t discardedBytes = 0;
    std::map<std::string, std::string> files;
    std::map<std::string, std::pair<OSType, OSType>> fileTypes;

    // Runs as the host does: describe, phases 0, 1, 2 (stopping at the first
    // failure), goodbye. Returns the first non-zero result.
    // A name is a file of the fake host's own; an FSSpec is given as it is (a
    // real file when the plug-ins use the toolbox's file access).
    SInt32 RunImport(XPluginMainProc main, const std::string& fileName);
    SInt32 RunImport(XPluginMainProc main, const FSSpec& file);
    // The check-file phase alone on a file of the fake host's own; its result.
    SInt32 RunCheckFile(XPluginMainProc main, const std::string& fileName);
    // flags: kSVRunFile (with a file) or kSVRunHandles, with kSVRunCurrentSheet or kSVRunAllSheets.
    SInt32 RunExport(XPluginMainProc main, UInt32 flags, const std::string& fileName = {});
    SInt32 RunExport(XPluginMainProc main, UInt32 flags, const FSSpec& file);

    // One run call with the phase; the block's result.
    SInt32 CallPhase(XPluginMainProc main, SInt32 phase);
    SVParamBlock params {};

    // SVFileAccess
    std::unique_ptr<LStream> OpenForReading(const FSSpec& spec) override;
    std::unique_ptr<LStream> CreateForWriting(const FSSpec& spec, OSType fileType, OSType creator) override;
    // A replacement has no name until committed; uncommitted it leaves no file.
    std::unique_ptr<LStream> CreateReplacement(const FSSpec& target) override;
    void CommitReplacement(LStream& replacement) override;
    void Delete(const FSSpec& spec) noexcept override;

private:
    static SVFakeHost* sCurrent;
    static SInt32 ServiceProc(XCallBackBlock* block);
    static void AddSheetProc(SVFCallbackData* data);
    static void AddCellProc(SVFCallbackData* data);
    static void AddFileInfoProc(SVFCallbackData* data);
    static void DelimitersProc(SVFCallbackData* data);
    static void IgnoreProc(SVFCallbackData* data);
    static void PictureProc(SVFCallbackData* data);
    static void NextSheetProc(SVFCallbackData* data);
    static void CurrentSheetProc(SVFCallbackData* data);
    static void NextRowProc(SVFCallbackData* data);
    static void NextColumnProc(SVFCallbackData* data);
    static void NextCellProc(SVFCallbackData* data);
    static void NothingMoreProc(SVFCallbackData* data);

    void ServeSheet(SVFCallbackData& data, const FakeSheet* sheet);
    void Prepare(UInt32 flags, const FSSpec& file);
    SInt32 Run(XPluginMainProc main);

    Handle mCustomColumn = nullptr;
    Handle mCustomRow = nullptr;
    Handle mSheetName = nullptr;
    std::string mCellBytes;
    std::vector<SVFFormatRun> mCellRuns;
    std::vector<SVFSheetInfo> mSheetInfo;
    const FakeSheet* mSheet = nullptr;
    size_t mNextSheet = 0;
    size_t mNextRow = 0;
    size_t mNextColumn = 0;
    size_t mNextCell = 0;
};

// An FSSpec naming a file of the fake host.
FSSpec FakeSpec(const std::string& name);
// An FSSpec for name (which need not exist) in a real folder, for tests that
// go through the File Manager; an empty FSSpec when the folder is unknown.
FSSpec SpecIn(const std::filesystem::path& folder, const std::string& name);

} // namespace grixtest
