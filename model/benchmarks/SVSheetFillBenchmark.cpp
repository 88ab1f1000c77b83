// Filling a sheet through the list APIs, walking it in row order and exporting it.
// Counters: bytes_per_cell is the heap growth per stored cell, text bytes excluded.
#include "model/SVCellIterator.h"
#include "model/SVSheet.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr UInt16 kColumns = 250;
constexpr int kDistinctStyles = 1000;
// In a run of a million cells each text comes ten times, 100,000 cells apart, while a style
// returns after 1,000.
constexpr int kDistinctTexts = 100000;

// Sums what malloc has handed out from its arenas and what it mapped directly. Large requests may
// show up only in the second figure, so leaving it out would hide big blocks.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Gives a different style for each n from 0 to 999: the left border's first component is n * 61,
// at most 60,939, so it does not wrap in 16 bits. Other fields repeat sooner, the alignment after
// 7 and the right border after 200.
SVFCellStyle StyleNumber(int n)
{
    SVFCellStyle style{};
    style.alignment = UInt8(n % 7 << 3);
    style.leftRightLines = 0x11;
    style.leftBorder = {UInt16(n * 61), 0, 0};
    style.rightBorder = {0, UInt16(n % 200 * 300), 0};
    if (n % 3 == 0) {
        style.fillFlags = kSVStyleHasPattern;
        style.fillPattern = Pattern{{UInt8(n % 50), 0, 0, 0, 0, 0, 0, 0}};
        style.patternFore = {UInt16(n % 100 * 600), 0, 0};
    }
    return style;
}

// Fills rows 1.. with kColumns cells each; returns the bytes of distinct texts stored.
size_t FillSheet(SVSheet& sheet, int cellCount)
{
    SVFFormatRun run{};
    run.style = {3, 90, 0, {0, 0, 0}, 0};
    UniChar units[16];
    for (int i = 0; i < cellCount; ++i) {
        const SVFCellStyle style = StyleNumber(i % kDistinctStyles);
        const int textNumber = i % kDistinctTexts;
        // The longest text, "Cell 99999", has 10 characters, so it fits both 16-element buffers,
        // here with its terminator.
        char ascii[16];
        const int length = std::snprintf(ascii, sizeof ascii, "Cell %d", textNumber);
        for (int k = 0; k < length; ++k)
            units[k] = UniChar(ascii[k]);
        SVFCellText text{};
        text.text = units;
        text.textLength = UInt32(length * 2);
        text.textEncoding = 0x100;
        text.runs = &run;
        text.runCount = 1;

        SVCellData cell{};
        // Cells come in row order: i = 249 is row 1, column 250, and i = 250 is row 2, column 1.
        cell.location = {UInt16(i / kColumns + 1), UInt16(i % kColumns + 1)};
        // The cell holds only indexes, so style, text and runs go into their lists before the cell
        // is added.
        cell.content.cellStyleIndex = sheet.GetCellStyleList().AddCellStyle(&sheet, style);
        cell.content.textIndex = sheet.GetTextList().AddText(text);
        cell.content.styleRunsIndex = sheet.GetStyleRunsList().AddStyleRuns(&sheet, &run, 1);
        sheet.GetCellList().AddItem(cell);
    }
    return sheet.GetTextList().GetTextBytes();
}

