// One worksheet or chart sheet substream, read in one pass over its records:
// column widths, default row height, merged areas, ROW records and the cell
// records, whether or not the sheet has an INDEX record (INDEX and DBCELL
// are not needed for that pass and are stepped over, so their offsets cannot
// mislead it). Embedded chart substreams are skipped whole.
#pragma once

#include "plugins/excel/sheet/ExCell.h"
#include "plugins/excel/sheet/ExColInfoList.h"
#include "plugins/excel/records/ExLargeList.h"
#include "plugins/excel/sheet/ExSheetObjects.h"

#include <vector>

class ExRecordStream;
class ExRecordVariants;
class ExWorkbook;
struct ExBoundSheet;

using ExCellList = ExLargeList<ExCell>;

struct ExMergedArea {
    UInt16 firstRow; // 0-based, inclusive
    UInt16 lastRow;
    UInt16 firstColumn;
    UInt16 lastColumn;
};

class ExSheet {
public:
    // Reads the sheet at the bound sheet's offset. Each record read is taken
    // from ioBudget (bytes); substreams that overlap again and again exhaust
    // it and throw kErrNotReadable. Throws the host's keep-alive error. The
    // workbook's globals decode the sheet's text boxes.
    ExSheet(const ExRecordStream& stream, const ExRecordVariants& variants, const ExWorkbook& book,
        const ExBoundSheet& bound, UInt64& ioBudget);

    // A worksheet (rows and cells) or a chart sheet (neither); other kinds,
    // and an offset without a BOF record, are not read.
    bool IsSheetReadable() const { return mType == kWorksheet || mType == kChart; }
    bool IsRegularSheet() const { return mType == kWorksheet; }

    const std::vector<UniChar>& GetSheetName() const { return mName; }
    UInt16 GetDefaultRowHeight() const { return mDefaultRowHeight; } // twips
    UInt16 GetDefaultColumnWidth() const { return mColumns.GetDefaultColumnWidth(); }
    const ExColInfoList& GetColumnInfo() const { return mColumns; }

    // The rows in row order, each with its cells in column order: those with
    // a ROW record and those known only from their cells. Made as they are
    // walked, from the ROW records and the cells, both kept in row order.
    class RowWalk {
    public:
        explicit RowWalk(const ExSheet& sheet) : mSheet(sheet) {}
        // The next row into row; false after the last.
        bool Next(ExRow& row);

    private:
        const ExSheet& mSheet;
        size_t mRecord = 0;
        size_t mCell = 0;
    };
    const ExCellList& GetCells() const { return mCells; }
    const std::vector<ExMergedArea>& GetMergedAreas() const { return mMerged; }
    const std::vector<ExGraphicObject>& GetGraphicObjects() const { return mObjects.GetGraphicObjects(); }
    // The drawing layer's objects of the sheet's drawing records.
    const std::vector<ExDrawing>& GetDrawings() const { return mObjects.GetDrawings(); }
    // The groups of those records that place shapes.
    const std::vector<ExShapeGroup>& GetGroups() const { return mObjects.GetGroups(); }
    // Cell records (a MULRK or MULBLANK counts once).
    UInt64 CalculateCellCount() const { return mCells.size(); }
    // Whether values beyond the rows and columns a sheet holds were left out
    // (formatted empty cells there are left out without counting).
    bool WasCut() const { return mCut; }

    // The last 0-based row and column a sheet holds.
    static constexpr UInt16 kLastRow = 65533;
    static constexpr UInt16 kLastColumn = 255;

private:
    static constexpr UInt16 kWorksheet = 0x0010;
    static constexpr UInt16 kChart = 0x0020;

    void ScanSheet(const ExRecordStream& stream, const ExRecordVariants& variants, UInt32 offset, UInt64& ioBudget);
    void AddCell(const ExRecord& record);
    void AddRowRecord(const ExRecord& record);
    void ReadMergedCells(const ExRecord& record);
    // The cells and the ROW records into row order for RowWalk.
    void SortRows();
    // Cells in (row, column) order where two records name one cell: the later
    // record is the cell, as in the spreadsheet program.
    void DropOverwrittenCells();

    std::vector<UniChar> mName;
    UInt16 mType = 0;
    UInt16 mDefaultRowHeight = 260;
    ExColInfoList mColumns;
    ExLargeList<ExRowRecord> mRowRecords; // one for each row, the last the file gave
    ExCellList mCells;
    std::vector<ExMergedArea> mMerged;
    ExSheetObjects mObjects;
    bool mCut = false;
};
