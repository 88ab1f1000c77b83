#include "plugins/excel/sheet/ExSheet.h"

#include "framework/core/LException.h"
#include "plugins/common/SVImporter.h"
#include "plugins/excel/ExRecordVariants.h"
#include "plugins/excel/globals/ExBoundSheet.h"
#include "plugins/excel/records/ExContinueReader.h"
#include "plugins/excel/records/ExRecordStream.h"
#include "protocol/XPluginProtocol.h"

#include <algorithm>
#include <cstring>

namespace {

// Tells the host the reader is alive; its error (a cancel) stops the reading.
void KeepAlive()
{
    SVFCallbackData data {};
    SVImporter::IAmAlive(data);
    SVThrowIfCallbackError(data);
}

// The smallest data length of each cell record that holds what the reader takes from it.
UInt16 MinimumLength(UInt16 id)
{
    switch (id) {
    case kRecBlank: return 6;
    case kRecLabel: case kRecBoolErr: case kRecRString: return 8;
    case kRecLabelSST: case kRecRK: return 10;
    case kRecNumber: case kRecFormula: return 14;
    case kRecMulBlank: return 8;
    case kRecMulRK: return 12;
    default: return 6;
    }
}

constexpr UInt32 kRecordsBetweenKeepAlives = 1 << 16;

// The cell and ROW records from offset to the sheet's EOF, those of nested
// substreams included: the lists are sized once from them instead of
// growing, which costs copies and fresh pages on large sheets.
struct RecordCounts {
    size_t cells = 0;
    size_t rows = 0;
};

RecordCounts CountRecords(const ExRecordStream& stream, const ExRecordVariants& variants, UInt32 offset)
{
    RecordCounts counts;
    UInt32 level = 0;
    ExRecord record;
    while (stream.ReadRecord(offset, record)) {
        offset = record.End();
        const UInt16 id = record.header.id;
        if (id == kRecBOF) {
            ++level;
        } else if (id == kRecEOF) {
            if (level == 0)
                break;
            --level;
        } else if (id == kRecRow) {
            ++counts.rows;
        } else if (variants.IsCellRecord(id) || id == kRecFormula3 || id == kRecFormula4) {
            ++counts.cells;
        }
    }
    return counts;
}

} // namespace

ExSheet::ExSheet(const ExRecordStream& stream, const ExRecordVariants& variants, const ExWorkbook& book,
    const ExBoundSheet& bound, UInt64& ioBudget)
    : mName(bound.name), mObjects(stream, variants, book)
{
    KeepAlive();
    ExRecord bof;
    if (!stream.ReadRecord(bound.offset, bof) || bof.header.id != kRecBOF || bof.header.length < 4)
        return;
    mType = GetLE16(bof.data + 2);
    if (!IsSheetReadable())
        return;
    ScanSheet(stream, variants, bof.End(), ioBudget);
    SortRows();
    KeepAlive();
}

void ExSheet::ScanSheet(const ExRecordStream& stream, const ExRecordVariants& variants, UInt32 offset,
    UInt64& ioBudget)
{
    const bool cells = IsRegularSheet();
    if (cells) {
        const RecordCounts counts = CountRecords(stream, variants, offset);
        mCells.reserve(counts.cells);
        mRowRecords.reserve(counts.rows);
    }
    UInt32 level = 0;
    UInt32 sinceKeepAlive = 0;
    ExRecord record;
    while (stream.ReadRecord(offset, record)) {
        const UInt32 size = 4u + record.header.length;
        if (ioBudget < size)
            Throw_(kErrNotReadable);
        ioBudget -= size;
        if (++sinceKeepAlive == kRecordsBetweenKeepAlives) {
            sinceKeepAlive = 0;
            KeepAlive();
        }
        offset = record.End();
        UInt16 id = record.header.id;
        if (id == kRecFormula3 || id == kRecFormula4)
            id = record.header.id = kRecFormula;
        // An embedded chart's substream, BOF to EOF, belongs to no cell.
        if (id == kRecBOF) {
            ++level;
            continue;
        }
        if (id == kRecEOF) {
            if (level == 0)
                break;
            --level;
            continue;
        }
        if (level > 0)
            continue;
        // The objects see every record, so they know which records follow which.
        offset = mObjects.AddRecord(record);
        switch (id) {
        case kRecDefColWidth:
            mColumns.ReadDefColWidth(record);
            break;
        case kRecColInfo:
            mColumns.ReadColInfo(record);
            break;
        case kRecMergedCells:
            ReadMergedCells(record);
            break;
        case kRecDefaultRowHeight:
            if (record.header.length >= 4)
                mDefaultRowHeight = GetLE16(record.data + 2);
            break;
        case kRecRow:
            if (cells)
                AddRowRecord(record);
            break;
        default:
            if (cells && variants.IsCellRecord(id))
                AddCell(record);
            break;
        }
    }
    mObjects.Finish();
}

