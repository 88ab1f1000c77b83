// TIFF decoding through libtiff's RGBA reader: compressions, photometrics, depths, strips and
// tiles, planes and orientations; alpha over white; damaged, truncated and lying files, without a
// word on the standard error.
#include "toolbox/imaging/TIFFDecoder.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/imaging/tests/LargestAllocation.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace imagetest;

constexpr UInt32 kColors[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000};

UInt32 ColorOfPixel(SInt32 x, SInt32 y)
{
    return kColors[(x + 2 * y) % 5];
}

// Component channel (0 red, 1 green, 2 blue) of a colour, at a bit depth of 8 or 16.
UInt32 Component(UInt32 color, int channel, int bits)
{
    const UInt32 byte = (color >> (16 - 8 * channel)) & 0xFF;
    return bits == 16 ? byte * 257 : byte;
}

// The palette of kColors, padded with grey to 2^bits entries, each 16 bits.
std::vector<UInt16> Palette(int bits)
{
    const size_t count = size_t(1) << bits;
    std::vector<UInt16> map(count * 3, 0x8080);
    for (size_t i = 0; i < std::size(kColors) && i < count; ++i)
        for (int c = 0; c < 3; ++c)
            map[size_t(c) * count + i] = UInt16(Component(kColors[i], c, 16));
    return map;
}

struct Kind {
    const char* name;
    TIFFSpec spec;
};

TIFFSpec RGB(int compression)
{
    TIFFSpec spec;
    spec.width = 7;
    spec.height = 5;
    spec.compression = compression;
    return spec;
}

TIFFSpec With(TIFFSpec spec, void (*change)(TIFFSpec&))
{
    change(spec);
    return spec;
}

// Every kind shows red, green, blue, white and black in turn (grey ones their levels of it).
TEST(TIFFDecoder, KindsDecodeToTheirColours)
{
    const Kind kinds[] = {
        {"uncompressed", RGB(1)},
        {"LZW", RGB(5)},
        {"deflate", RGB(8)},
        {"PackBits", RGB(32773)},
        {"16-bit samples", With(RGB(5), [](TIFFSpec& s) { s.bits = 16; })},
        {"strips of three rows", With(RGB(8), [](TIFFSpec& s) { s.rowsPerStrip = 3; })},
        {"tiles", With(RGB(5), [](TIFFSpec& s) { s.tiled = true; s.width = 20; s.height = 18; })},
        {"separate planes", With(RGB(1), [](TIFFSpec& s) { s.separatePlanes = true; })},
        {"bottom-left orientation", With(RGB(1), [](TIFFSpec& s) { s.orientation = 4; })},
        {"RGBA", With(RGB(5), [](TIFFSpec& s) { s.samples = 4; s.extraSample = 2; })},
        {"palette of 4 bits",
         With(RGB(1), [](TIFFSpec& s) { s.samples = 1; s.bits = 4; s.photometric = 3; s.colormap = Palette(4); })},
        {"palette of 8 bits",
         With(RGB(5), [](TIFFSpec& s) { s.samples = 1; s.photometric = 3; s.colormap = Palette(8); })},
        {"bilevel, black is zero", With(RGB(32773), [](TIFFSpec& s) { s.samples = 1; s.bits = 1; s.photometric = 1; })},
        {"grey, white is zero", With(RGB(8), [](TIFFSpec& s) { s.samples = 1; s.photometric = 0; })},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const TIFFSpec& spec = k.spec;
        // Grey images: a pixel's level is full when its colour is white or red (one bit),
        // or its colour's red.
        auto grey = [&](SInt32 x, SInt32 y) { return (ColorOfPixel(x, y) >> 16) & 0xFF; };
        const Bytes tiff = EncodeTIFF(spec, [&](SInt32 x, SInt32 y, int c) -> UInt32 {
            if (spec.photometric == 3)
                return UInt32(x + 2 * y) % 5;
            if (spec.photometric == 1)
                return grey(x, y) ? 1 : 0;
            if (spec.photometric == 0)
                return 255 - grey(x, y);
            return c == 3 ? (spec.bits == 16 ? 65535u : 255u) : Component(ColorOfPixel(x, y), c, spec.bits);
        });
        ASSERT_FALSE(tiff.empty());
        ImagePixels image;
        ASSERT_EQ(DecodeTIFF(tiff.data(), tiff.size(), SIZE_MAX, image), noErr);
        ASSERT_EQ(image.width, spec.width);
        ASSERT_EQ(image.height, spec.height);
        EXPECT_EQ(image.depth, 32);
        for (SInt32 y = 0; y < spec.height; ++y) {
            for (SInt32 x = 0; x < spec.width; ++x) {
                // Stored bottom row first, shown the right way up.
                const SInt32 stored = spec.orientation == 4 ? spec.height - 1 - y : y;
                const UInt32 level = grey(x, stored);
                const UInt32 want = spec.photometric <= 1 ? level * 0x010101 : ColorOfPixel(x, stored);
                ASSERT_TRUE(Near(ColorAt(image, x, y), want, 1))
                    << "pixel " << x << "," << y << ": " << std::hex << ColorAt(image, x, y) << " want " << want;
            }
        }
    }
}