void BM_FillSheet(benchmark::State& state)
{
    const int cellCount = int(state.range(0));
    double bytesPerCell = 0;
    SVPictureList pictures;
    for (auto _ : state) {
        // Read before the sheet exists, so the sheet object and its empty lists are spread over
        // the cells too.
        const size_t before = HeapInUse();
        auto sheet = std::make_unique<SVSheet>(SVFSheetData{}, &pictures);
        const size_t textBytes = FillSheet(*sheet, cellCount);
        const size_t after = HeapInUse();
        bytesPerCell = double(after - before - textBytes) / cellCount;
        benchmark::DoNotOptimize(sheet->GetCellList().GetCount());
        // Freed here with the clock stopped; left to the end of the scope, the sheet's destructor
        // would be timed.
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * cellCount);
    // Each iteration overwrites the figure, so the last one is reported.
    state.counters["bytes_per_cell"] = bytesPerCell;
}
BENCHMARK(BM_FillSheet)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same cells as an importer delivers them, through the sheet's acquisition.
void BM_AcquireSheet(benchmark::State& state)
{
    const int cellCount = int(state.range(0));
    SVFFormatRun run{};
    run.style = {3, 90, 0, {0, 0, 0}, 0};
    SVPictureList pictures;
    for (auto _ : state) {
        auto sheet = std::make_unique<SVSheet>(SVFSheetData{}, &pictures);
        UniChar units[16];
        for (int i = 0; i < cellCount; ++i) {
            SVFCellStyle style = StyleNumber(i % kDistinctStyles);
            char ascii[16];
            const int length = std::snprintf(ascii, sizeof ascii, "Cell %d", i % kDistinctTexts);
            for (int k = 0; k < length; ++k)
                units[k] = UniChar(ascii[k]);
            SVFCellText text{};
            text.text = units;
            text.textLength = UInt32(length * 2);
            text.textEncoding = 0x100;
            text.runs = &run;
            text.runCount = 1;
            SVFCellData cell{};
            // The cell points at locals, and units is rewritten for the next cell, so the sheet
            // must be done with all of them when AddCell returns.
            cell.content = {&style, &text};
            cell.location = {UInt16(i / kColumns + 1), UInt16(i % kColumns + 1)};
            sheet->AddCell(cell);
        }
        // Timed with the cells, so that work the sheet puts off until the end of acquisition is
        // counted.
        sheet->EndAcquisition();
        benchmark::DoNotOptimize(sheet->GetCellList().GetCount());
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * cellCount);
}
BENCHMARK(BM_AcquireSheet)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Number cells as a reader of a workbook delivers them (a value, its format and a style, 14 to a
// row), without display texts: bytes_per_cell is what a number cell costs besides its text,
// its row's share of the row directory included.
void BM_AcquireNumberCells(benchmark::State& state)
{
    const int cellCount = int(state.range(0));
    constexpr UInt16 kNumberColumns = 14;
    const char16_t format[] = u"#,##0.00";
    SVFFormatRun run{};
    run.style = {3, 90, 0, {0, 0, 0}, 0};
    SVPictureList pictures;
    double bytesPerCell = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto sheet = std::make_unique<SVSheet>(SVFSheetData{}, &pictures);
        for (int i = 0; i < cellCount; ++i) {
            SVFCellStyle style = StyleNumber(i % kNumberColumns);
            SVFCellAltData value{};
            value.formatText = const_cast<char16_t*>(format);
            // sizeof counts the terminator: 9 units are 18 bytes, less 2 leaves 16 for the 8
            // characters.
            value.formatLength = sizeof format - 2;
            value.formatEncoding = 0x100;
            value.kind = kSVValueNumber;
            value.value.number = i * 0.25;
            SVFCellText text{};
            text.runs = &run;
            text.runCount = 1;
            text.altData = &value;
            SVFCellData cell{};
            cell.content = {&style, &text};
            cell.location = {UInt16(i / kNumberColumns + 1), UInt16(i % kNumberColumns + 1)};
            sheet->AddCell(cell);
        }
        // No text bytes are taken off here: the only text is the number format, the same for each
        // cell.
        bytesPerCell = double(HeapInUse() - before) / cellCount;
        benchmark::DoNotOptimize(sheet->GetCellList().GetCount());
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * cellCount);
    state.counters["bytes_per_cell"] = bytesPerCell;
}
// 917,476 cells at 14 to a row make exactly 65,534 rows, so the last row number still fits UInt16.
BENCHMARK(BM_AcquireNumberCells)->Arg(917476)->Unit(benchmark::kMillisecond);

