/*
 * Plays the host for import and export plug-ins, with sheets, files and text kept in memory. A run
 * starts with Prepare, which resets the parameter block; the caller then adds its callbacks, and
 * Run sends describe, the phases and goodbye. On import the callbacks record what the plug-in
 * delivers; on export they serve the document's sheets through cursors that ServeSheet rewinds.
 * The callbacks are plain functions without a context argument, so they reach the host through
 * sCurrent, which allows one host at a time. The host is also the plug-ins' file access, with the
 * files map as its disk.
 */
#include "plugins/common/tests/SVFakeHost.h"

#include "framework/core/LHandleStream.h"
#include "plugins/common/SVPluginGuard.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>
#include <iconv.h>

namespace grixtest {

namespace {

const char* IconvName(UInt32 encoding)
{
    // Tested before the range below, since kUTF8 also lies at or above kUnicode. Below kUnicode,
    // everything but Mac Cyrillic is treated as Mac Roman.
    if (encoding == kUTF8)
        return "UTF-8";
    if (encoding >= kUnicode)
        return "UTF-16LE"; // native order
    return encoding == kMacCyrillic ? "MAC-CYRILLIC" : "MACINTOSH";
}

std::string Convert(const std::string& input, const char* from, const char* to)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1))
        return {};
    std::string output;
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        // E2BIG only means that the 256-byte buffer is full: iconv has moved in and inLeft on, so
        // the output is appended and the loop goes on. Other errors take the branch below, which
        // keeps what was converted before the bad character.
        if (iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1) && errno != E2BIG) {
            output.append(buffer, out);
            // Unmappable or invalid: one '?' and on to the next character.
            const std::string question = std::string(to) == "UTF-16LE" ? std::string("?\0", 2) : "?";
            output += question;
            // The skip covers a whole character, so that one character gives one '?': a three-byte
            // UTF-8 character that Mac Roman lacks has a lead byte and two continuation bytes,
            // hence 3.
            size_t skip = 1;
            if (std::string(from) == "UTF-8")
                while (skip < inLeft && (UInt8(in[skip]) & 0xC0) == 0x80)
                    ++skip;
            else if (std::string(from) == "UTF-16LE")
                skip = 2;
            // Input cut off inside a character may hold fewer bytes than the skip, and the
            // unsigned inLeft would wrap around.
            skip = std::min(skip, inLeft);
            in += skip;
            inLeft -= skip;
            continue;
        }
        output.append(buffer, out);
    }
    iconv_close(converter);
    return output;
}

// The new handle belongs to the caller, who must dispose of it.
Handle HandleOf(const std::string& bytes)
{
    Handle handle = nullptr;
    PtrToHand(bytes.data(), &handle, long(bytes.size()));
    return handle;
}

std::string BytesOf(Handle handle)
{
    if (!handle)
        return {};
    return std::string(*handle, size_t(GetHandleSize(handle)));
}

