// The pictures fuzzing found slow, as a sheet meets them, from their fuzz seeds: Windows metafiles
// whose set of polygons reaches 30,000 units past a 100-unit window (2 and 8 KB), played by the
// host's picture service over a 64 x 64 frame and drawn there; PICTs whose painted zigzag of
// 1,250 and 5,116 points is thin once shrunk, drawn at 64 x 64 (the thin-polygon pass). CPU time
// per picture.
#include "pluginhost/TCallBack.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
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

void BM_PolyPolygonMetafile(benchmark::State& state, const char* seed)
{
    const std::vector<UInt8> bytes = Seed(seed);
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
BENCHMARK_CAPTURE(BM_PolyPolygonMetafile, 2KB, "toolbox/imaging/tests/seeds/zigzag-polypolygon.wmf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PolyPolygonMetafile, 8KB, "toolbox/imaging/tests/seeds/zigzag-polypolygon-long.wmf")
    ->Unit(benchmark::kMillisecond);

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
