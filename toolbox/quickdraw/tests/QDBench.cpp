// The hot paths of sheet drawing: many small fills and one-pixel grid lines
// in a screen-sized 32-bit world.
#include "toolbox/quickdraw/QuickDraw.h"

#include <benchmark/benchmark.h>

namespace {

class ScreenWorld {
public:
    ScreenWorld()
    {
        GetGWorld(&mSavedPort, &mSavedDevice);
        const Rect bounds{0, 0, 1200, 1600};
        NewGWorld(&mWorld, 32, &bounds, nullptr, nullptr, 0);
        SetGWorld(mWorld, nullptr);
    }
    ~ScreenWorld()
    {
        SetGWorld(mSavedPort, mSavedDevice);
        DisposeGWorld(mWorld);
    }

private:
    GWorldPtr mWorld = nullptr;
    CGrafPtr mSavedPort = nullptr;
    GDHandle mSavedDevice = nullptr;
};

// 10,000 cell-sized rectangles (64 x 17) in alternating colours.
void BM_FillSmallRects(benchmark::State& state)
{
    ScreenWorld world;
    const RGBColor colours[2] = {{0xFFFF, 0xEEEE, 0xCCCC}, {0xCCCC, 0xDDDD, 0xFFFF}};
    Pattern black;
    GetQDGlobalsBlack(&black);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const short col = short(i % 25), row = short(i / 25 % 70);
            const Rect r{short(row * 17), short(col * 64), short(row * 17 + 16), short(col * 64 + 63)};
            RGBForeColor(&colours[i & 1]);
            FillRect(&r, &black);
        }
    }
}
BENCHMARK(BM_FillSmallRects)->Unit(benchmark::kMillisecond);

// 10,000 one-pixel grid lines, horizontal and vertical, a cell long.
void BM_GridLines(benchmark::State& state)
{
    ScreenWorld world;
    const RGBColor grid{0xCCCC, 0xCCCC, 0xCCCC};
    RGBForeColor(&grid);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const short col = short(i % 25), row = short(i / 25 % 70);
            const short x = short(col * 64), y = short(row * 17);
            MoveTo(x, y);
            if (i & 1)
                LineTo(short(x + 63), y);
            else
                LineTo(x, short(y + 16));
        }
    }
}
BENCHMARK(BM_GridLines)->Unit(benchmark::kMillisecond);

// The same lines at a slant, which go through the general scan conversion.
void BM_DiagonalLines(benchmark::State& state)
{
    ScreenWorld world;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const short x = short(i % 1500), y = short(i % 1100);
            MoveTo(x, y);
            LineTo(short(x + 40), short(y + 17));
        }
    }
}
BENCHMARK(BM_DiagonalLines)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// A decoded 1000 x 1000 photo recorded into a picture (as the image decoders
// do) and the picture played back at half size.
void BM_PictureOfImage(benchmark::State& state)
{
    ScreenWorld world;
    GWorldPtr image = nullptr;
    const Rect bounds{0, 0, 1000, 1000};
    NewGWorld(&image, 32, &bounds, nullptr, nullptr, 0);
    UInt8* base = reinterpret_cast<UInt8*>(GetPixBaseAddr(GetGWorldPixMap(image)));
    const long rowBytes = GetPixRowBytes(GetGWorldPixMap(image));
    for (long y = 0; y < 1000; ++y)
        for (long x = 0; x < 1000; ++x) {
            UInt8* p = base + y * rowBytes + x * 4;
            p[1] = UInt8(x);
            p[2] = UInt8(y);
            p[3] = UInt8(x ^ y);
        }
    CGrafPtr port;
    GetPort(&port);
    for (auto _ : state) {
        PicHandle picture = OpenPicture(&bounds);
        CopyBits(GetPortBitMapForCopyBits(image), GetPortBitMapForCopyBits(port), &bounds, &bounds, srcCopy, nullptr);
        ClosePicture();
        const Rect half{0, 0, 500, 500};
        DrawPicture(picture, &half);
        KillPicture(picture);
    }
    DisposeGWorld(image);
}
BENCHMARK(BM_PictureOfImage)->Unit(benchmark::kMillisecond);

} // namespace