// A Pascal string: byte 0 holds the length, the characters follow without a terminator.
std::string NameOf(const FSSpec& spec)
{
    return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

// A new file's data fork: its bytes reach the file when the stream is closed, or, for a
// replacement, when it is committed.
class FakeWriteStream : public LStream {
public:
    enum class Kind { kNewFile, kReplacement };
    // A non-null discarded selects counting: the bytes are dropped and only their number is
    // reported. The stream refers to the files map, which must outlive it.
    FakeWriteStream(std::map<std::string, std::string>& files, std::string name, size_t* discarded, Kind kind)
        : mFiles(files), mName(std::move(name)), mDiscarded(discarded), mStoreOnClose(kind == Kind::kNewFile) {}
    ~FakeWriteStream() override
    {
        // A replacement that was never committed is dropped here, and its target keeps the old
        // bytes.
        if (mStoreOnClose)
            Store();
    }
    void Store()
    {
        if (mDiscarded)
            *mDiscarded = size_t(mLength);
        mFiles[mName] = std::move(mBytes);
        // The bytes have been moved out, so a second store from the destructor would overwrite the
        // file with what is left of them.
        mStoreOnClose = false;
    }
    ExceptionCode PutBytes(const void* buffer, SInt32& ioByteCount) override
    {
        // When counting, only the marker and the length move, so a very large export can be
        // measured without holding it in memory.
        if (!mDiscarded) {
            mBytes.resize(size_t(mMarker)); // writes go at the end; append grows geometrically
            mBytes.append(static_cast<const char*>(buffer), size_t(ioByteCount));
        }
        mMarker += ioByteCount;
        mLength = std::max(mLength, mMarker);
        return noErr;
    }
    // What was written can be read back (an exporter's own work file).
    ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount) override
    {
        // Measured by the bytes held, not by mLength, so a stream that discards its bytes has
        // nothing to read back. With 10 bytes held, the marker at 6 and 8 asked for, 4 are copied,
        // ioByteCount becomes 4 and the result is readErr.
        const SInt32 left = std::max<SInt32>(SInt32(mBytes.size()) - mMarker, 0);
        const SInt32 count = std::min(std::max<SInt32>(ioByteCount, 0), left);
        std::memcpy(buffer, mBytes.data() + mMarker, size_t(count));
        mMarker += count;
        const bool complete = count == ioByteCount;
        ioByteCount = count;
        return complete ? noErr : readErr;
    }

private:
    std::map<std::string, std::string>& mFiles;
    std::string mName;
    size_t* mDiscarded;
    bool mStoreOnClose;
    std::string mBytes;
};

// A file's data fork, read in place.
class FakeReadStream : public LStream {
public:
    // Refers to the string in the files map without copying it, so the entry must stay there while
    // the stream is open. The length is the one at opening.
    explicit FakeReadStream(const std::string& bytes) : mBytes(bytes) { mLength = SInt32(bytes.size()); }
    ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount) override
    {
        const SInt32 left = mLength - mMarker;
        // Decided before the clamp, which overwrites the count asked for.
        const ExceptionCode err = ioByteCount > left ? readErr : noErr;
        ioByteCount = std::clamp(ioByteCount, SInt32(0), left);
        std::memcpy(buffer, mBytes.data() + mMarker, size_t(ioByteCount));
        mMarker += ioByteCount;
        return err;
    }

private:
    const std::string& mBytes;
};

// Font IDs from 16384 up come in blocks of 512 per script, starting with script 1: 19456 is 3072
// above the base, 3072 / 512 is 6, so its script is 7. Lower IDs count as script 0, Roman.
int ScriptOfFont(SInt16 font)
{
    return font < 16384 ? 0 : (font - 16384) / 512 + 1;
}

// Hands out the next record of a sheet's list (none without a sheet); more says whether there was one.
template <typename List, typename Record>
void ServeNext(SVFCallbackData& data, const List* list, size_t& next, Record& record)
{
    // The end of a list is no error: error stays noErr, more is 0 and the record is left
    // untouched.
    data.error = noErr;
    data.more = 0;
    if (list && next < list->size()) {
        record = (*list)[next++];
        data.more = 1;
    }
}

} // namespace

std::string EncodeText(const std::string& utf8, UInt32 encoding)
{
    // ASCII bytes are the same in the 8-bit encodings and need no converter; from kUnicode up the
    // text goes through iconv, as UTF-16 takes two bytes even for ASCII.
    if (encoding < kUnicode && std::all_of(utf8.begin(), utf8.end(), [](char c) { return UInt8(c) < 0x80; }))
        return utf8;
    return Convert(utf8, "UTF-8", IconvName(encoding));
}

std::string DecodeText(const std::string& bytes, UInt32 encoding)
{
    // ASCII reads the same in every Mac script encoding.
    if (encoding < kUnicode && std::all_of(bytes.begin(), bytes.end(), [](char c) { return UInt8(c) < 0x80; }))
        return bytes;
    return Convert(bytes, IconvName(encoding), "UTF-8");
}

