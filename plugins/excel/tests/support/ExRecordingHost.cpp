/*
 * Runs a plug-in's entry point in this process: a parameter block full of callbacks goes through
 * describe, the import phases and goodbye, and what the callbacks receive is copied into plain
 * structs. The callbacks are captureless lambdas, so they find their host through the static
 * sCurrent, and one host can be live at a time. A sheet callback has to come before the row,
 * column, cell, merged-area and picture callbacks, because these append to the last sheet
 * recorded. Texts, runs and styles are copied out during the callback, so tests can read them
 * after the plug-in has finished.
 */
#include "plugins/excel/tests/support/ExRecordingHost.h"

#include "plugins/excel/tests/support/ExTestStreams.h"
#include "plugins/common/SVPluginGuard.h"
#include "protocol/XFont.h"

namespace extest {

namespace {

// The length is in bytes, not units: 6 bytes give 3 units, and an odd last byte is dropped. A null
// pointer gives an empty text.
std::u16string Units(const void* text, UInt32 bytes)
{
    const UniChar* units = static_cast<const UniChar*>(text);
    return units ? std::u16string(units, units + bytes / 2) : std::u16string();
}

// Takes the whole handle by its size, so zero bytes inside survive. A null handle gives an empty
// string.
std::string Bytes8(Handle h)
{
    return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string();
}

// Rows and columns share this form. hasStyle tells a line without a style from one whose style is
// all zero.
HostLine LineOf(const SVFCellContentData& content, UInt16 number, UInt32 size, SInt16 chars, UInt16 flags)
{
    HostLine line {number, size, chars, flags, content.style != nullptr, {}};
    if (content.style)
        line.style = *content.style;
    return line;
}

} // namespace

ExRecordingHost* ExRecordingHost::sCurrent = nullptr;

const HostCell* HostSheet::Cell(UInt16 row, UInt16 column) const
{
    // The first match wins if a cell was delivered twice. The pointer goes into the vector, so it
    // holds until cells grows or the sheets are cleared.
    for (const HostCell& cell : cells)
        if (cell.row == row && cell.column == column)
            return &cell;
    return nullptr;
}

ExRecordingHost::ExRecordingHost()
{
    // A later host takes over both the callbacks and the file access, and the destructor clears
    // both without restoring an earlier one.
    sCurrent = this;
    SVSetFileAccess(this);
}

ExRecordingHost::~ExRecordingHost()
{
    SVSetFileAccess(nullptr);
    sCurrent = nullptr;
    // The block is a member and dies with this object, so a global still pointing at it would
    // dangle. A pointer to some other block is left alone.
    if (gParamBlock == &mParams)
        gParamBlock = nullptr;
}

std::unique_ptr<LStream> ExRecordingHost::OpenForReading(const FSSpec& spec)
{
    // The name is a Pascal string, its length in byte 0 and its characters from byte 1. Volume and
    // directory play no part in the lookup, and the match is exact, case included.
    const auto found = files.find(std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]));
    if (found == files.end())
        Throw_(-43); // fnfErr
    return StreamOf(found->second);
}

std::unique_ptr<LStream> ExRecordingHost::CreateForWriting(const FSSpec&, OSType, OSType)
{
    Throw_(-61); // wrPermErr
}

std::unique_ptr<LStream> ExRecordingHost::CreateReplacement(const FSSpec&)
{
    Throw_(-61);
}

void ExRecordingHost::CommitReplacement(LStream&)
{
    Throw_(-61);
}