void ExSheet::AddCell(const ExRecord& record)
{
    const UInt16 id = record.header.id;
    const UInt16 length = record.header.length;
    if (length < MinimumLength(id))
        return; // damaged: the cell is left out
    const UInt8* data = record.data;
    ExCell cell {record.offset, GetLE16(data), 0, id, 0, 0};
    UInt32 first = GetLE16(data + 2);
    UInt32 last = first;
    if (id == kRecMulRK || id == kRecMulBlank) {
        // The span is what the record's bytes hold, not its last-column field.
        const UInt32 entry = id == kRecMulRK ? 6 : 2;
        if ((length - 6u) % entry != 0)
            return;
        last = first + (length - 6u) / entry - 1;
    } else {
        cell.xf = GetLE16(data + 4);
    }
    // Formatted empty cells past the edges go without a word: nothing shown is missing.
    const bool holdsValue = id != kRecBlank && id != kRecMulBlank;
    if (cell.row > kLastRow || first > kLastColumn) {
        mCut = mCut || holdsValue;
        return;
    }
    if (last > kLastColumn) {
        mCut = mCut || holdsValue;
        last = kLastColumn;
    }
    cell.firstColumn = UInt8(first);
    cell.lastColumn = UInt8(last);
    mCells.push_back(cell);
}

void ExSheet::AddRowRecord(const ExRecord& record)
{
    if (record.header.length < 16)
        return;
    const UInt8* data = record.data;
    ExRowRecord row;
    row.row = GetLE16(data);
    row.firstColumn = GetLE16(data + 2);
    row.lastColumnPlus1 = GetLE16(data + 4);
    row.height = GetLE16(data + 6);
    row.flags = GetLE16(data + 12);
    row.xf = GetLE16(data + 14) & 0x0FFF;
    if (row.row > kLastRow)
        return; // formats of rows the sheet cannot hold; nothing of their content is lost
    mRowRecords.push_back(row);
}

void ExSheet::ReadMergedCells(const ExRecord& record)
{
    // Every MERGEDCELLS record adds its areas: the count field is not trusted,
    // the areas are those the record holds.
    if (record.header.length < 2)
        return;
    const size_t count = (record.header.length - 2u) / 8;
    for (size_t i = 0; i < count; ++i) {
        const UInt8* area = record.data + 2 + 8 * i;
        mMerged.push_back({GetLE16(area), GetLE16(area + 2), GetLE16(area + 4), GetLE16(area + 6)});
    }
}