FSSpec FakeSpec(const std::string& name)
{
    FSSpec spec {};
    spec.vRefNum = -1;
    spec.parID = 2;
    // Names are cut to 63 bytes, so an entry of files under a longer name is not found through
    // such a spec.
    spec.name[0] = UInt8(std::min<size_t>(name.size(), 63));
    std::memcpy(spec.name + 1, name.data(), spec.name[0]);
    return spec;
}

// Makes a spec for a real folder on disk, unlike FakeSpec: the path gives an FSRef, that gives the
// folder's node ID, and this serves as the parent ID. If the folder can't be resolved, the spec
// comes back zeroed.
FSSpec SpecIn(const std::filesystem::path& folder, const std::string& name)
{
    FSRef ref {};
    FSCatalogInfo info {};
    FSSpec spec {};
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, nullptr) != noErr
        || FSGetCatalogInfo(&ref, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr) != noErr)
        return spec;
    Str255 pascal;
    pascal[0] = UInt8(std::min<size_t>(name.size(), 255));
    std::memcpy(pascal + 1, name.data(), pascal[0]);
    FSMakeFSSpec(kGrixVolumeRefNum, long(info.nodeID), pascal, &spec);
    return spec;
}

SVFakeHost* SVFakeHost::sCurrent = nullptr;

SVFakeHost::SVFakeHost()
{
    sCurrent = this;
    // From here until the destructor, files the plug-ins open through the guard go to this object.
    SVSetFileAccess(this);
}

SVFakeHost::~SVFakeHost()
{
    SVSetFileAccess(nullptr);
    sCurrent = nullptr;
    if (gParamBlock == &params) // the plug-ins must not call a host that is gone
        gParamBlock = nullptr;
    for (Handle h : {mCustomColumn, mCustomRow, mSheetName})
        if (h)
            DisposeHandle(h);
}

void SVFakeHost::Prepare(UInt32 flags, const FSSpec& file)
{
    // Wipes whatever an earlier run or a test left in params, so callbacks and other fields must
    // be set after Prepare.
    params = SVParamBlock {};
    params.flags = flags;
    params.file = file;
    for (Handle* h : {&mCustomColumn, &mCustomRow}) {
        if (*h)
            DisposeHandle(*h);
        *h = nullptr;
    }
    // Without the flag the handle stays null, which the plug-in can tell from a custom delimiter
    // that is empty.
    if (hasCustomColumn)
        mCustomColumn = HandleOf(customColumn);
    if (hasCustomRow)
        mCustomRow = HandleOf(customRow);
    params.callbacks[kSVSlotTextDelimiters] = DelimitersProc;
    params.callbacks[kSVSlotAlive] = IgnoreProc;
    params.callbacks[kSVSlotConvertAnchor] = IgnoreProc;
    params.callBack = ServiceProc;
    runMessage.clear();
}

SInt32 SVFakeHost::ServiceProc(XCallBackBlock* block)
{
    // Only the message is served; the other services answer nothing, as without an entry.
    if (sCurrent && block && block->selector == kXServiceSetError && block->args[0])
        sCurrent->runMessage = reinterpret_cast<const char*>(block->args[0]);
    return 0;
}

SInt32 SVFakeHost::CallPhase(XPluginMainProc main, SInt32 phase)
{
    // The block is new for each call; what a plug-in keeps between phases in the parameter block
    // lives on in params.
    XBlock block {};
    block.selector = kXSelectorRun;
    block.version = kXInterfaceVersion;
    block.paramBlock = &params;
    params.phase = phase;
    main(&block);
    return block.result;
}

