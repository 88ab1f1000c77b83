// The pictures fuzzing found slow, as a sheet meets them, from their fuzz seeds: Windows metafiles
// whose set of polygons reaches 30,000 units past a 100-unit window (2 and 8 KB), played by the
// host's picture service over a 64 x 64 frame and drawn there; PICTs whose painted zigzag of
// 1,250 and 5,116 points is thin once shrunk, drawn at 64 x 64 (the thin-polygon pass). And a
// metafile made here of 16,000 whole circles (ARC records of 22 bytes, 352 KB) of a pen 30,000
// units wide in a 32,000-unit window, played and drawn the same way (its line work is bounded).
// CPU time per picture.
#include "pluginhost/TCallBack.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr SInt16 kMetafileKind = 10;
const Rect kFrame{0, 0, 64, 64};

std::vector<UInt8> Seed(const char* relative)
{
    std::ifstream in(fs::path(GRIX_SOURCE_DIR) / relative, std::ios::binary);
    return std::vector<UInt8>((std::istreambuf_iterator<char>(in)), {});
}

// Each round: the metafile played by the host's picture service over the frame, then drawn there.
void PlayMetafile(benchmark::State& state, const std::vector<UInt8>& bytes)
{
    qdtest::StWorld screen(64, 64);
    for (auto _ : state) {
        PicHandle picture = nullptr;
        TCallBack::CallBackPicture(bytes.data(), SInt32(bytes.size()), &kFrame, kMetafileKind, 0, &picture);
        if (!picture) {
            state.SkipWithError("no picture");
            break;
        }
        DrawPicture(picture, &kFrame);
        KillPicture(picture);
    }
}

void BM_PolyPolygonMetafile(benchmark::State& state, const char* seed)
{
    PlayMetafile(state, Seed(seed));
}
BENCHMARK_CAPTURE(BM_PolyPolygonMetafile, 2KB, "toolbox/imaging/tests/seeds/zigzag-polypolygon.wmf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PolyPolygonMetafile, 8KB, "toolbox/imaging/tests/seeds/zigzag-polypolygon-long.wmf")
    ->Unit(benchmark::kMillisecond);

// The 16,000 arcs: window, pen, the arcs, the end.
std::vector<UInt8> ArcsMetafile()
{
    std::vector<UInt8> bytes;
    const auto put16 = [&](UInt16 v) { bytes.insert(bytes.end(), {UInt8(v), UInt8(v >> 8)}); };
    const auto put32 = [&](UInt32 v) { put16(UInt16(v)), put16(UInt16(v >> 16)); };
    const auto record = [&](UInt16 function, std::initializer_list<UInt16> words) {
        put32(UInt32(3 + words.size()));
        put16(function);
        for (UInt16 w : words)
            put16(w);
    };
    constexpr int kArcs = 16000;
    for (UInt16 v : {1, 9, 0x300})
        put16(v);
    put32(0); // the size, not read
    put16(1);
    put32(0);
    put16(0);
    record(0x020B, {0, 0});
    record(0x020C, {32000, 32000});
    record(0x02FA, {0, 30000, 0, 0, 0});
    record(0x012D, {0});
    for (int i = 0; i < kArcs; ++i)
        record(0x0817, {16000, 31999, 16000, 31999, 31999, 31999, 1, 1});
    record(0x0000, {});
    return bytes;
}

void BM_ArcsMetafile(benchmark::State& state)
{
    PlayMetafile(state, ArcsMetafile());
}
BENCHMARK(BM_ArcsMetafile)->Unit(benchmark::kMillisecond);

void BM_ThinZigzagPict(benchmark::State& state, const char* seed)
{
    const std::vector<UInt8> bytes = Seed(seed);
    Handle data = nullptr;
    if (bytes.empty() || PtrToHand(bytes.data(), &data, long(bytes.size())) != noErr) {
        state.SkipWithError("no seed");
        return;
    }
    qdtest::StWorld screen(64, 64);
    for (auto _ : state)
        DrawPicture(PicHandle(data), &kFrame);
    DisposeHandle(data);
}
BENCHMARK_CAPTURE(BM_ThinZigzagPict, 1250points, "toolbox/quickdraw/tests/fuzz/thin-zigzag.pict")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThinZigzagPict, 5116points, "toolbox/quickdraw/tests/fuzz/thin-zigzag-long.pict")
    ->Unit(benchmark::kMillisecond);

} // namespace
