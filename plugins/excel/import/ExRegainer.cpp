/*
 * Finds the workbook stream, reads it into mWorkbook, then pushes the sheets and names to the host
 * through SVImporter. One of the Open methods has to succeed first, since HandleImport delivers
 * nothing without a workbook. Each delivery refills the shared mCallback, and the Fill methods put
 * pointers to members such as mText, mRuns and mRowStyle into it, so these must stay unchanged
 * until the host call returns. Errors from sheets, rows, cells, columns and merged areas are
 * thrown and end the import, while a refused name is passed over.
 */
#include "plugins/excel/import/ExRegainer.h"

#include "plugins/common/SVImporter.h"
#include "plugins/excel/ExRecordVariants.h"
#include "plugins/excel/compound/TPPSFile.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cmath>

namespace {

// Workbooks written by earlier builds decoded their texts with the workbook's
// code page whatever the fonts asked for.
constexpr UInt16 kFirstReencodedBuild = 7424;

// Lets a unique_ptr own a handle, so that DeliverSheet disposes of the sheet name also when a
// callback's error is thrown halfway through the sheet.
struct HandleDeleter {
    void operator()(Handle h) const { DisposeHandle(h); }
};

// From a 0-based file row to the host's 1-based one: row 0 becomes 1. Rows 0xFFFE and 0xFFFF
// become the host's marker for the last row; for 0xFFFF the plain sum would wrap to 0 in 16 bits.
UInt16 ToHostRow(UInt16 row)
{
    return row >= 0xFFFE ? kSVLastRowOrColumn : UInt16(row + 1);
}

// Cells this far ahead have their shared string's place in the index fetched, half as far its characters.
constexpr size_t kStringsAhead = 16;

// Starts bringing in the shared string of the cell at that place, if it has one (inlined always,
// as ExSST::Prefetch).
[[gnu::always_inline]] inline void PrefetchString(
    const ExSST& strings, const ExRecordStream& stream, const ExCellList& cells, size_t at, bool characters)
{
    // DeliverSheet asks for places beyond the current cell, so near the end of the list they lie
    // past it.
    if (at >= cells.size() || cells[at].id != kRecLabelSST)
        return;
    ExRecord record;
    // The string's index is the four bytes at offset 6, after row, column and XF, hence the
    // minimum length of 10.
    if (stream.ReadRecord(cells[at].offset, record) && record.header.length >= 10)
        strings.Prefetch(GetLE32(record.data + 6), characters);
}

} // namespace

ExRegainer::ExRegainer(const ExRecordVariants& variants) : mVariants(variants)
{
}

ExRegainer::~ExRegainer()
{
    if (mTextHandle)
        DisposeHandle(mTextHandle);
    mWorkbook.reset();
    ExFormat::CleanUp();
}

const PPS_BLOCK* ExRegainer::FindWorkbookStream(const TPPSFile& file, const ExRecordVariants& variants)
{
    constexpr UInt16 kBOF = 0x0809;
    for (const char* name : {"Workbook", "Book"}) {
        const PPS_BLOCK* entry = file.Search(file.Root(), name);
        if (!entry || entry->type != kPPSStream)
            continue;
        // Six bytes are enough to decide: record id at 0, length at 2, version at 4. A stream
        // shorter than that is passed over, and the next name is tried.
        const LargeBlock::FillBytes start = file.ReadStream(*entry, 6);
        if (start.size() == 6 && GetLE16(start.data()) == kBOF && GetLE16(start.data() + 4) == variants.GetBiffVersion())
            return entry;
    }
    return nullptr;
}

void ExRegainer::OpenExcelDocument(const TPPSFile& file)
{
    const PPS_BLOCK* entry = FindWorkbookStream(file, mVariants);
    if (!entry)
        Throw_(kErrNotReadable);
    OpenWorkbookStream(file.ReadStream(*entry));
}

void ExRegainer::OpenWorkbookStream(LargeBlock::FillBytes bytes)
{
    // The workbook is built on this stream and the cells are read from it again during delivery,
    // so it has to exist first and be kept as long as the workbook.
    mStream = std::make_unique<ExRecordStream>(std::move(bytes));
    mWorkbook = std::make_unique<ExWorkbook>(*mStream, mVariants);
    if (!mWorkbook->IsOwnVersion())
        Throw_(kErrNotReadable);
    // With variants that re-encode, build 7423 still counts as early and 7424 does not.
    // AddCellData looks at this flag to decide whether a file text goes through Reencode.
    mOldBuild = mVariants.ReencodesEarlyBuilds() && mWorkbook->GetBuild() < kFirstReencodedBuild;
    ExFormat::ReadINTLRecords();
}