SInt32 SVFakeHost::Run(XPluginMainProc main)
{
    XDescribe describe {};
    XBlock block {};
    block.selector = kXSelectorDescribe;
    block.version = kXInterfaceVersion;
    block.describe = &describe;
    main(&block);
    SInt32 result = block.result;
    // Stops at the first error, so after a failed phase no close is sent. This relies on the phase
    // numbers running without gaps from kSVPhaseInit to kSVPhaseClose.
    for (SInt32 phase = kSVPhaseInit; result == noErr && phase <= kSVPhaseClose; ++phase)
        result = CallPhase(main, phase);
    // Sent after failures too; its result is ignored, so the first error is what the caller sees.
    XBlock goodbye {};
    goodbye.selector = kXSelectorGoodbye;
    main(&goodbye);
    return result;
}

SInt32 SVFakeHost::RunImport(XPluginMainProc main, const std::string& fileName)
{
    return RunImport(main, FakeSpec(fileName));
}

SInt32 SVFakeHost::RunImport(XPluginMainProc main, const FSSpec& file)
{
    Prepare(kSVRunFile, file);
    // Only the records of the last run are cleared. Settings such as failCellNumber and countOnly
    // stay as the test set them.
    sheets.clear();
    delimiterCalls = 0;
    cellCount = 0;
    textBytes = 0;
    maxRow = 0;
    maxColumn = 0;
    params.callbacks[kSVSlotSheet] = AddSheetProc;
    params.callbacks[kSVSlotRow] = IgnoreProc;
    params.callbacks[kSVSlotColumn] = IgnoreProc;
    params.callbacks[kSVSlotCell] = AddCellProc;
    params.callbacks[kSVSlotMergedArea] = IgnoreProc;
    params.callbacks[kSVSlotNamedArea] = IgnoreProc;
    params.callbacks[kSVSlotFileInfo] = AddFileInfoProc;
    params.callbacks[kSVSlotPictureData] = PictureProc;
    return Run(main);
}

SInt32 SVFakeHost::RunCheckFile(XPluginMainProc main, const std::string& fileName)
{
    // Sends the one phase alone, without describe or goodbye, and leaves the sheet, row and cell
    // callbacks null.
    Prepare(kSVRunFile, FakeSpec(fileName));
    return CallPhase(main, kSVPhaseCheckFile);
}

SInt32 SVFakeHost::RunExport(XPluginMainProc main, UInt32 flags, const std::string& fileName)
{
    return RunExport(main, flags, FakeSpec(fileName));
}

SInt32 SVFakeHost::RunExport(XPluginMainProc main, UInt32 flags, const FSSpec& file)
{
    Prepare(flags, file);
    mNextSheet = 0;
    mSheet = nullptr;
    textOutput.clear();
    stylOutput.clear();
    hasStylOutput = false;
    // One slot serves both cases: with kSVRunCurrentSheet it answers with the chosen sheet,
    // otherwise it walks through the document.
    params.callbacks[kSVSlotSheet] = (flags & kSVRunCurrentSheet) ? CurrentSheetProc : NextSheetProc;
    params.callbacks[kSVSlotRow] = NextRowProc;
    params.callbacks[kSVSlotColumn] = NextColumnProc;
    params.callbacks[kSVSlotCell] = NextCellProc;
    params.callbacks[kSVSlotMergedArea] = NothingMoreProc;
    params.callbacks[kSVSlotNamedArea] = NothingMoreProc;
    params.callbacks[kSVSlotFileInfo] = IgnoreProc;
    params.callbacks[kSVSlotPictureData] = NothingMoreProc;
    params.callbacks[kSVSlotDocumentInfo] = [](SVFCallbackData* data) {
        SVFakeHost& host = *sCurrent;
        data->error = noErr;
        host.mSheetInfo.clear();
        for (const FakeSheet& sheet : host.document) {
            // Widened to size_t before multiplying, so the count of a huge generated sheet doesn't
            // overflow an int.
            const size_t cells = sheet.generate ? size_t(sheet.generatedRows) * sheet.generatedColumns
                                                : sheet.cells.size();
            host.mSheetInfo.push_back(SVFSheetInfo {SInt32(cells), 0});
        }
        // The array belongs to the host and stays valid until document info is asked for again.
        data->record.documentInfo.sheets = host.mSheetInfo.data();
    };
    const SInt32 result = Run(main);
    // The plug-in leaves its output handles in params and the host takes them over: the bytes are
    // copied, the handle is disposed of and the field nulled, so nothing frees it twice.
    if (params.textOutput) {
        textOutput = BytesOf(params.textOutput);
        DisposeHandle(params.textOutput);
        params.textOutput = nullptr;
    }
    if (params.stylOutput) {
        // Tells an empty style output from none at all.
        hasStylOutput = true;
        stylOutput = BytesOf(params.stylOutput);
        DisposeHandle(params.stylOutput);
        params.stylOutput = nullptr;
    }
    return result;
}

