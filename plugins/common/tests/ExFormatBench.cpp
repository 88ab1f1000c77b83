// Formats 10 million values under a mix of 20 common codes through the
// allocation-free path. Run: plugin_common_numformat_bench (release build).
#include "plugins/common/tests/FormatTestSupport.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Raised by the replaced operator new at the end, which serves the whole program, so library
// allocations count too.
std::atomic<size_t> gAllocations{0};

// The backslashes in "?\?/" keep the compiler from reading a trigraph. FormatOneCode picks its
// code by index here.
const char* const kCodes[20] = {
    "", "0", "0.00", "#,##0", "#,##0.00", "$#,##0_);($#,##0)", "$#,##0.00_);[Red]($#,##0.00)", "0%", "0.00%",
    "0.00E+00", "# ?/?", "# ?\?/?\?", "m/d/yy", "d-mmm-yy", "h:mm AM/PM", "h:mm:ss", "m/d/yy h:mm", "mm:ss.0",
    "[h]:mm:ss", "#,##0.00 \"EUR\";[Red]-#,##0.00 \"EUR\"",
};

void FormatMix(benchmark::State& state)
{
    ExFormat::ResetLocalSettings();
    std::vector<std::unique_ptr<ExFormat>> formats;
    for (const char* code : kCodes)
        formats.push_back(formattest::MakeFormat(code));
    std::vector<double> values;
    // A fixed seed gives the same values on each run with the same C library.
    std::srand(42);
    for (int i = 0; i < 4096; ++i) {
        const double magnitude = std::rand() % 5 == 0 ? 1e6 : 100000.0;
        // The factor runs from -0.2 to 0.8, so about a fifth of the values are negative and reach
        // the negative sections of the codes.
        values.push_back((double(std::rand()) / RAND_MAX - 0.2) * magnitude);
    }
    constexpr size_t kValuesPerRun = 10000000;
    ExFormatText out;
    size_t characters = 0;
    for (auto _ : state) {
        // Read after the formats and values are built, so only allocations made while formatting
        // are counted. The counter is overwritten each iteration and shows the last one.
        const size_t before = gAllocations.load();
        for (size_t i = 0; i < kValuesPerRun; ++i) {
            // The mask wraps the index, as 4096 is a power of two. Since 4096 and 20 share the
            // factor 4, each code meets 1,024 of the values.
            double value = values[i & 4095];
            UInt8 color = 0;
            UInt8 shift = 1;
            SVFormatInfo info;
            formats[i % 20]->FormatNumber(value, color, info, shift, out);
            characters += out.Length();
        }
        state.counters["allocations"] = double(gAllocations.load() - before);
    }
    benchmark::DoNotOptimize(characters);
    state.SetItemsProcessed(int64_t(state.iterations() * kValuesPerRun));
}
BENCHMARK(FormatMix)->Unit(benchmark::kMillisecond)->Iterations(3);

// One code at a time, to find the slow renderers.
void FormatOneCode(benchmark::State& state)
{
    auto format = formattest::MakeFormat(kCodes[state.range(0)]);
    ExFormatText out;
    double seed = 1234.5678;
    for (auto _ : state) {
        double value = seed;
        UInt8 color = 0;
        UInt8 shift = 1;
        SVFormatInfo info;
        format->FormatNumber(value, color, info, shift, out);
        benchmark::DoNotOptimize(out.Length());
        // Moves the value on, so that no two iterations format the same number.
        seed += 1.25;
    }
    state.SetLabel(kCodes[state.range(0)]);
}
BENCHMARK(FormatOneCode)->DenseRange(0, 19);

} // namespace

void* operator new(size_t size)
{
    ++gAllocations;
    // malloc(0) may return null, which would look like a failure here, so at least one byte is
    // asked for.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p); // NOLINT: pairs with the malloc in operator new above
}

// The compiler may call this sized form instead, so it has to release malloc's memory as well.
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