// Starts from fresh working state on each call: progress is back at zero and every XF is mapped
// anew on first use. The result is true as soon as one sheet was cut, but the remaining sheets and
// the names are still delivered.
bool ExRegainer::HandleImport()
{
    if (!mWorkbook)
        return false;
    mCallback = {};
    mText = {};
    mAltData = {};
    mProgress = 0;
    mTotal = mWorkbook->CalculateCellCount();
    MakeDefaults();
    // Cells name formats by 16-bit index.
    mStyles.assign(std::min<size_t>(mWorkbook->GetXFCount(), 0x10000), MappedStyle {});
    if (!mTextHandle) {
        mTextHandle = NewHandle(0);
        ThrowIfMemFail_(mTextHandle);
    }
    bool cut = false;
    for (const auto& sheet : mWorkbook->GetSheets()) {
        DeliverSheet(*sheet);
        cut = cut || sheet->WasCut();
    }
    DeliverNames();
    return cut;
}

// The record only points to the name and to members of this object, so both must outlive the
// AddSheet call. The new name handle belongs to the caller.
void ExRegainer::FillSheetData(const ExSheet& sheet, SVFSheetData& record, SVSheetName& name)
{
    // Widths are in 1/256 of a character, with one character added. A width of 2048 gives 9
    // characters, and with a normal character 7 wide the column becomes 63.
    const double characters = sheet.GetDefaultColumnWidth() / 256.0 + 1;
    record.columnWidth = UInt16(std::trunc(mWorkbook->GetNormalCharWidth() * characters));
    // The top bit is not part of the height. The rest is in twentieths of a point and is cut to
    // whole points, so 255 gives 12.
    record.rowHeight = UInt16((sheet.GetDefaultRowHeight() & 0x7FFF) / 20);
    record.columnChars = SInt16(std::trunc(characters));
    record.flags = 0;
    mText = {};
    mText.runs = &mDefaultRun;
    mText.runCount = 1;
    record.content.style = &mDefaultStyle;
    record.content.text = &mText;
    name.encoding = mWorkbook->GetDefaultEncoding();
    const std::vector<UniChar>& units = sheet.GetSheetName();
    name.name = NewHandle(Size(units.size() * sizeof(UniChar)));
    ThrowIfMemFail_(name.name);
    if (!units.empty())
        std::memcpy(*name.name, units.data(), units.size() * sizeof(UniChar));
    record.name = &name;
}

// Returns true only if the row has something to tell the host: a height of its own, a format or
// being hidden. On false the record may be partly filled and must not be sent.
bool ExRegainer::FillRowData(const ExSheet& sheet, const ExRow& row, SVFRowData& record)
{
    if (!row.hasRecord)
        return false; // a row known only from its cells has the sheet's defaults
    const UInt16 defaultHeight = sheet.GetDefaultRowHeight() & 0x7FFF;
    UInt16 height = row.record.height & 0x7FFF;
    record.flags = 0;
    const bool hidden = row.record.flags & ExRowRecord::kRowHidden;
    if (hidden) {
        record.flags = kSVHiddenInFile | kSVHiddenNow;
        // A hidden row often has no height, so it takes the sheet's and then doesn't count as
        // differing.
        if (height == 0)
            height = defaultHeight;
    }
    const bool differs = height != defaultHeight;
    const bool formatted = row.record.flags & ExRowRecord::kRowFormatted;
    if (!formatted && !differs && !hidden)
        return false;
    record.height = height / 20;
    record.content = {};
    if (!formatted)
        return true;
    const MappedStyle* style = StyleOf(row.record.xf);
    // A format that does not exist is dropped, but a height of its own or the hidden state still
    // goes out, without content.
    if (!style)
        return differs || hidden;
    mRuns.assign(1, style->run);
    ApplyFormatColor(style->format, mRuns[0].style);
    mRowStyle = style->style;
    // The hidden bit shares a byte with the alignment. It is set on the copy in mRowStyle, because
    // the mapped style is shared with other rows and cells using the same XF.
    mRowStyle.alignment = UInt8((mRowStyle.alignment & ~kSVStyleHidden) | (hidden ? kSVStyleHidden : 0));
    mText = {};
    mText.runs = mRuns.data();
    mText.runCount = 1;
    record.content = {&mRowStyle, &mText};
    return true;
}

// The column counterpart of FillRowData, with the same meaning of the result. It uses mRuns,
// mRowStyle and mText too, so one filled record has to be delivered before the next is filled.
bool ExRegainer::FillColumnData(const ExSheet& sheet, const ExColInfo& entry, SVFColumnData& record)
{
    const UInt16 defaultWidth = sheet.GetDefaultColumnWidth();
    UInt16 width = entry.width;
    record.flags = 0;
    const bool hidden = entry.options & ExColInfo::kHidden;
    if (hidden) {
        record.flags = kSVHiddenInFile | kSVHiddenNow;
        if (width == 0)
            width = defaultWidth;
    }
    const bool differs = width != defaultWidth;
    // The low 12 bits are the XF index, and 15 is Excel's default cell format, so a column with it
    // counts as unformatted.
    const bool formatted = (entry.xf & 0x0FFF) != 15;
    if (!formatted && !differs && !hidden)
        return false;
    const double characters = width / 256.0 + 1;
    record.width = UInt32(std::trunc(mWorkbook->GetNormalCharWidth() * characters));
    record.widthChars = SInt16(std::trunc(characters));
    record.content = {};
    if (!formatted)
        return true;
    const MappedStyle* style = StyleOf(entry.xf & 0x0FFF);
    if (!style)
        return differs || hidden;
    mRuns.assign(1, style->run);
    ApplyFormatColor(style->format, mRuns[0].style);
    mRowStyle = style->style;
    mText = {};
    mText.runs = mRuns.data();
    mText.runCount = 1;
    record.content = {&mRowStyle, &mText};
    return true;
}