// Import callbacks

void SVFakeHost::AddSheetProc(SVFCallbackData* data)
{
    SVFakeHost& host = *sCurrent;
    data->error = host.addSheetError;
    if (data->error == noErr)
        host.sheets.emplace_back();
}

void SVFakeHost::AddCellProc(SVFCallbackData* data)
{
    SVFakeHost& host = *sCurrent;
    data->error = noErr;
    // Counted before the check, so failCellNumber starts at 1: with 3, two cells are taken, and
    // the third and later ones get addCellError. 0 turns this off.
    ++host.cellCount;
    if (host.failCellNumber != 0 && host.cellCount >= host.failCellNumber) {
        data->error = host.addCellError;
        return;
    }
    const SVFCellData& cell = data->record.cell;
    const SVFCellText* text = cell.content.text;
    // A cell must carry text and follow a successful sheet call, since it is added to the last
    // sheet.
    if (!text || host.sheets.empty()) {
        data->error = paramErr;
        return;
    }
    host.textBytes += text->textLength;
    host.maxRow = std::max(host.maxRow, cell.location.row);
    host.maxColumn = std::max(host.maxColumn, cell.location.column);
    // The totals above are already updated, so large imports can be checked without storing their
    // cells.
    if (host.countOnly)
        return;
    host.sheets.back().cells.push_back(RecordedCell {cell.location.row, cell.location.column,
        std::string(static_cast<const char*>(text->text), text->textLength), text->textEncoding, cell.percent});
}

void SVFakeHost::AddFileInfoProc(SVFCallbackData* data)
{
    sCurrent->fileInfoFormat = data->record.fileInfo.formatId;
    data->error = noErr;
}

void SVFakeHost::DelimitersProc(SVFCallbackData* data)
{
    SVFakeHost& host = *sCurrent;
    ++host.delimiterCalls;
    data->error = host.delimiterError;
    if (data->error != noErr)
        return;
    // The record works both ways: the plug-in's findings about the file are read first, then the
    // host's choices are written into it. The delimiter handles remain the host's, which disposes
    // of them in Prepare or its destructor.
    SVDelimiters& d = data->record.delimiters;
    host.fileText = d.fileText;
    host.fileStrayBytes = d.fileStrayBytes;
    host.filePage = d.filePage;
    host.fileColumns = d.fileColumns;
    d.columnKind = host.columnKind;
    d.rowKind = host.rowKind;
    d.flags = host.delimiterFlags;
    d.customColumn = host.mCustomColumn;
    d.customRow = host.mCustomRow;
    // A proposeEncoding function, when set, takes precedence over the fixed encoding.
    d.encoding = host.proposeEncoding ? host.proposeEncoding(d.fileText, d.filePage) : host.encoding;
}

void SVFakeHost::IgnoreProc(SVFCallbackData* data)
{
    data->error = noErr;
}

