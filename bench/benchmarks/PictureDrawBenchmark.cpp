// Pictures as the sheet pane draws them, CPU time per drawing into a screen-sized world: a photo
// of 1600 x 1200 pixels and a one-bit line drawing of 2400 x 1800 pixels, each recorded as the
// picture service records images and drawn at its own size, larger and smaller; metafiles played
// by the host's picture service over a frame of 300 x 200 and drawn there, per picture: a real
// clip-art metafile of polygons, the seeds of lines with wide and dashed pens, of shapes, and of
// placed text and paths.
#include "pluginhost/TCallBack.h"
#include "toolbox/imaging/ImagePixels.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Smooth colours with some grain, as a photo has.
PicHandle Photo()
{
    ImagePixels image;
    if (!image.Allocate(1600, 1200, 32))
        return nullptr;
    UInt32 grain = 12345;
    for (SInt32 y = 0; y < image.height; ++y) {
        UInt8* p = image.Row(y);
        for (SInt32 x = 0; x < image.width; ++x, p += 4) {
            grain = grain * 1103515245u + 12345u;
            const UInt32 noise = (grain >> 16) & 0x1F;
            p[1] = UInt8((x * 255 / image.width + noise) & 0xFF);
            p[2] = UInt8((y * 255 / image.height + noise) & 0xFF);
            p[3] = UInt8(((x + y) * 127 / image.width + noise) & 0xFF);
        }
    }
    PicHandle picture = nullptr;
    const Rect frame{0, 0, SInt16(image.height), SInt16(image.width)};
    return MakeImagePicture(image, frame, picture) == noErr ? picture : nullptr;
}

// One-pixel lines every 12 pixels both ways and a diagonal, black on white.
PicHandle LineDrawing()
{
    ImagePixels image;
    if (!image.Allocate(2400, 1800, 1))
        return nullptr;
    image.colors[0] = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    image.colors[1] = RGBColor{0, 0, 0};
    for (SInt32 y = 0; y < image.height; ++y)
        for (SInt32 x = 0; x < image.width; ++x)
            if (x % 12 == 0 || y % 12 == 0 || x == y)
                image.Row(y)[x / 8] |= UInt8(0x80 >> (x % 8));
    PicHandle picture = nullptr;
    const Rect frame{0, 0, SInt16(image.height), SInt16(image.width)};
    return MakeImagePicture(image, frame, picture) == noErr ? picture : nullptr;
}

void Draw(benchmark::State& state, PicHandle (*make)())
{
    PicHandle picture = make();
    if (!picture) {
        state.SkipWithError("no picture");
        return;
    }
    Rect natural;
    QDGetPictureBounds(picture, &natural);
    const SInt16 percent = SInt16(state.range(0));
    const Rect frame{0, 0, SInt16(natural.bottom * percent / 100), SInt16(natural.right * percent / 100)};
    qdtest::StWorld screen(1600, 1200);
    for (auto _ : state)
        DrawPicture(picture, &frame);
    KillPicture(picture);
}

void BM_Photo(benchmark::State& state) { Draw(state, Photo); }
void BM_LineDrawing(benchmark::State& state) { Draw(state, LineDrawing); }
BENCHMARK(BM_Photo)->Arg(200)->Arg(100)->Arg(75)->Arg(50)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineDrawing)->Arg(100)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_Metafile(benchmark::State& state, SInt16 kind, const char* path)
{
    std::ifstream in(fs::path(GRIX_SOURCE_DIR) / path, std::ios::binary);
    const std::vector<UInt8> bytes((std::istreambuf_iterator<char>(in)), {});
    const Rect frame{0, 0, 200, 300};
    qdtest::StWorld screen(300, 200);
    for (auto _ : state) {
        PicHandle picture = nullptr;
        TCallBack::CallBackPicture(bytes.data(), SInt32(bytes.size()), &frame, kind, 0, &picture);
        if (!picture) {
            state.SkipWithError("no picture");
            break;
        }
        DrawPicture(picture, &frame);
        KillPicture(picture);
    }
}
constexpr SInt16 kEnhanced = 3, kWindows = 10;
BENCHMARK_CAPTURE(BM_Metafile, ClipArtPolygons, kWindows, "../shared/corpus/wmf/apache+poi/test-data__slideshow__santa.wmf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Metafile, Lines, kWindows, "toolbox/imaging/tests/seeds/lines.wmf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Metafile, Shapes, kEnhanced, "toolbox/imaging/tests/seeds/shapes.emf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Metafile, TextAndPaths, kEnhanced, "toolbox/imaging/tests/seeds/text-paths.emf")
    ->Unit(benchmark::kMillisecond);

} // namespace