void ExRecordingHost::Prepare(const std::string& fileName)
{
    // Starts from a zeroed block, so nothing a plug-in left there in an earlier run carries over.
    // The slots not filled below stay null.
    mParams = SVParamBlock {};
    mParams.flags = kSVRunFile;
    mParams.file.vRefNum = -1;
    mParams.file.parID = 2;
    // Names are cut at 63 bytes, and OpenForReading then looks for the cut name, so keys in files
    // must not be longer.
    mParams.file.name[0] = UInt8(std::min<size_t>(fileName.size(), 63));
    std::memcpy(mParams.file.name + 1, fileName.data(), mParams.file.name[0]);
    mParams.callBack = [](XCallBackBlock* block) -> SInt32 {
        // Requests are counted even when no service is set; the answer is then 0.
        if (block->selector == kXServicePicture) {
            ++sCurrent->pictureRequests;
            return sCurrent->pictureService ? sCurrent->pictureService(block) : 0;
        }
        if (block->selector != kXServiceFont)
            return 0;
        ExRecordingHost& host = *sCurrent;
        ++host.fontRequests;
        host.lastFontName = reinterpret_cast<const XFont*>(block->args[0])->name;
        // A number given for this very name goes before the general fontNumber.
        const auto known = host.fontNumbers.find(host.lastFontName);
        return known != host.fontNumbers.end() ? known->second : host.fontNumber;
    };
    mParams.callbacks[kSVSlotSheet] = [](SVFCallbackData* data) {
        const SVFSheetData& sheet = data->record.sheet;
        HostSheet recorded {};
        recorded.data = sheet;
        // The record copied above still holds the plug-in's name pointer, so the name's text and
        // encoding are taken out separately. A sheet without a name record keeps an empty name.
        if (sheet.name) {
            const Handle name = sheet.name->name;
            recorded.name = name ? Units(*name, UInt32(GetHandleSize(name))) : u"";
            recorded.nameEncoding = sheet.name->encoding;
        }
        sCurrent->sheets.push_back(recorded);
    };
    mParams.callbacks[kSVSlotRow] = [](SVFCallbackData* data) {
        const SVFRowData& row = data->record.row;
        sCurrent->sheets.back().rows.push_back(LineOf(row.content, row.row, row.height, 0, row.flags));
    };
    mParams.callbacks[kSVSlotColumn] = [](SVFCallbackData* data) {
        const SVFColumnData& column = data->record.column;
        sCurrent->sheets.back().columns.push_back(
            LineOf(column.content, column.column, column.width, column.widthChars, column.flags));
    };
    mParams.callbacks[kSVSlotCell] = [](SVFCallbackData* data) {
        ExRecordingHost& host = *sCurrent;
        // Cells are numbered here only while an error is set. With failCell 3, cells 1 and 2 are
        // recorded and the third and later ones are refused; with 0 the first is refused already.
        // Refused cells are left out of cellCount.
        if (host.cellError != noErr && ++host.mCellsSeen >= host.failCell) {
            data->error = host.cellError;
            return;
        }
        ++host.cellCount;
        if (!host.keepCells)
            return;
        const SVFCellData& cell = data->record.cell;
        // The values follow the field order of HostCell, so a field added in the middle there must
        // be added here too.
        HostCell recorded {cell.location.row, cell.location.column, {}, {}, cell.content.style != nullptr, {}, {}, {},
            cell.percent, false, {}};
        if (cell.content.style)
            recorded.style = *cell.content.style;
        if (const SVFCellText* text = cell.content.text) {
            recorded.text = Units(text->text, text->textLength);
            recorded.textEncoding = text->textEncoding;
            if (text->runs)
                recorded.runs.assign(text->runs, text->runs + text->runCount);
            if (text->altData) {
                recorded.value = *text->altData;
                recorded.formatCode = Units(text->altData->formatText, text->altData->formatLength);
                // The copied record's pointers are cleared once their texts are taken, so no test
                // can follow them after the callback.
                recorded.value.formatText = nullptr;
                // Tells an empty value text from none at all, which look the same in valueText.
                recorded.hasValueText = text->altData->valueText != nullptr;
                recorded.valueText = Units(text->altData->valueText, text->altData->valueTextLength);
                recorded.value.valueText = nullptr;
            }
        }
        host.sheets.back().cells.push_back(recorded);
    };
    mParams.callbacks[kSVSlotMergedArea] = [](SVFCallbackData* data) {
        sCurrent->sheets.back().merged.push_back(data->record.mergedArea);
    };
    mParams.callbacks[kSVSlotNamedArea] = [](SVFCallbackData* data) {
        const SVFNamedArea& area = data->record.namedArea;
        sCurrent->names.push_back({area.sheetIndex, {area.topLeft, area.bottomRight},
            std::string(static_cast<const char*>(area.name), area.nameLength)});
    };
    mParams.callbacks[kSVSlotFileInfo] = [](SVFCallbackData* data) {
        ExRecordingHost& host = *sCurrent;
        host.hasFileInfo = true;
        host.title = Bytes8(data->record.fileInfo.title);
        host.subject = Bytes8(data->record.fileInfo.subject);
        host.author = Bytes8(data->record.fileInfo.author);
        host.fileInfoFormat = data->record.fileInfo.formatId;
    };
    mParams.callbacks[kSVSlotAlive] = [](SVFCallbackData* data) { data->error = sCurrent->aliveError; };
    mParams.callbacks[kSVSlotPictureData] = [](SVFCallbackData* data) {
        const SVFPictureData& picture = data->record.picture;
        HostPicture recorded {};
        if (picture.anchor) {
            recorded.anchor = picture.anchor->anchor.place.cells;
            recorded.objectKind = picture.anchor->objectKind;
            recorded.anchorFlags = picture.anchor->anchor.flags;
            // The pixels are read only from an absolute anchor; otherwise they stay zero.
            if (recorded.anchorFlags & kSVAnchorAbsolute)
                recorded.pixels = picture.anchor->anchor.place.pixels;
        }
        recorded.bytes = Bytes8(Handle(picture.data.picture));
        if (const SVFTextBoxData* box = picture.textBox) {
            recorded.hasTextBox = true;
            // The record is copied whole, then its pointers are cleared; text and runs are read
            // from the original box.
            recorded.textBox = *box;
            recorded.textBox.text = nullptr;
            recorded.textBox.runs = nullptr;
            recorded.text = Units(box->text, box->textLength);
            if (box->runs)
                recorded.runs.assign(box->runs, box->runs + box->runCount);
        }
        if (const SVFPreviewData* preview = picture.preview) {
            recorded.hasPreview = true;
            recorded.previewFrame = preview->frame;
            recorded.previewBytes = Bytes8(Handle(preview->picture));
            // The preview's handle is released here like the picture's below, so its bytes must be
            // copied first.
            if (preview->picture)
                DisposeHandle(Handle(preview->picture));
        }
        sCurrent->sheets.back().pictures.push_back(recorded);
        if (picture.data.picture) // the host owns it now
            DisposeHandle(Handle(picture.data.picture));
    };
    mParams.callbacks[kSVSlotConvertAnchor] = [](SVFCallbackData* data) {
        // A sheet of equal columns and rows.
        SVObjectAnchor& anchor = data->record.anchor.anchor;
        // An anchor already in pixels is left as it is, which keeps a second call from converting
        // it again.
        if (anchor.flags & kSVAnchorAbsolute)
            return;
        // A copy, so that writing the pixels cannot disturb the cell values still being read.
        const SVAnchorCells cells = anchor.place.cells;
        const SInt32 width = sCurrent->columnPixels;
        const SInt32 height = sCurrent->rowPixels;
        // Columns and rows count from 1; offsets are 1024ths of a column and 256ths of a row. With
        // 64-pixel columns, column 3 at offset 512 gives 2 * 64 + 32 = 160; with 20-pixel rows,
        // row 2 at offset 128 gives 20 + 10 = 30.
        anchor.place.pixels = {(cells.firstColumn - 1) * width + cells.firstColumnOffset * width / 1024,
            (cells.firstRow - 1) * height + cells.firstRowOffset * height / 256,
            (cells.lastColumn - 1) * width + cells.lastColumnOffset * width / 1024,
            (cells.lastRow - 1) * height + cells.lastRowOffset * height / 256};
        anchor.flags = SInt16(anchor.flags | kSVAnchorAbsolute);
    };
    mParams.callbacks[kSVSlotTextDelimiters] = [](SVFCallbackData*) {};
}