void SVFakeHost::PictureProc(SVFCallbackData* data)
{
    // A picture passes to the host, which keeps it; this one lets it go.
    data->error = noErr;
    if (data->record.picture.kind == kSVPictureQuickDraw && data->record.picture.data.picture)
        DisposeHandle(reinterpret_cast<Handle>(data->record.picture.data.picture));
}

void SVFakeHost::NothingMoreProc(SVFCallbackData* data)
{
    data->error = noErr;
    data->more = 0;
}

// Export callbacks

void SVFakeHost::ServeSheet(SVFCallbackData& data, const FakeSheet* sheet)
{
    data.error = noErr;
    // Also set when there is no sheet, so that later row, column and cell calls find nothing
    // instead of going on in the previous sheet.
    mSheet = sheet;
    data.more = sheet ? 1 : 0;
    if (!sheet)
        return;
    // Each sheet starts its rows, columns and cells from the beginning.
    mNextRow = mNextColumn = mNextCell = 0;
    SVFSheetData& record = data.record.sheet;
    record.columnWidth = sheet->columnWidth;
    record.rowHeight = 14;
    record.columnChars = sheet->columnChars;
    if (record.name) {
        // The name handle lives until the next sheet that asks for a name, so a plug-in that needs
        // it longer must copy it.
        if (mSheetName)
            DisposeHandle(mSheetName);
        mSheetName = nullptr;
        if (sheet->hasName) {
            // The bytes are UTF-16 whatever nameEncoding says; that field is passed on as the test
            // set it.
            const std::string utf16 = EncodeText(sheet->name, kUnicode);
            mSheetName = HandleOf(utf16);
        }
        record.name->name = mSheetName;
        record.name->encoding = mSheetName ? sheet->nameEncoding : 0;
    }
}

void SVFakeHost::NextSheetProc(SVFCallbackData* data)
{
    SVFakeHost& host = *sCurrent;
    host.ServeSheet(*data, host.mNextSheet < host.document.size() ? &host.document[host.mNextSheet++] : nullptr);
}

void SVFakeHost::CurrentSheetProc(SVFCallbackData* data)
{
    SVFakeHost& host = *sCurrent;
    // Moves no sheet cursor: another call gives the same sheet again, with its rows and cells
    // rewound.
    host.ServeSheet(*data, host.currentSheet < host.document.size() ? &host.document[host.currentSheet] : nullptr);
}

void SVFakeHost::NextRowProc(SVFCallbackData* data)
{
    SVFakeHost& host = *sCurrent;
    ServeNext(*data, host.mSheet ? &host.mSheet->rows : nullptr, host.mNextRow, data->record.row);
}

void SVFakeHost::NextColumnProc(SVFCallbackData* data)
{
    SVFakeHost& host = *sCurrent;
    ServeNext(*data, host.mSheet ? &host.mSheet->columns : nullptr, host.mNextColumn, data->record.column);
}