// Transparency is laid over white, whether the file's alpha is premultiplied or not.
TEST(TIFFDecoder, AlphaIsLaidOverWhite)
{
    for (int extra : {1, 2}) {
        SCOPED_TRACE(extra == 1 ? "associated" : "unassociated");
        TIFFSpec spec = RGB(1);
        spec.width = 3;
        spec.height = 1;
        spec.samples = 4;
        spec.extraSample = extra;
        const UInt32 alpha[] = {255, 0, 128};
        const Bytes tiff = EncodeTIFF(spec, [&](SInt32 x, SInt32, int c) -> UInt32 {
            if (c == 3)
                return alpha[x];
            const UInt32 red = c == 0 ? 255 : 0;
            return extra == 1 ? red * alpha[x] / 255 : red;
        });
        ImagePixels image;
        ASSERT_EQ(DecodeTIFF(tiff.data(), tiff.size(), SIZE_MAX, image), noErr);
        EXPECT_EQ(ColorAt(image, 0, 0), 0xFF0000u);
        EXPECT_EQ(ColorAt(image, 1, 0), 0xFFFFFFu);
        EXPECT_TRUE(Near(ColorAt(image, 2, 0), 0xFF7F7F, 1)) << std::hex << ColorAt(image, 2, 0);
    }
}

// Samples of no pattern, so that compressed strips stay large.
UInt32 Noise(SInt32 x, SInt32 y, int channel)
{
    UInt32 h = UInt32(x) * 73856093u ^ UInt32(y) * 19349663u ^ UInt32(channel) * 83492791u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return (h ^ (h >> 15)) & 0xFF;
}

UInt32 GetLittle32(const Bytes& b, size_t at)
{
    return UInt32(b[at]) | UInt32(b[at + 1]) << 8 | UInt32(b[at + 2]) << 16 | UInt32(b[at + 3]) << 24;
}

void PutLittle32(Bytes& b, size_t at, UInt32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = UInt8(v >> (8 * i));
}

// The value field of a directory entry of the first directory.
size_t EntryValue(const Bytes& tiff, UInt16 tag)
{
    const size_t directory = GetLittle32(tiff, 4);
    const size_t count = size_t(tiff[directory]) | size_t(tiff[directory + 1]) << 8;
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = directory + 2 + 12 * i;
        if ((UInt16(tiff[entry]) | UInt16(tiff[entry + 1]) << 8) == tag)
            return entry + 8;
    }
    return 0;
}