SInt32 ExRecordingHost::CallPhase(XPluginMainProc main, SInt32 phase)
{
    // The outer block is new for each phase, while mParams is shared, so what the plug-in keeps
    // there lasts from one phase to the next. Prepare must have run before.
    XBlock block {};
    block.selector = kXSelectorRun;
    block.version = kXInterfaceVersion;
    block.paramBlock = &mParams;
    mParams.phase = phase;
    main(&block);
    return block.result;
}

SInt32 ExRecordingHost::Import(XPluginMainProc main, const std::string& fileName)
{
    Prepare(fileName);
    // The counters cellCount, fontRequests and pictureRequests are not reset, so they add up over
    // several imports by one host.
    sheets.clear();
    names.clear();
    hasFileInfo = false;
    mCellsSeen = 0;
    XDescribe describe {};
    XBlock block {};
    block.selector = kXSelectorDescribe;
    block.version = kXInterfaceVersion;
    block.describe = &describe;
    main(&block);
    SInt32 result = block.result;
    for (SInt32 phase = kSVPhaseInit; result == noErr && phase <= kSVPhaseClose; ++phase)
        result = CallPhase(main, phase);
    // Goodbye is sent after a failure too, and its own result is ignored so that the earlier one
    // is returned.
    XBlock goodbye {};
    goodbye.selector = kXSelectorGoodbye;
    main(&goodbye);
    return result;
}

SInt32 ExRecordingHost::CheckFile(XPluginMainProc main, const std::string& fileName)
{
    // Sends neither describe nor goodbye, and leaves the records of an earlier import in place.
    Prepare(fileName);
    return CallPhase(main, kSVPhaseCheckFile);
}

} // namespace extest