void ExSheet::DropOverwrittenCells()
{
    // In column order a cell overlaps an earlier one of its row only if it
    // overlaps the one just before it.
    const auto overlaps = [this](size_t i) {
        return i > 0 && mCells[i].row == mCells[i - 1].row && mCells[i].firstColumn <= mCells[i - 1].lastColumn;
    };
    size_t i = 1;
    while (i < mCells.size() && !overlaps(i))
        ++i;
    if (i >= mCells.size())
        return;

    size_t rowStart = i;
    while (rowStart > 0 && mCells[rowStart - 1].row == mCells[i].row)
        --rowStart;
    ExCellList kept;
    kept.reserve(mCells.size());
    kept.assign(mCells.begin(), mCells.begin() + ptrdiff_t(rowStart));
    while (rowStart < mCells.size()) {
        size_t rowEnd = rowStart + 1;
        bool clash = false;
        for (; rowEnd < mCells.size() && mCells[rowEnd].row == mCells[rowStart].row; ++rowEnd)
            clash = clash || overlaps(rowEnd);
        if (!clash) {
            kept.insert(kept.end(), mCells.begin() + ptrdiff_t(rowStart), mCells.begin() + ptrdiff_t(rowEnd));
            rowStart = rowEnd;
            continue;
        }
        // Each column goes to the record furthest in the stream; runs of
        // columns of one record stay one cell.
        SInt32 owner[kLastColumn + 1];
        std::fill(std::begin(owner), std::end(owner), -1);
        for (size_t c = rowStart; c < rowEnd; ++c) {
            for (UInt32 column = mCells[c].firstColumn; column <= mCells[c].lastColumn; ++column) {
                if (owner[column] < 0 || mCells[size_t(owner[column])].offset < mCells[c].offset)
                    owner[column] = SInt32(c);
            }
        }
        for (UInt32 column = 0; column <= kLastColumn;) {
            if (owner[column] < 0) {
                ++column;
                continue;
            }
            UInt32 last = column;
            while (last < kLastColumn && owner[last + 1] == owner[column])
                ++last;
            ExCell piece = mCells[size_t(owner[column])];
            piece.firstColumn = UInt8(column);
            piece.lastColumn = UInt8(last);
            kept.push_back(piece);
            column = last + 1;
        }
        rowStart = rowEnd;
    }
    mCells = std::move(kept);
}

void ExSheet::SortRows()
{
    const auto cellOrder = [](const ExCell& a, const ExCell& b) {
        return a.row != b.row ? a.row < b.row : a.firstColumn < b.firstColumn;
    };
    if (!std::is_sorted(mCells.begin(), mCells.end(), cellOrder))
        std::stable_sort(mCells.begin(), mCells.end(), cellOrder);
    DropOverwrittenCells();
    const auto rowOrder = [](const ExRowRecord& a, const ExRowRecord& b) { return a.row < b.row; };
    if (!std::is_sorted(mRowRecords.begin(), mRowRecords.end(), rowOrder))
        std::stable_sort(mRowRecords.begin(), mRowRecords.end(), rowOrder);
    // A row written twice keeps its last ROW record.
    size_t kept = 0;
    for (size_t i = 0; i < mRowRecords.size(); ++i) {
        if (kept > 0 && mRowRecords[kept - 1].row == mRowRecords[i].row)
            --kept;
        mRowRecords[kept++] = mRowRecords[i];
    }
    mRowRecords.resize(kept);
}

bool ExSheet::RowWalk::Next(ExRow& row)
{
    const ExLargeList<ExRowRecord>& records = mSheet.mRowRecords;
    const ExCellList& cells = mSheet.mCells;
    if (mRecord >= records.size() && mCell >= cells.size())
        return false;
    const UInt32 recordRow = mRecord < records.size() ? records[mRecord].row : 0x10000;
    const UInt32 cellRow = mCell < cells.size() ? cells[mCell].row : 0x10000;
    row = ExRow {};
    row.record.row = UInt16(std::min(recordRow, cellRow));
    if (recordRow == row.record.row) {
        row.record = records[mRecord++];
        row.hasRecord = true;
    }
    row.firstCell = UInt32(mCell);
    while (mCell < cells.size() && cells[mCell].row == row.record.row)
        ++mCell;
    row.cellCount = UInt32(mCell - row.firstCell);
    return true;
}
