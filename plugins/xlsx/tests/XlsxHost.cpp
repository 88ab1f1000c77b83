/*
 * Drives the importer through its entry point, SVImporterMain, one phase at a time, and plays the
 * host's side of the conversation. Check stores the package under a fixed file name, resets the
 * parameter block and runs the check phase; Import then fills in the callback slots and runs the
 * remaining phases on that same block. The callbacks are static and find their host through
 * sCurrent, which allows one active host at a time. They copy what they are handed into sheets,
 * names and calls, because the records hold pointers that are not kept. Counts of pictures and
 * misplaced items are taken even when recording is off.
 */
#include "plugins/xlsx/tests/XlsxHost.h"

#include "framework/core/LException.h"
#include "plugins/common/SVGraphicsImport.h"
#include "plugins/common/SVImporter.h"
#include "testing/FuzzChecks.h"
#include "testing/XlsxTestSupport.h"
#include "protocol/XFont.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPicture.h"

#include <cstring>

namespace xlsxtest {

// Set by Check and cleared by the destructor. Destroying any host clears it, so the lifetimes of
// two hosts in use must not overlap.
XlsxHost* XlsxHost::sCurrent = nullptr;

namespace {

// The host takes the pictures it is given, recorded or not.
void DropPictureOf(SVFCallbackData* data, bool picture)
{
    // The flag comes first so that the picture field is read only for a picture callback; the
    // other callbacks carry a different kind of record.
    if (picture && data->record.picture.data.picture)
        KillPicture(data->record.picture.data.picture);
}

// The handle's size is in bytes and the text in 16-bit units, hence the halving: 10 bytes are 5
// units. A null handle gives an empty string.
std::string HandleText(Handle handle)
{
    if (!handle)
        return {};
    return Utf8Of(reinterpret_cast<const UniChar*>(*handle), size_t(GetHandleSize(handle)) / 2);
}

// The host's sheet: every column 64 pixels wide, every row 20 high (as OnConvertAnchor places them).
constexpr SInt32 kColumnPixels = 64;
constexpr SInt32 kRowPixels = 20;

// An anchor of cells and offsets inside them, or of pixels, within the sheet.
bool IsOnSheet(const SVObjectAnchor& anchor)
{
    // Edges may touch the sheet's border, and an anchor of no width or height passes, but one
    // whose right lies before its left, or bottom above its top, does not.
    if (anchor.flags & kSVAnchorAbsolute) {
        const SVAnchorPixels pixels = anchor.place.pixels;
        return pixels.left >= 0 && pixels.left <= pixels.right && pixels.right <= kSVMaxColumns * kColumnPixels
            && pixels.top >= 0 && pixels.top <= pixels.bottom && pixels.bottom <= grixtest::kLastSheetRow * kRowPixels;
    }
    // Offsets are fractions of a cell, in 1/1024 of a column's width and 1/256 of a row's height.
    // The full value is allowed and means the cell's far edge.
    const SVAnchorCells cells = anchor.place.cells;
    return grixtest::IsSheetPlace(cells.firstRow, cells.firstColumn) && grixtest::IsSheetPlace(cells.lastRow, cells.lastColumn)
        && cells.firstColumnOffset <= 1024 && cells.lastColumnOffset <= 1024 && cells.firstRowOffset <= 256
        && cells.lastRowOffset <= 256;
}

} // namespace

// Searches in the order of arrival, so the first of several records for one place is returned, and
// null when there is none. The pointer leads into the cells vector and is invalid once another
// cell is added.
const HostCell* HostSheet::Cell(UInt16 row, UInt16 column) const
{
    for (const HostCell& cell : cells) {
        if (cell.row == row && cell.column == column)
            return &cell;
    }
    return nullptr;
}

namespace {

// Check uses this both as the key of the stored package and for the file spec, and the two must
// agree for the importer to find its file.
constexpr const char* kFileName = "book.xlsx";

} // namespace

XlsxHost::XlsxHost() = default;

XlsxHost::~XlsxHost()
{
    sCurrent = nullptr;
}

// The block is new for each call, but mParams lives on between calls, so what the importer leaves
// there in one phase is present in the next.
SInt32 XlsxHost::Phase(SInt32 phase)
{
    XBlock block {};
    block.selector = kXSelectorRun;
    block.version = kXInterfaceVersion;
    block.paramBlock = &mParams;
    mParams.phase = phase;
    SVImporterMain(&block);
    return block.result;
}

// sCurrent has to be set before the phase runs, because OnService uses it. Resetting mParams also
// empties the callback slots, so during the check only the service callback is available.
SInt32 XlsxHost::Check(const std::string& package)
{
    mFiles.files[kFileName] = package;
    sCurrent = this;
    mParams = SVParamBlock {};
    mParams.flags = kSVRunFile;
    mParams.file = grixtest::FakeSpec(kFileName);
    mParams.callBack = OnService;
    return Phase(kSVPhaseCheckFile);
}

// Only the four counters start again from zero. Sheets, names and calls keep growing if a host
// imports twice, so comparing two recorded runs takes a new host for each.
SInt32 XlsxHost::Import(const std::string& package)
{
    if (const SInt32 check = Check(package); check != noErr)
        return check;
    pictureCount = 0;
    pictureBytes = 0;
    cellsOffSheet = 0;
    objectsOffSheet = 0;
    // The slots are filled after Check because Check clears the whole parameter block.
    mParams.callbacks[kSVSlotSheet] = OnSheet;
    mParams.callbacks[kSVSlotRow] = OnRow;
    mParams.callbacks[kSVSlotColumn] = OnColumn;
    mParams.callbacks[kSVSlotCell] = OnCell;
    mParams.callbacks[kSVSlotMergedArea] = OnMerged;
    mParams.callbacks[kSVSlotNamedArea] = OnName;
    mParams.callbacks[kSVSlotFileInfo] = OnInfo;
    mParams.callbacks[kSVSlotPictureData] = OnPicture;
    mParams.callbacks[kSVSlotConvertAnchor] = OnConvertAnchor;
    for (SInt32 phase = kSVPhaseInit; phase <= kSVPhaseClose; ++phase) {
        const SInt32 result = Phase(phase);
        if (result != noErr)
            return result; // the plug-in has closed itself after a failure
    }
    return noErr;
}

// Starts a new entry in sheets. The row, column, cell, merged area and picture callbacks add to
// the last entry, so when recording they need a sheet to have been announced first.
void XlsxHost::OnSheet(SVFCallbackData* data)
{
    data->error = noErr;
    if (!sCurrent->record) {
        DropPictureOf(data, false);
        return;
    }
    HostSheet sheet;
    sheet.defaults = data->record.sheet;
    if (data->record.sheet.name)
        sheet.name = HandleText(data->record.sheet.name->name);
    // The name's text has been copied by now; the pointer is cleared so that the kept record does
    // not refer to the importer's memory.
    sheet.defaults.name = nullptr;
    sCurrent->sheets.push_back(sheet);
    sCurrent->calls.push_back("sheet");
}

void XlsxHost::OnRow(SVFCallbackData* data)
{
    data->error = noErr;
    if (!sCurrent->record) {
        DropPictureOf(data, false);
        return;
    }
    SVFRowData row = data->record.row;
    // A row without a style gets a default one, which keeps rowStyles and rows the same length
    // with matching indexes. The content is cleared next, since its pointers must not be kept.
    sCurrent->sheets.back().rowStyles.push_back(row.content.style ? *row.content.style : SVFCellStyle {});
    row.content = {};
    sCurrent->sheets.back().rows.push_back(row);
    sCurrent->calls.push_back("row " + std::to_string(row.row));
}

void XlsxHost::OnColumn(SVFCallbackData* data)
{
    data->error = noErr;
    if (!sCurrent->record) {
        DropPictureOf(data, false);
        return;
    }
    SVFColumnData column = data->record.column;
    // Works like the row styles: one entry per column, in step with columns.
    sCurrent->sheets.back().columnStyles.push_back(column.content.style ? *column.content.style : SVFCellStyle {});
    column.content = {};
    sCurrent->sheets.back().columns.push_back(column);
    sCurrent->calls.push_back("column " + std::to_string(column.column));
}

void XlsxHost::OnCell(SVFCallbackData* data)
{
    data->error = noErr;
    if (!grixtest::IsSheetPlace(data->record.cell.location.row, data->record.cell.location.column))
        ++sCurrent->cellsOffSheet;
    if (!sCurrent->record) {
        DropPictureOf(data, false);
        return;
    }
    const SVFCellData& record = data->record.cell;
    HostSheet& sheet = sCurrent->sheets.back();
    // Counts from 1 within the current sheet, and 0 turns it off. With cellErrorAt at 3, two cells
    // are kept and the third is answered with cellError; as it is not stored, the size stays at 2
    // and later cells of that sheet get the error too.
    if (sCurrent->cellErrorAt && sheet.cells.size() + 1 >= sCurrent->cellErrorAt) {
        data->error = sCurrent->cellError;
        return;
    }
    HostCell cell {};
    cell.row = record.location.row;
    cell.column = record.location.column;
    if (record.content.style)
        cell.style = *record.content.style;
    if (const SVFCellText* text = record.content.text) {
        cell.text = Utf8Of(static_cast<const UniChar*>(text->text), text->textLength / 2);
        cell.runs.assign(text->runs, text->runs + text->runCount);
        if (text->altData) {
            cell.hasValue = true;
            cell.value = *text->altData;
            // Both texts are copied into strings of their own before the pointers in the copied
            // value are cleared. The lengths are in bytes, so they are halved.
            cell.formatCode = Utf8Of(static_cast<const UniChar*>(text->altData->formatText), text->altData->formatLength / 2);
            cell.value.formatText = nullptr;
            cell.hasValueText = text->altData->valueText != nullptr;
            cell.valueText
                = Utf8Of(static_cast<const UniChar*>(text->altData->valueText), text->altData->valueTextLength / 2);
            cell.value.valueText = nullptr;
        }
    }
    sheet.cells.push_back(cell);
    sCurrent->calls.push_back("cell " + std::to_string(cell.row) + "," + std::to_string(cell.column));
}

void XlsxHost::OnMerged(SVFCallbackData* data)
{
    data->error = noErr;
    if (!sCurrent->record) {
        DropPictureOf(data, false);
        return;
    }
    sCurrent->sheets.back().merged.push_back(data->record.mergedArea);
    sCurrent->calls.push_back("merged");
}

void XlsxHost::OnName(SVFCallbackData* data)
{
    data->error = noErr;
    if (!sCurrent->record) {
        DropPictureOf(data, false);
        return;
    }
    const SVFNamedArea& area = data->record.namedArea;
    // The name is copied as bytes by its length, unlike the 16-bit cell texts, and needs no
    // terminator.
    sCurrent->names.push_back(HostName {area.sheetIndex, area.topLeft, area.bottomRight,
        std::string(static_cast<const char*>(area.name), area.nameLength)});
    sCurrent->calls.push_back("name");
}

void XlsxHost::OnInfo(SVFCallbackData* data)
{
    data->error = noErr;
    if (!sCurrent->record) {
        DropPictureOf(data, false);
        return;
    }
    const SVFileInfo& info = data->record.fileInfo;
    sCurrent->title = HandleText(info.title);
    sCurrent->subject = HandleText(info.subject);
    sCurrent->author = HandleText(info.author);
    sCurrent->formatId = info.formatId;
    sCurrent->calls.push_back("info");
}

void XlsxHost::OnPicture(SVFCallbackData* data)
{
    data->error = noErr;
    ++sCurrent->pictureCount;
    // The size must be read before either path below disposes of the picture.
    if (const PicHandle handed = data->record.picture.data.picture)
        sCurrent->pictureBytes += size_t(GetHandleSize(Handle(handed)));
    const SVFPictureData& record = data->record.picture;
    // A picture without an anchor counts as lying outside the sheet.
    if (!record.anchor || !IsOnSheet(record.anchor->anchor))
        ++sCurrent->objectsOffSheet;
    if (!sCurrent->record) {
        DropPictureOf(data, true);
        return;
    }
    HostPicture picture {};
    picture.anchor = record.anchor ? record.anchor->anchor : SVObjectAnchor {};
    picture.objectKind = record.anchor ? record.anchor->objectKind : kSVObjectKindNone;
    picture.hasPicture = record.data.picture != nullptr;
    if (record.data.picture) {
        // Frame and bytes are taken first because KillPicture frees the handle; from then on only
        // the copies may be used.
        QDGetPictureBounds(record.data.picture, &picture.frame);
        const Handle bytes = reinterpret_cast<Handle>(record.data.picture);
        picture.bytes.assign(*bytes, size_t(GetHandleSize(bytes)));
        KillPicture(record.data.picture);
    }
    sCurrent->sheets.back().pictures.push_back(picture);
    sCurrent->calls.push_back("picture");
}

void XlsxHost::OnConvertAnchor(SVFCallbackData* data)
{
    data->error = noErr;
    SVObjectAnchor& anchor = data->record.anchor.anchor;
    // Copied before the pixels are written, since both forms belong to the same place member.
    // Column 2 with offset 512 becomes 64 + 32 = 96 pixels, and row 3 with offset 128 becomes 40 +
    // 10 = 50.
    const SVAnchorCells cells = anchor.place.cells;
    anchor.flags = kSVAnchorAbsolute;
    anchor.place.pixels.left = (cells.firstColumn - 1) * kColumnPixels + cells.firstColumnOffset * kColumnPixels / 1024;
    anchor.place.pixels.top = (cells.firstRow - 1) * kRowPixels + cells.firstRowOffset * kRowPixels / 256;
    anchor.place.pixels.right = (cells.lastColumn - 1) * kColumnPixels + cells.lastColumnOffset * kColumnPixels / 1024;
    anchor.place.pixels.bottom = (cells.lastRow - 1) * kRowPixels + cells.lastRowOffset * kRowPixels / 256;
}

SInt32 XlsxHost::OnService(XCallBackBlock* block)
{
    if (block->selector == kXServiceFont) {
        const XFont* font = reinterpret_cast<const XFont*>(block->args[0]);
        // The answer is numbered by request, not by name: the first gets 21, the next 22, even if
        // the name repeats. A request for cancelFontName also puts fontAnswer in the block's
        // result.
        sCurrent->fontRequests.push_back(font->name);
        if (!sCurrent->cancelFontName.empty() && sCurrent->cancelFontName == font->name)
            block->result = sCurrent->fontAnswer;
        return 20 + SInt32(sCurrent->fontRequests.size());
    }
    if (block->selector == kXServicePicture) {
        const SInt16 kind = SInt16(block->args[3]);
        sCurrent->pictureKinds.push_back(kind);
        if (sCurrent->pictureService)
            return sCurrent->pictureService(block);
        // Kind 6 is decoded as JPEG and kind 8 as PNG. Any other kind, or a failed copy, leaves
        // the output argument untouched.
        if (sCurrent->decodePictures && (kind == 6 || kind == 8)) {
            Handle bytes = nullptr;
            // The decoder takes a handle, so the image's bytes are copied into a temporary one,
            // which is disposed of here after the conversion.
            if (PtrToHand(reinterpret_cast<const void*>(block->args[0]), &bytes, long(block->args[1])) == noErr) {
                *reinterpret_cast<PicHandle*>(block->args[6]) = ConvertPictureWithQT(bytes, kind == 6 ? 'JPEG' : 'PNGf',
                    reinterpret_cast<const Rect*>(block->args[2]));
                DisposeHandle(bytes);
            }
        }
    }
    return 0;
}

} // namespace xlsxtest