void ExRegainer::DeliverSheet(const ExSheet& sheet)
{
    SVSheetName name {};
    std::unique_ptr<std::remove_pointer_t<Handle>, HandleDeleter> nameOwner;
    mCallback = {};
    FillSheetData(sheet, mCallback.record.sheet, name);
    // Owned from here to the end of the function, so the name stays valid through all of the
    // sheet's callbacks.
    nameOwner.reset(name.name);
    SVImporter::AddSheet(mCallback);
    SVThrowIfCallbackError(mCallback);

    const ExCellList& cells = sheet.GetCells();
    const ExRecordStream& stream = mWorkbook->GetStream();
    const ExSST* strings = mWorkbook->GetStringsTable();
    ExSheet::RowWalk rows(sheet);
    ExRow row;
    while (rows.Next(row)) {
        mCallback = {};
        // A row with nothing special is not announced, but its cells below are delivered all the
        // same.
        if (FillRowData(sheet, row, mCallback.record.row)) {
            mCallback.record.row.row = UInt16(row.record.row + 1);
            SVImporter::AddRow(mCallback);
            SVThrowIfCallbackError(mCallback);
        }
        for (UInt32 i = row.firstCell; i < row.firstCell + row.cellCount; ++i) {
            if (strings) {
                PrefetchString(*strings, stream, cells, i + kStringsAhead, false);
                PrefetchString(*strings, stream, cells, i + kStringsAhead / 2, true);
            }
            const ExCell& cell = cells[i];
            // The count goes up before the record is read, so unreadable cells move the progress
            // as well. The first of 3 cells reports 33; -1 goes out when the total is zero.
            SInt16 percent = -1;
            if (mTotal > 0)
                percent = SInt16(std::trunc(100.0 * double(++mProgress) / double(mTotal)));
            ExRecord record;
            if (!stream.ReadRecord(cell.offset, record))
                continue;
            // One kept cell can stand for a span of columns, and each gets its own host cell. The
            // 32-bit counter can pass 255, where an 8-bit one would wrap and never end the loop.
            for (UInt32 column = cell.firstColumn; column <= cell.lastColumn; ++column)
                AddCellData(cell, record, UInt8(column), percent);
        }
    }

    const ExColInfoList& columns = sheet.GetColumnInfo();
    for (UInt32 column = 0; column < 256 && !columns.IsEmpty(); ++column) {
        const ExColInfo* entry = columns.GetEntry(UInt8(column));
        mCallback = {};
        if (!entry || !FillColumnData(sheet, *entry, mCallback.record.column))
            continue;
        mCallback.record.column.column = UInt16(column + 1);
        SVImporter::AddColumn(mCallback);
        SVThrowIfCallbackError(mCallback);
    }

    for (const ExMergedArea& area : sheet.GetMergedAreas()) {
        if (area.firstRow > area.lastRow || area.firstColumn > area.lastColumn)
            continue; // damaged
        mCallback = {};
        SVFMergedArea& merged = mCallback.record.mergedArea;
        // Column 3 becomes 4, while column 255 becomes the host's last-column marker, as ToHostRow
        // does for rows.
        merged.topLeft = {ToHostRow(area.firstRow), area.firstColumn >= 255 ? kSVLastRowOrColumn : UInt16(area.firstColumn + 1)};
        merged.bottomRight = {ToHostRow(area.lastRow), area.lastColumn >= 255 ? kSVLastRowOrColumn : UInt16(area.lastColumn + 1)};
        SVImporter::AddMergedCellsArea(mCallback);
        SVThrowIfCallbackError(mCallback);
    }
    DeliverPictures(sheet);
}

void ExRegainer::DeliverNames()
{
    for (const ExName& name : mWorkbook->GetNameList()) {
        // A name whose sheet has no position in the workbook can't be placed, so it is skipped
        // like one without text.
        const SInt32 sheet = mWorkbook->GetSheetPosition(name.sheet);
        if (sheet < 0 || name.text.empty())
            continue;
        mCallback = {};
        SVFNamedArea& area = mCallback.record.namedArea;
        area.sheetIndex = sheet + 1;
        area.topLeft = {ToHostRow(name.area.topLeft.row), UInt16(name.area.topLeft.column + 1)};
        area.bottomRight = {ToHostRow(name.area.bottomRight.row), UInt16(name.area.bottomRight.column + 1)};
        // Counted in elements of the text, unlike the byte lengths that cells pass.
        area.nameLength = UInt32(name.text.size());
        area.name = name.text.data();
        SVImporter::AddNamedArea(mCallback); // a name the host refuses does not stop the import
    }
}
