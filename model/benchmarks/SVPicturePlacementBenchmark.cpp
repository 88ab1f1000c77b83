// Placing pictures by their cells far down a sheet, as importers ask for each picture's place:
// the cost per picture must not grow with the rows above it.
#include "model/SVSheet.h"

#include <benchmark/benchmark.h>

namespace {

constexpr UInt16 kAnchorRow = 60000;

void BM_PlacePicturesByCells(benchmark::State& state)
{
    const int pictureCount = int(state.range(0));
    SVPictureList pictures;
    SVSheet sheet{SVFSheetData{}, &pictures};
    // Rows of their own height every third row, as a formatted sheet stores them.
    for (UInt16 row = 1; row < kAnchorRow; row += 3) {
        SVFRowData data{};
        data.row = row;
        data.height = 10 + row % 20;
        sheet.AddRow(data);
    }
    for (auto _ : state) {
        // A new row first: what was summed for earlier pictures is summed again.
        SVFRowData first{};
        first.row = 1;
        first.height = 14;
        sheet.AddRow(first);
        SInt64 total = 0;
        for (int i = 0; i < pictureCount; ++i) {
            SVObjectAnchor anchor{};
            const UInt16 column = UInt16(i % 200 + 1);
            anchor.place.cells = {column, 0, kAnchorRow, 0, UInt16(column + 1), 0, UInt16(kAnchorRow + 3), 0};
            sheet.ConvertObjectAnchor(anchor);
            total += anchor.place.pixels.top;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * pictureCount);
    state.SetComplexityN(pictureCount);
}
BENCHMARK(BM_PlacePicturesByCells)->Arg(1000)->Arg(16000)->Arg(65536)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