// Damaged, truncated and lying files: an error, no pixels, nothing allocated for what is not
// there, and nothing printed.
TEST(TIFFDecoder, DamagedTruncatedAndLyingFilesGiveNoImage)
{
    TIFFSpec spec = RGB(5);
    spec.width = 64;
    spec.height = 64;
    spec.rowsPerStrip = 8;
    const Bytes good = EncodeTIFF(spec, Noise);
    ASSERT_FALSE(good.empty());
    ASSERT_EQ(good[0], 'I'); // written in this machine's order
    // The value fields of the width, the height and the strip offsets (the place of eight).
    const size_t width = EntryValue(good, 256), height = EntryValue(good, 257), offsets = EntryValue(good, 273);
    ASSERT_NE(width, 0u);
    ASSERT_NE(height, 0u);
    ASSERT_NE(offsets, 0u);
    auto changed = [&](auto change) {
        Bytes b = good;
        change(b);
        return b;
    };
    // The directory follows the strips: a file cut anywhere loses it.
    const struct Case {
        const char* name;
        Bytes data;
        OSErr error;
    } cases[] = {
        {"empty", {}, codecBadDataErr},
        {"header only", Bytes(good.begin(), good.begin() + 8), codecBadDataErr},
        {"cut in the strips", Bytes(good.begin(), good.begin() + SInt64(good.size() / 2)), codecBadDataErr},
        {"no directory", changed([](Bytes& b) { PutLittle32(b, 4, UInt32(b.size() + 100)); }), codecBadDataErr},
        {"zero width", changed([&](Bytes& b) { PutLittle32(b, width, 0); }), codecBadDataErr},
        {"larger than its strips could hold", changed([&](Bytes& b) {
             PutLittle32(b, width, 16000);
             PutLittle32(b, height, 16000);
         }), codecBadDataErr},
        {"too wide", changed([&](Bytes& b) { PutLittle32(b, width, 40000); }), codecImageBufErr},
        {"a strip past the end", changed([&](Bytes& b) { PutLittle32(b, GetLittle32(b, offsets), UInt32(b.size())); }),
         codecBadDataErr},
        {"not a TIFF", changed([](Bytes& b) { b[2] = 43; b[3] = 1; }), codecBadDataErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePixels image;
        OSErr error = noErr;
        testing::internal::CaptureStderr();
        const size_t largest
            = LargestAllocationDuring([&] { error = DecodeTIFF(c.data.data(), c.data.size(), SIZE_MAX, image); });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(error, c.error);
        if (c.error != noErr) {
            EXPECT_TRUE(image.pixels.empty());
            EXPECT_LT(largest, size_t(1) << 20);
        }
    }
}

// Decoding never takes more than it is allowed: the image's pixels, and at full size nothing more.
TEST(TIFFDecoder, KeepsToTheMemoryItIsGiven)
{
    TIFFSpec spec = RGB(8);
    spec.width = 20;
    spec.height = 10;
    const Bytes tiff = EncodeTIFF(spec, Noise);
    ImagePixels image;
    EXPECT_EQ(DecodeTIFF(tiff.data(), tiff.size(), 20 * 10 * 4 - 1, image), memFullErr);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(DecodeTIFF(tiff.data(), tiff.size(), 20 * 10 * 4, image), noErr);
}

// An image wider than Grix holds is reduced, each pixel the mean of its block, at its own size.
TEST(TIFFDecoder, WideImagesAreReducedAndKeepTheirNaturalSize)
{
    TIFFSpec spec = RGB(8);
    spec.width = 9000;
    spec.height = 3;
    spec.rowsPerStrip = 3;
    const Bytes tiff = EncodeTIFF(spec, [](SInt32 x, SInt32, int c) -> UInt32 { return x == 4 && c != 0 ? 0 : 255; });
    ImagePixels image;
    ASSERT_EQ(DecodeTIFF(tiff.data(), tiff.size(), SIZE_MAX, image), noErr);
    EXPECT_EQ(image.naturalWidth, 9000);
    EXPECT_EQ(image.naturalHeight, 3);
    EXPECT_EQ(image.width, 3000);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(ColorAt(image, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(ColorAt(image, 1, 0), 0xFFAAAAu);
}

// TIFFs another program wrote (the fuzz target's seeds) read as that program reads them.
TEST(TIFFDecoder, FilesOfAnotherWriter)
{
    // A gradient from red at the top to blue at the bottom, 16 x 10.
    const std::vector<std::pair<std::pair<SInt32, SInt32>, UInt32>> gradient
        = {{{0, 0}, 0xFF0000}, {{0, 4}, 0x8D0071}, {{15, 5}, 0x71008D}, {{0, 9}, 0x0000FF}};
    const struct Case {
        const char* file;
        OSErr error;
        SInt32 width, height;
        std::vector<std::pair<std::pair<SInt32, SInt32>, UInt32>> pixels; // (x, y): colour
    } cases[] = {
        {"plain-rgb.tif", noErr, 16, 10, gradient},
        {"lzw.tif", noErr, 16, 10, gradient},
        {"big-endian.tif", noErr, 16, 10, gradient},
        {"deflate.tif", noErr, 16, 10, gradient},
        {"palette.tif", noErr, 16, 6,
         {{{0, 0}, 0xFF0000}, {{7, 5}, 0xFF0000}, {{8, 0}, 0x0000FF}, {{15, 5}, 0x0000FF}}},
        {"rgba.tif", noErr, 8, 8, {{{0, 0}, 0xFFFFFF}, {{3, 3}, 0xFF0000}, {{7, 7}, 0xFFFFFF}}},
        {"tiled.tif", noErr, 40, 40, {{{0, 0}, 0x008000}, {{20, 17}, 0x00486F}, {{39, 39}, 0x0000FF}}},
        {"truncated.tif", codecBadDataErr, 0, 0, {}},
        {"lying-size.tif", codecBadDataErr, 0, 0, {}},
        {"lying-strip.tif", codecBadDataErr, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes tiff = ReadFile(std::string(GRIX_IMAGING_SEEDS) + "/" + c.file);
        ASSERT_FALSE(tiff.empty());
        ImagePixels image;
        ASSERT_EQ(DecodeTIFF(tiff.data(), tiff.size(), SIZE_MAX, image), c.error);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        for (const auto& [at, color] : c.pixels)
            EXPECT_EQ(ColorAt(image, at.first, at.second), color) << at.first << "," << at.second;
    }
}

} // namespace
