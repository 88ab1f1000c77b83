// The bundles' own share of the delimited-text path: a CSV of 65,535 rows x
// 100 columns (about 50 MB) through the plug-ins' `main` and the fake host,
// which only counts the cells it is sent (or makes the cells it hands out), so
// no document is built; and long Han cells exported in UTF-8 and in a code
// page. What a user waits for, through the real host into a document, is
// text_path_benchmarks.
#include "plugins/common/SVExporter.h"
#include "plugins/common/SVImporter.h"
#include "plugins/common/tests/SVFakeHost.h"
#include "toolbox/text/TextEncoding.h"

#include <benchmark/benchmark.h>

using namespace grixtest;

namespace {

constexpr int kRows = 65535;
constexpr int kColumns = 100;

std::string CellText(UInt16 row, UInt16 column)
{
    std::string text = std::to_string(row);
    text.insert(text.begin(), 'r');
    text += 'c';
    text += std::to_string(column);
    return text;
}

const std::string& GeneratedCsv()
{
    static const std::string csv = [] {
        std::string text;
        text.reserve(size_t(kRows) * kColumns * 10);
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                text += CellText(UInt16(row), UInt16(column));
                text += column < kColumns ? ',' : '\n';
            }
        }
        return text;
    }();
    return csv;
}

void ImporterMain(XBlock* block) { SVImporterMain(block); }
void ExporterMain(XBlock* block) { SVExporterMain(block); }

void BM_BundleShareImportCsv(benchmark::State& state)
{
    SVFakeHost host;
    host.columnKind = kSVDelimiterComma;
    host.countOnly = true;
    host.files["big.csv"] = GeneratedCsv();
    for (auto _ : state) {
        const SInt32 result = host.RunImport(ImporterMain, "big.csv");
        // The last row does not fit a sheet (0xFFFF means "last row"), so the run says it was cut.
        if (result != kErrSheetTruncated && result != noErr)
            state.SkipWithError("import failed");
        benchmark::DoNotOptimize(host.cellCount);
    }
    state.SetBytesProcessed(state.iterations() * SInt64(GeneratedCsv().size()));
    state.counters["cells"] = double(host.cellCount);
}
BENCHMARK(BM_BundleShareImportCsv)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_BundleShareExportCsv(benchmark::State& state)
{
    SVFakeHost host;
    host.columnKind = kSVDelimiterComma;
    FakeSheet sheet;
    sheet.generate = CellText;
    sheet.generatedRows = kRows;
    sheet.generatedColumns = kColumns;
    host.document = {sheet};
    host.discardWrites = true; // the file system's memory is not the exporter's cost
    size_t written = 0;
    for (auto _ : state) {
        host.files.erase("out.csv");
        if (host.RunExport(ExporterMain, kSVRunFile | kSVRunAllSheets, "out.csv") != noErr)
            state.SkipWithError("export failed");
        written = host.discardedBytes;
    }
    state.SetBytesProcessed(state.iterations() * SInt64(written));
}
BENCHMARK(BM_BundleShareExportCsv)->Unit(benchmark::kMillisecond)->MinTime(3);

// Cells of 65,535 Han characters written to a file, one cell or a sheet of side x side: in UTF-8,
// and in a code page that lacks every one of them (Windows Latin 1, each becomes '?'), which
// should cost about the same. The host hands each cell's UTF-16 as it is, so the figure is the
// exporter's.
const std::u16string& HanCell()
{
    static const std::u16string text = [] {
        std::u16string cell;
        for (UInt32 i = 0; i < 65535; ++i)
            cell += char16_t(0x4E00 + i % 20902);
        return cell;
    }();
    return text;
}

void BM_BundleShareExportHan(benchmark::State& state)
{
    SVFakeHost host;
    host.encoding = UInt32(state.range(0));
    const auto side = UInt16(state.range(1));
    FakeSheet sheet;
    for (UInt16 row = 1; row <= side; ++row) {
        for (UInt16 column = 1; column <= side; ++column) {
            FakeCell cell {row, column, {}, {}};
            cell.units = HanCell();
            sheet.cells.push_back(cell);
        }
    }
    host.document = {sheet};
    host.discardWrites = true;
    for (auto _ : state) {
        host.files.erase("han.txt");
        const SInt32 result = host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "han.txt");
        if (result != noErr && result != kErrExportShortened)
            state.SkipWithError("export failed");
    }
    state.counters["file_bytes"] = double(host.discardedBytes);
}
// Fixed counts, so that whole runs of the two encodings compare too.
BENCHMARK(BM_BundleShareExportHan)->ArgNames({"encoding", "side"})->Args({kUTF8, 1})
    ->Args({kTextEncodingWindowsLatin1, 1})->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BundleShareExportHan)->ArgNames({"encoding", "side"})->Args({kUTF8, 4})
    ->Args({kTextEncodingWindowsLatin1, 4})->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
