/*
 * Measures streaming UInt32 values through a handle stream. The write case builds a new stream in
 * each timed pass, so growth is part of the cost; the read case fills one stream beforehand and
 * rewinds it for each pass.
 */
#include "framework/core/LHandleStream.h"

#include <benchmark/benchmark.h>

namespace {

// Exporters write many small values in a row: the stream grows with each one.
void BM_WriteSmallValues(benchmark::State& state)
{
    const SInt32 count = SInt32(state.range(0));
    for (auto _ : state) {
        LHandleStream stream;
        for (SInt32 i = 0; i < count; ++i)
            stream << UInt32(i);
        benchmark::DoNotOptimize(stream.GetDataHandle());
    }
    // Four bytes per UInt32: a count of 1000 gives 4000 bytes per pass.
    state.SetBytesProcessed(state.iterations() * count * 4);
}
BENCHMARK(BM_WriteSmallValues)->Arg(1000)->Arg(1000000);

void BM_ReadSmallValues(benchmark::State& state)
{
    const SInt32 count = SInt32(state.range(0));
    LHandleStream stream;
    for (SInt32 i = 0; i < count; ++i)
        stream << UInt32(i);
    for (auto _ : state) {
        stream.SetMarker(0, streamFrom_Start);
        UInt32 sum = 0;
        for (SInt32 i = 0; i < count; ++i) {
            UInt32 value;
            stream >> value;
            sum += value;
        }
        // Using the sum keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * count * 4);
}
BENCHMARK(BM_ReadSmallValues)->Arg(1000000);

} // namespace
