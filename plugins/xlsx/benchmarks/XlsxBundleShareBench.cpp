// The bundle's own share of an import: the benchmark workbooks through the
// importer's main into a host that keeps nothing (no document, no model).
// Whole imports through the real host are timed with grix-convert.
#include "plugins/xlsx/tests/XlsxHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadInput(const char* name)
{
    const std::filesystem::path path = std::filesystem::path(GRIX_PERF_INPUTS) / name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ImportShare(benchmark::State& state, const char* name)
{
    const std::string package = ReadInput(name);
    if (package.empty()) {
        state.SkipWithError("benchmark input missing (see shared/perf/gen_inputs.sh)");
        return;
    }
    for (auto _ : state) {
        xlsxtest::XlsxHost host;
        host.record = false;
        const SInt32 result = host.Import(package);
        benchmark::DoNotOptimize(result);
        state.counters["result"] = result;
    }
    state.SetBytesProcessed(SInt64(state.iterations()) * SInt64(package.size()));
}

void BM_MidXlsxBundleShare(benchmark::State& state)
{
    ImportShare(state, "mid.xlsx");
}
BENCHMARK(BM_MidXlsxBundleShare)->Unit(benchmark::kMillisecond);

void BM_BigXlsxBundleShare(benchmark::State& state)
{
    ImportShare(state, "big.xlsx");
}
BENCHMARK(BM_BigXlsxBundleShare)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
