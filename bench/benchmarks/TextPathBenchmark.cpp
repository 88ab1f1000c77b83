// Delimited text as the application runs it: the text importer bundle reads
// wide.csv through SVPluginHost into an SVDocument, and the text exporter
// bundle writes that document to a file. Each reports MB/s (of the file read
// or written), the peak resident memory of the process and the heap
// allocations made per cell. The inputs are those of gen_inputs.sh, found in
// $GRIX_PERF_INPUTS or else ~/.cache/grix/perf-inputs.
#include "bench/convert/ConvertSession.h"
#include "bench/convert/ExportTarget.h"

#include "model/SVSheet.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace {

namespace fs = std::filesystem;

constexpr SInt16 kTextFormat = 4;

// Every heap allocation of the process, the bundles' and the C library's included.
std::atomic<size_t> gAllocations {0};

double PeakResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

fs::path Input()
{
    if (const char* folder = std::getenv("GRIX_PERF_INPUTS"))
        return fs::path(folder) / "wide.csv";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "/") / ".cache/grix/perf-inputs/wide.csv";
}

// The application folder of the build with its bundles, set for comma-separated text.
std::unique_ptr<ConvertSession> OpenSession()
{
    auto session = std::make_unique<ConvertSession>(fs::path(GRIX_APP_DIR));
    CPreferences& prefs = session->GetApp().GetPrefs();
    for (SVDelimData* data : {prefs.GetImportDelimData(), prefs.GetExportDelimData()}) {
        data->columnKind = kSVDelimiterComma;
        data->rowKind = kSVDelimiterReturn;
        data->askEachTime = 0;
    }
    return session;
}

bool Imported(SInt32 inResult)
{
    return inResult == noErr || inResult == kErrSheetTruncated;
}

UInt32 CellCount(SVDocument& inDocument)
{
    UInt32 cells = 0;
    for (SInt32 index = 1; index <= inDocument.GetSheetCount(); ++index)
        cells += inDocument.GetSheet(index)->GetCellList().GetCount();
    return cells;
}

void BM_ImportWideCsv(benchmark::State& state)
{
    FSSpec input;
    if (ConvertSession::SpecOfFile(Input().string(), input) != noErr) {
        state.SkipWithError("wide.csv is missing: set GRIX_PERF_INPUTS to the folder of gen_inputs.sh's files");
        return;
    }
    double allocationsPerCell = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = OpenSession();
        session->NewDocument();
        const size_t before = gAllocations.load();
        state.ResumeTiming();
        const SInt32 result = session->Import(input);
        state.PauseTiming();
        if (!Imported(result))
            state.SkipWithError("the import failed");
        allocationsPerCell = double(gAllocations.load() - before) / std::max<UInt32>(CellCount(session->GetDocument()), 1);
        session.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * SInt64(fs::file_size(Input())));
    state.counters["peak_MB"] = PeakResidentMB();
    state.counters["allocations_per_cell"] = allocationsPerCell;
}
BENCHMARK(BM_ImportWideCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ExportWideCsv(benchmark::State& state)
{
    FSSpec input;
    if (ConvertSession::SpecOfFile(Input().string(), input) != noErr) {
        state.SkipWithError("wide.csv is missing: set GRIX_PERF_INPUTS to the folder of gen_inputs.sh's files");
        return;
    }
    auto session = OpenSession();
    session->NewDocument();
    if (!Imported(session->Import(input))) {
        state.SkipWithError("the import failed");
        return;
    }
    const UInt32 cells = CellCount(session->GetDocument());
    const fs::path output = fs::temp_directory_path() / ("grix-text-bench-" + std::to_string(getpid()) + ".csv");
    std::uintmax_t written = 0;
    double allocationsPerCell = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ExportTarget target;
        FSSpec file;
        if (target.Prepare(output, true) != noErr || target.Begin(file) != noErr) {
            state.SkipWithError("no temporary folder");
            break;
        }
        const size_t before = gAllocations.load();
        state.ResumeTiming();
        const SInt32 result = session->Export(file, kTextFormat, true);
        state.PauseTiming();
        allocationsPerCell = double(gAllocations.load() - before) / std::max<UInt32>(cells, 1);
        if (result != noErr || target.Commit() != noErr)
            state.SkipWithError("the export failed");
        else
            written = fs::file_size(output);
        state.ResumeTiming();
    }
    fs::remove(output);
    state.SetBytesProcessed(state.iterations() * SInt64(written));
    state.counters["peak_MB"] = PeakResidentMB();
    state.counters["allocations_per_cell"] = allocationsPerCell;
}
BENCHMARK(BM_ExportWideCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

// Counting wrappers around the C library's allocator; free and the aligned forms stay its own.
extern "C" void* malloc(size_t size) noexcept
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) noexcept
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size) noexcept
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}