void SVFakeHost::NextCellProc(SVFCallbackData* data)
{
    SVFakeHost& host = *sCurrent;
    // A cellError ends the call before the cursor moves or anything else in the data is written.
    data->error = host.cellError;
    if (data->error != noErr)
        return;
    data->more = 0;
    if (!host.mSheet)
        return;
    const FakeSheet& sheet = *host.mSheet;
    FakeCell generated {};
    if (sheet.generate) {
        // A sheet with no rows or columns has a product of 0 and returns here, before the
        // divisions below.
        if (host.mNextCell >= size_t(sheet.generatedRows) * sheet.generatedColumns)
            return;
        // Cells run row by row, counted from 1: with 3 columns, index 4 gives row 4 / 3 + 1 = 2
        // and column 4 % 3 + 1 = 2.
        generated.row = UInt16(host.mNextCell / sheet.generatedColumns + 1);
        generated.column = UInt16(host.mNextCell % sheet.generatedColumns + 1);
        generated.text = sheet.generate(generated.row, generated.column);
        ++host.mNextCell;
    } else if (host.mNextCell >= sheet.cells.size()) {
        return;
    }
    const FakeCell& cell = sheet.generate ? generated : sheet.cells[host.mNextCell++];
    data->more = 1;
    SVFCellData& record = data->record.cell;
    record.location = GridCell {cell.row, cell.column};
    // Style and text are buffers of the plug-in and are filled only when it supplied them. A cell
    // without a style sets just the alignment.
    if (SVFCellStyle* style = record.content.style) {
        if (cell.style)
            *style = *cell.style;
        else
            style->alignment = UInt8(cell.alignment << kSVHorizontalShift);
    }
    if (SVFCellText* text = record.content.text) {
        // 8-bit text comes in the script encoding of the first run's font.
        UInt32 wanted = text->textEncoding;
        // The plug-in's 8-bit request is replaced by the encoding of the first run's script, whose
        // number serves as the encoding; without runs, or with script 0, it is Mac Roman.
        // textEncoding reports the choice back.
        if (wanted < kUnicode)
            wanted = cell.runs.empty() || ScriptOfFont(cell.runs[0].style.font) == 0 ? kMacRoman
                : UInt32(ScriptOfFont(cell.runs[0].style.font));
        // Given UTF-16 units go out unconverted, so a test can pass sequences that UTF-8 text
        // can't express. Other encodings use cell.text.
        if (!cell.units.empty() && wanted >= kUnicode && wanted != kUTF8)
            host.mCellBytes.assign(reinterpret_cast<const char*>(cell.units.data()), cell.units.size() * 2);
        else
            host.mCellBytes = EncodeText(cell.text, wanted);
        // Copied into the host, as a generated cell ends with this call; the text and run pointers
        // hold until the next cell is served.
        host.mCellRuns = cell.runs;
        text->text = host.mCellBytes.data();
        text->textLength = UInt32(host.mCellBytes.size());
        text->textEncoding = wanted;
        text->runs = host.mCellRuns.empty() ? nullptr : host.mCellRuns.data();
        text->runCount = UInt32(host.mCellRuns.size());
        if (text->altData)
            text->altData->kind = cell.valueKind;
    }
}

// Files

std::unique_ptr<LStream> SVFakeHost::OpenForReading(const FSSpec& spec)
{
    const auto found = files.find(NameOf(spec));
    if (found == files.end())
        Throw_(-43); // fnfErr
    return std::make_unique<FakeReadStream>(found->second);
}

std::unique_ptr<LStream> SVFakeHost::CreateForWriting(const FSSpec& spec, OSType fileType, OSType creator)
{
    const std::string name = NameOf(spec);
    if (files.count(name))
        Throw_(-48); // dupFNErr
    // The empty entry exists at once, so creating the same name again fails even while the first
    // stream is open. The bytes arrive when the stream closes.
    files[name];
    fileTypes[name] = {fileType, creator};
    return std::make_unique<FakeWriteStream>(files, name, discardWrites ? &discardedBytes : nullptr,
                                             FakeWriteStream::Kind::kNewFile);
}

std::unique_ptr<LStream> SVFakeHost::CreateReplacement(const FSSpec& target)
{
    // Needs no check for an existing name, and the target's entry stays unchanged until
    // CommitReplacement.
    return std::make_unique<FakeWriteStream>(files, NameOf(target), discardWrites ? &discardedBytes : nullptr,
                                             FakeWriteStream::Kind::kReplacement);
}

void SVFakeHost::CommitReplacement(LStream& replacement)
{
    // A stream of another class makes the cast throw std::bad_cast.
    dynamic_cast<FakeWriteStream&>(replacement).Store();
}

void SVFakeHost::Delete(const FSSpec& spec) noexcept
{
    // An absent name is no error. A new file's stream must be closed first, since its destructor
    // would put the entry back.
    files.erase(NameOf(spec));
    fileTypes.erase(NameOf(spec));
}

} // namespace grixtest