void BM_IterateSheet(benchmark::State& state)
{
    const int cellCount = int(state.range(0));
    SVPictureList pictures;
    SVSheet sheet{SVFSheetData{}, &pictures};
    FillSheet(sheet, cellCount);
    // The bottom right corner of the filled area: 100,000 cells end at row 400, column 250.
    const GridCell end = {UInt16((cellCount - 1) / kColumns + 1), kColumns};
    for (auto _ : state) {
        SVCellIterator walk(&sheet.GetCellList(), &sheet.GetRowList(), end, true);
        SVCell cell;
        long stored = 0;
        bool newRow;
        while (true) {
            // The walk has to be moved before each read, the first included; Current returns false
            // once it is past the end.
            walk.Next(newRow);
            if (!walk.Current(cell))
                break;
            stored += cell.IsDataSet();
        }
        if (stored != cellCount)
            state.SkipWithError("a stored cell was missed");
        benchmark::DoNotOptimize(stored);
    }
    state.SetItemsProcessed(state.iterations() * cellCount);
}
BENCHMARK(BM_IterateSheet)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// An exporter's cell walk: style and text of every cell, as UTF-16 (arg 1: 256) or as
// 8-bit text converted from the stored UTF-16 (arg 1: 0).
void BM_ExportCells(benchmark::State& state)
{
    const int cellCount = int(state.range(0));
    SVPictureList pictures;
    SVSheet sheet{SVFSheetData{}, &pictures};
    FillSheet(sheet, cellCount);
    for (auto _ : state) {
        sheet.BeginExport();
        SVFCellStyle style{};
        SVFCellText text{};
        SVFCellData cell{};
        long delivered = 0;
        while (true) {
            // The same record carries the wanted encoding in and the text out, so the request and
            // the pointers are set again for each cell.
            text.textEncoding = UInt32(state.range(1));
            cell.content = {&style, &text};
            if (!sheet.GetNextCell(cell))
                break;
            // Adds 1 for a text with a length; FillSheet gave each cell one, so the total must
            // reach cellCount.
            delivered += text.textLength > 0;
        }
        sheet.EndExport();
        if (delivered != cellCount)
            state.SkipWithError("a cell's text was missed");
    }
    state.SetItemsProcessed(state.iterations() * cellCount);
}
BENCHMARK(BM_ExportCells)->Args({100000, 256})->Args({100000, 0})->Unit(benchmark::kMillisecond);

// Merged-area lookups among 20,000 areas, one of them a whole column: the lookup must not
// depend on how tall the tallest area is.
void BM_MergedAreaLookup(benchmark::State& state)
{
    SVMergedCellsList areas;
    areas.AddItem({{1, 1}, {0xFFFF, 1}});
    for (UInt16 n = 0; n < 20000 - 1; ++n) {
        // Areas are two rows high and lie in even columns, 100 to a band, with bands starting
        // three rows apart: n = 0 covers rows 1 to 2 of column 2, and the last, n = 19,998, rows
        // 598 to 599 of column 198. None meets another or the tall area in column 1.
        const UInt16 row = UInt16(n / 100 * 3 + 1);
        const UInt16 column = UInt16(n % 100 * 2 + 2);
        areas.AddItem({{row, column}, {UInt16(row + 1), column}});
    }
    UInt32 step = 0;
    for (auto _ : state) {
        // step carries over between iterations. 7,919 shares no factor with 60,000, so the cells
        // jump about the rows instead of repeating early. Only about 1 in 100 falls in the rows of
        // the small areas, while column 1 comes up about once in 200.
        for (int i = 0; i < 100000; ++i, step += 7919) {
            const GridCell cell = {UInt16(step % 60000 + 1), UInt16(step % 200 + 1)};
            benchmark::DoNotOptimize(areas.GetMergedAreaIndex(cell));
        }
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_MergedAreaLookup)->Unit(benchmark::kMillisecond);

} // namespace
