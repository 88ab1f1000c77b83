// PNG and JPEG decoding: every PNG colour type and depth, JPEG kinds, damaged data; headers whose
// rows are not there. The graphics importer: images by their bytes, within the picture budget.
#include "toolbox/imaging/GraphicsImporter.h"
#include "toolbox/imaging/JPEGDecoder.h"
#include "toolbox/imaging/MetafileBitmap.h"
#include "toolbox/imaging/PNGDecoder.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/imaging/tests/LargestAllocation.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using namespace imagetest;

constexpr UInt32 kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;
const UInt32 kColors[] = {kRed, kGreen, kBlue, kWhite, kBlack};

UInt32 ColorOfPixel(SInt32 x, SInt32 y) { return kColors[(x + 2 * y) % 5]; }

UInt16 Component(UInt32 color, int channel, int bitDepth)
{
    const UInt32 byte = (color >> (16 - 8 * channel)) & 0xFF;
    return UInt16(bitDepth == 16 ? byte * 257 : byte);
}

struct PNGCase {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    SInt16 wantDepth; // of the decoded pixels
};

class PNGKinds : public ::testing::TestWithParam<PNGCase> {};

// Colour images show red, green, blue, white and black in turn; grey images a ramp of their levels.
TEST_P(PNGKinds, DecodeToTheirColours)
{
    const PNGCase& c = GetParam();
    PNGSpec spec;
    spec.width = 7;
    spec.height = 5;
    spec.colorType = c.colorType;
    spec.bitDepth = c.bitDepth;
    spec.interlaced = c.interlaced;
    const UInt32 levels = (1u << std::min(c.bitDepth, 8));
    auto grey = [&](SInt32 x, SInt32 y) { return UInt32(x + 3 * y) % levels; };
    if (c.colorType == 3) {
        for (UInt32 color : kColors)
            for (int ch = 0; ch < 3; ++ch)
                spec.palette.push_back(UInt8(Component(color, ch, 8)));
        spec.palette.resize(std::min<size_t>(spec.palette.size(), size_t(3) << c.bitDepth));
    }
    const UInt32 paletteSize = UInt32(spec.palette.size() / 3);
    const Bytes png = EncodePNG(spec, [&](SInt32 x, SInt32 y, int ch) -> UInt32 {
        switch (c.colorType) {
        case 0: return c.bitDepth == 16 ? grey(x, y) * 257 : grey(x, y);
        case 3: return UInt32(x + 2 * y) % 5 % paletteSize;
        case 4: return ch == 0 ? (c.bitDepth == 16 ? grey(x, y) * 257 : grey(x, y)) : (c.bitDepth == 16 ? 65535 : 255);
        default: return ch == 3 ? (c.bitDepth == 16 ? 65535u : 255u) : Component(ColorOfPixel(x, y), ch, c.bitDepth);
        }
    });
    ASSERT_FALSE(png.empty());
    ImagePixels image;
    ASSERT_EQ(DecodePNG(png.data(), png.size(), image), noErr);
    EXPECT_EQ(image.width, 7);
    EXPECT_EQ(image.height, 5);
    EXPECT_EQ(image.depth, c.wantDepth);
    for (SInt32 y = 0; y < 5; ++y) {
        for (SInt32 x = 0; x < 7; ++x) {
            UInt32 want;
            if (c.colorType == 0 || c.colorType == 4) {
                const UInt32 level = grey(x, y) * 255 / (levels - 1);
                want = level << 16 | level << 8 | level;
            } else if (c.colorType == 3) {
                want = kColors[UInt32(x + 2 * y) % 5 % paletteSize];
            } else {
                want = ColorOfPixel(x, y);
            }
            ASSERT_TRUE(Near(ColorAt(image, x, y), want, 1))
                << "pixel " << x << "," << y << ": " << std::hex << ColorAt(image, x, y) << " want " << want;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ColourTypesAndDepths, PNGKinds,
    ::testing::Values(PNGCase{"Grey1", 0, 1, false, 1}, PNGCase{"Grey2", 0, 2, false, 2},
                      PNGCase{"Grey4", 0, 4, false, 4}, PNGCase{"Grey8", 0, 8, false, 8},
                      PNGCase{"Grey16", 0, 16, false, 8}, PNGCase{"Palette1", 3, 1, false, 1},
                      PNGCase{"Palette2", 3, 2, false, 2}, PNGCase{"Palette4", 3, 4, false, 4},
                      PNGCase{"Palette8", 3, 8, false, 8}, PNGCase{"RGB8", 2, 8, false, 32},
                      PNGCase{"RGB16", 2, 16, false, 32}, PNGCase{"GreyAlpha8", 4, 8, false, 32},
                      PNGCase{"GreyAlpha16", 4, 16, false, 32}, PNGCase{"RGBA8", 6, 8, false, 32},
                      PNGCase{"RGBA16", 6, 16, false, 32}, PNGCase{"Grey2Interlaced", 0, 2, true, 2},
                      PNGCase{"Palette4Interlaced", 3, 4, true, 4}, PNGCase{"RGB8Interlaced", 2, 8, true, 32},
                      PNGCase{"RGBA16Interlaced", 6, 16, true, 32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PNGDecoder, TransparencyIsLaidOverWhite)
{
    PNGSpec spec;
    spec.width = 3;
    spec.height = 1;
    spec.colorType = 6;
    const UInt8 alpha[] = {255, 0, 128};
    const Bytes png = EncodePNG(spec, [&](SInt32 x, SInt32, int ch) -> UInt32 { return ch == 3 ? alpha[x] : ch == 0 ? 255 : 0; });
    ImagePixels image;
    ASSERT_EQ(DecodePNG(png.data(), png.size(), image), noErr);
    EXPECT_EQ(ColorAt(image, 0, 0), kRed);
    EXPECT_EQ(ColorAt(image, 1, 0), kWhite);
    EXPECT_TRUE(Near(ColorAt(image, 2, 0), 0xFF7F7F, 1)) << std::hex << ColorAt(image, 2, 0);

    // A palette with a transparent entry.
    PNGSpec paletted;
    paletted.width = 2;
    paletted.height = 1;
    paletted.colorType = 3;
    paletted.palette = {0, 0, 255, 0, 0, 255};
    paletted.paletteAlpha = {255, 0};
    const Bytes png2 = EncodePNG(paletted, [](SInt32 x, SInt32, int) -> UInt32 { return UInt32(x); });
    ASSERT_EQ(DecodePNG(png2.data(), png2.size(), image), noErr);
    EXPECT_EQ(image.depth, 32);
    EXPECT_EQ(ColorAt(image, 0, 0), kBlue);
    EXPECT_EQ(ColorAt(image, 1, 0), kWhite);
}

TEST(PNGDecoder, GammaOfTheFileIsCorrectedToTheScreen)
{
    PNGSpec spec;
    spec.width = 1;
    spec.height = 1;
    spec.colorType = 2;
    spec.gamma = 1.0; // linear samples: a half is lighter on an sRGB screen
    const Bytes png = EncodePNG(spec, [](SInt32, SInt32, int) -> UInt32 { return 128; });
    ImagePixels image;
    ASSERT_EQ(DecodePNG(png.data(), png.size(), image), noErr);
    const UInt32 level = ColorAt(image, 0, 0) & 0xFF;
    EXPECT_GT(level, 175u);
    EXPECT_LT(level, 200u);

    spec.gamma = 1 / 2.2; // as the screen: unchanged
    const Bytes same = EncodePNG(spec, [](SInt32, SInt32, int) -> UInt32 { return 128; });
    ASSERT_EQ(DecodePNG(same.data(), same.size(), image), noErr);
    EXPECT_TRUE(Near(ColorAt(image, 0, 0), 0x808080, 2)) << std::hex << ColorAt(image, 0, 0);
}

TEST(PNGDecoder, AWarningLeavesThePicture)
{
    PNGSpec spec;
    spec.width = 2;
    spec.height = 2;
    spec.text = "spoilt checksum";
    const Bytes png = EncodePNG(spec, [](SInt32, SInt32, int ch) -> UInt32 { return ch == 1 ? 255 : 0; });
    ImagePixels image;
    ASSERT_EQ(DecodePNG(png.data(), png.size(), image), noErr);
    EXPECT_EQ(ColorAt(image, 1, 1), kGreen);
}

TEST(PNGDecoder, WideImagesAreReducedAndKeepTheirNaturalSize)
{
    PNGSpec spec;
    spec.width = 9000;
    spec.height = 2;
    spec.colorType = 0;
    const Bytes png = EncodePNG(spec, [](SInt32 x, SInt32, int) -> UInt32 { return x < 4500 ? 0 : 255; });
    ImagePixels image;
    ASSERT_EQ(DecodePNG(png.data(), png.size(), image), noErr);
    EXPECT_EQ(image.naturalWidth, 9000);
    EXPECT_EQ(image.naturalHeight, 2);
    EXPECT_EQ(image.width, 3000);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(ColorAt(image, 0, 0), kBlack);
    EXPECT_EQ(ColorAt(image, 2999, 0), kWhite);

    // Each kept pixel is the mean of its block: a one-pixel line stays, a third as dark.
    spec.height = 3;
    const Bytes line = EncodePNG(spec, [](SInt32 x, SInt32, int) -> UInt32 { return x == 4 ? 0 : 255; });
    ImagePixels reduced;
    ASSERT_EQ(DecodePNG(line.data(), line.size(), reduced), noErr);
    EXPECT_EQ(ColorAt(reduced, 0, 0), kWhite);
    EXPECT_EQ(ColorAt(reduced, 1, 0), 0xAAAAAAu);
}

// Damaged, truncated and hostile data: an error, no pixels, nothing leaked.
TEST(PNGDecoder, DamagedDataGivesNoImage)
{
    PNGSpec spec;
    spec.width = 8;
    spec.height = 8;
    const Bytes good = EncodePNG(spec, [](SInt32 x, SInt32 y, int) -> UInt32 { return UInt32(x * y); });
    auto withByte = [&](size_t at, UInt8 value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    auto cut = [&](size_t size) { return Bytes(good.begin(), good.begin() + SInt64(size)); };
    // IHDR data starts at 16: width (4 bytes), height (4 bytes).
    Bytes huge = good;
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00; // 65536 wide
    struct Case {
        const char* name;
        Bytes data;
        OSErr error;
    } cases[] = {
        {"empty", {}, codecBadDataErr},
        {"signature only", cut(8), codecBadDataErr},
        {"cut in the header", cut(20), codecBadDataErr},
        {"cut before a row decodes", cut(good.size() / 2), codecBadDataErr},
        {"no end chunk", cut(good.size() - 12), noErr},
        {"header checksum", withByte(29, UInt8(good[29] ^ 0xFF)), codecBadDataErr},
        {"zero width", [&] { Bytes b = good; b[16] = b[17] = b[18] = b[19] = 0; return b; }(), codecBadDataErr},
        {"too wide", huge, codecBadDataErr},
        {"bad colour type", withByte(25, 5), codecBadDataErr},
        {"not a PNG", withByte(1, 'Q'), codecBadDataErr},
    };
    for (const Case& c : cases) {
        ImagePixels image;
        EXPECT_EQ(DecodePNG(c.data.data(), c.data.size(), image), c.error) << c.name;
        if (c.error != noErr) {
            EXPECT_TRUE(image.pixels.empty()) << c.name;
            EXPECT_EQ(image.width, 0) << c.name;
        }
    }
}

// Samples of no pattern, so that the image data stays large and comes in several chunks.
UInt32 Noise(SInt32 x, SInt32 y, int channel)
{
    UInt32 h = UInt32(x) * 73856093u ^ UInt32(y) * 19349663u ^ UInt32(channel) * 83492791u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return (h ^ (h >> 15)) & 0xFF;
}

// Image data that ends early keeps the rows that decoded before it, as other readers show them;
// an interlaced image cut in a later pass is whole, its last pass's rows taken from the pass before.
TEST(PNGDecoder, DataThatEndsEarlyKeepsTheRowsThatDecoded)
{
    struct Case {
        const char* name;
        bool interlaced;
        double kept; // of the file
    } cases[] = {
        {"rows in order", false, 0.6},
        {"interlaced, in the last pass", true, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PNGSpec spec;
        spec.width = 128;
        spec.height = 256;
        spec.interlaced = c.interlaced;
        const Bytes whole = EncodePNG(spec, Noise);
        ImagePixels full, cut;
        ASSERT_EQ(DecodePNG(whole.data(), whole.size(), full), noErr);
        const Bytes part(whole.begin(), whole.begin() + SInt64(whole.size() * c.kept));
        ASSERT_EQ(DecodePNG(part.data(), part.size(), cut), noErr);
        ASSERT_EQ(cut.width, 128);
        ASSERT_EQ(cut.height, 256);
        if (c.interlaced) {
            // The last pass fills the odd rows; the even rows are complete before it.
            EXPECT_EQ(cut.missingRows, 0);
            for (SInt32 y = 0; y < 256; y += 2)
                for (SInt32 x = 0; x < 128; ++x)
                    ASSERT_EQ(ColorAt(cut, x, y), ColorAt(full, x, y)) << x << "," << y;
            continue;
        }
        // libpng reads the data in pieces of 8 KB: about the first half of the rows decode.
        EXPECT_GT(cut.missingRows, 256 / 4);
        EXPECT_LT(cut.missingRows, 256 / 2);
        for (SInt32 y = 0; y < 256 - cut.missingRows; ++y)
            for (SInt32 x = 0; x < 128; ++x)
                ASSERT_EQ(ColorAt(cut, x, y), ColorAt(full, x, y)) << x << "," << y;
    }
}

// The picture of an image cut short draws its rows in their place and leaves the rest of its frame.
TEST(PNGDecoder, PictureOfDataThatEndsEarlyShowsTheRowsThatDecoded)
{
    PNGSpec spec;
    spec.width = 128;
    spec.height = 256;
    // Red, with green and blue of no pattern.
    const Bytes whole = EncodePNG(spec, [](SInt32 x, SInt32 y, int c) { return c == 0 ? 255u : Noise(x, y, c); });
    const Bytes part(whole.begin(), whole.begin() + SInt64(whole.size() * 6 / 10));
    PicHandle picture = nullptr;
    Rect natural;
    ASSERT_EQ(ImportPicture(part.data(), part.size(), 'PNGf', nullptr, nullptr, &picture, &natural), noErr);
    EXPECT_EQ(natural.bottom, 256);
    qdtest::StWorld world(128, 256);
    const RGBColor blue{0, 0, 0xFFFF};
    const Rect frame{0, 0, 256, 128};
    RGBForeColor(&blue);
    PaintRect(&frame);
    DrawPicture(picture, &frame);
    KillPicture(picture);
    // About the first half of the rows decode.
    for (SInt16 y : {0, 100})
        EXPECT_EQ(qdtest::PixelAt(world, 5, y) >> 16, 0xFFu) << y;
    EXPECT_EQ(qdtest::PixelAt(world, 5, 255), 0x0000FFu);
}

void PutBig32(Bytes& b, size_t at, UInt32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = UInt8(v >> (24 - 8 * i));
}

void PutLittle32(Bytes& b, UInt32 v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(UInt8(v >> (8 * i)));
}

// A bitmap's information header (40 bytes) and its colour table, without rows.
Bytes BitmapHeader(SInt32 side, UInt16 bits, UInt32 compression)
{
    Bytes b;
    for (UInt32 v : {40u, UInt32(side), UInt32(side), 1u | UInt32(bits) << 16, compression, 0u, 0u, 0u, 0u, 0u})
        PutLittle32(b, v);
    if (bits <= 8)
        b.resize(b.size() + (size_t(4) << bits), 0);
    return b;
}

// A header of a few bytes must not cost the pixels it declares: rows that the bytes cannot hold are
// refused before anything is allocated for them.
TEST(ImageDecoders, AHeaderWithoutItsRowsAllocatesNoPixels)
{
    // A PNG of 4095 x 4095 RGBA pixels: a 1 x 1 picture whose header (and its checksum) says so.
    PNGSpec spec;
    spec.width = 1;
    spec.height = 1;
    spec.colorType = 6;
    Bytes png = EncodePNG(spec, [](SInt32, SInt32, int) -> UInt32 { return 255; });
    PutBig32(png, 16, 4095);
    PutBig32(png, 20, 4095);
    PutBig32(png, 29, UInt32(crc32(0, png.data() + 12, 17)));
    Bytes runs = BitmapHeader(4095, 8, 1);
    runs.insert(runs.end(), {0, 1}); // the end of the bitmap at once
    const struct Case {
        const char* name;
        Bytes data;
        OSErr (*decode)(const UInt8*, size_t, ImagePixels&);
    } cases[] = {
        {"PNG", png, [](const UInt8* d, size_t n, ImagePixels& out) { return DecodePNG(d, n, out); }},
        {"bitmap", BitmapHeader(4095, 32, 0),
         [](const UInt8* d, size_t n, ImagePixels& out) { return DecodeMetafileBitmap(d, n, out); }},
        {"run-length bitmap", runs,
         [](const UInt8* d, size_t n, ImagePixels& out) { return DecodeMetafileBitmap(d, n, out); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePixels image;
        OSErr error = noErr;
        const size_t largest = LargestAllocationDuring([&] { error = c.decode(c.data.data(), c.data.size(), image); });
        EXPECT_EQ(error, codecBadDataErr);
        EXPECT_LT(largest, size_t(1) << 20);
    }
}

// While a budget is set, every picture the importer makes takes from it, whoever asks (the
// host's picture service, a reader's own graphics import): past it no picture is made.
TEST(ImportPicture, PicturesTakeFromTheBudgetWhileOneIsSet)
{
    PNGSpec spec;
    spec.width = 40;
    spec.height = 30;
    const Bytes png = EncodePNG(spec, [](SInt32, SInt32, int) -> UInt32 { return 200; });
    const Rect frame{0, 0, 30, 40};
    auto import = [&] {
        PicHandle picture = nullptr;
        const OSErr error = ImportPicture(png.data(), png.size(), 0, nullptr, &frame, &picture, nullptr);
        const size_t bytes = picture ? size_t(GetHandleSize(Handle(picture))) : 0;
        if (picture)
            KillPicture(picture);
        return std::pair{error, bytes};
    };
    const size_t each = import().second;
    ASSERT_GT(each, 0u);
    StartPictureBudget(3 * each);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(import().first, noErr);
    EXPECT_EQ(import().first, memFullErr);
    StartPictureBudget(each - 1);
    EXPECT_EQ(import().first, memFullErr);
    EndPictureBudget();
    EXPECT_EQ(import().first, noErr);
}

// A GIF or a TIFF makes its picture, read as what its bytes are whatever the file type says (a
// blip store may keep a GIF as a PNG). One whose decoding would take more than is left of the
// budget is not decoded at all.
TEST(ImportPicture, GIFAndTIFFImagesBecomePicturesByTheirBytes)
{
    GIFFrame frame;
    frame.width = 2;
    frame.height = 1;
    frame.indexes = {0, 1};
    GIFSpec gifSpec;
    gifSpec.screenWidth = 2;
    gifSpec.screenHeight = 1;
    gifSpec.colors = {255, 0, 0, 0, 0, 255};
    gifSpec.frames = {frame};
    TIFFSpec tiffSpec;
    tiffSpec.width = 2;
    tiffSpec.height = 1;
    const Bytes gif = EncodeGIF(gifSpec);
    const Bytes tiff
        = EncodeTIFF(tiffSpec, [](SInt32 x, SInt32, int c) -> UInt32 { return (x == 0 ? c == 0 : c == 2) ? 255 : 0; });
    const struct Case {
        const char* name;
        const Bytes& bytes;
        OSType fileType;
    } cases[] = {
        {"GIF", gif, 'GIFf'},
        {"GIF said to be a PNG", gif, 'PNGf'},
        {"TIFF", tiff, 0},
        {"TIFF said to be a PICT", tiff, 'PICT'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(GuessImageFormat(c.bytes.data(), c.bytes.size(), c.fileType, nullptr),
                  c.name[0] == 'G' ? ImageFormat::GIF : ImageFormat::TIFF);
        PicHandle picture = nullptr;
        Rect natural{};
        ASSERT_EQ(ImportPicture(c.bytes.data(), c.bytes.size(), c.fileType, nullptr, nullptr, &picture, &natural),
                  noErr);
        EXPECT_TRUE(natural.top == 0 && natural.left == 0 && natural.bottom == 1 && natural.right == 2);
        qdtest::StWorld world(4, 2);
        const Rect all{0, 0, 2, 4};
        DrawPicture(picture, &all);
        KillPicture(picture);
        EXPECT_QD_PIXELS(world.World(), {"RRBB", "RRBB"}, {{0xFF0000, 'R'}, {0x0000FF, 'B'}});
    }

    // 64 x 64 pixels take 16 KiB.
    tiffSpec.width = tiffSpec.height = 64;
    const Bytes large = EncodeTIFF(tiffSpec, [](SInt32, SInt32, int) -> UInt32 { return 128; });
    StartPictureBudget(4096);
    PicHandle picture = nullptr;
    OSErr error = noErr;
    const size_t largest = LargestAllocationDuring(
        [&] { error = ImportPicture(large.data(), large.size(), 0, nullptr, nullptr, &picture, nullptr); });
    EndPictureBudget();
    EXPECT_EQ(error, memFullErr);
    EXPECT_EQ(picture, nullptr);
    EXPECT_LT(largest, size_t(4096));
}

TEST(JPEGDecoder, KindsDecodeToTheirColours)
{
    struct Case {
        const char* name;
        JPEGSpec spec;
        std::vector<UInt8> pixel;
        SInt16 depth;
        UInt32 color;
    } cases[] = {
        {"baseline RGB", {16, 16, 3, false}, {255, 0, 0}, 32, kRed},
        {"progressive RGB", {24, 8, 3, true}, {0, 0, 255}, 32, kBlue},
        {"grey", {9, 9, 1, false}, {0}, 8, kBlack},
        {"light grey", {9, 9, 1, true}, {255}, 8, kWhite},
        // Photoshop's CMYK is inverted: 255 is no ink. No cyan, full magenta and yellow: red.
        {"CMYK", {16, 16, 4, false}, {255, 0, 0, 255}, 32, kRed},
        {"progressive CMYK", {16, 16, 4, true}, {0, 255, 255, 255}, 32, 0x00FFFF},
    };
    for (const Case& c : cases) {
        const Bytes jpeg = EncodeJPEG(c.spec, c.pixel);
        ASSERT_FALSE(jpeg.empty()) << c.name;
        ImagePixels image;
        ASSERT_EQ(DecodeJPEG(jpeg.data(), jpeg.size(), 0, 0, image), noErr) << c.name;
        EXPECT_EQ(image.width, c.spec.width) << c.name;
        EXPECT_EQ(image.height, c.spec.height) << c.name;
        EXPECT_EQ(image.depth, c.depth) << c.name;
        EXPECT_TRUE(Near(ColorAt(image, c.spec.width / 2, c.spec.height / 2), c.color, 6))
            << c.name << ": " << std::hex << ColorAt(image, c.spec.width / 2, c.spec.height / 2);
    }
}

TEST(JPEGDecoder, DecodesSmallerWhenASmallerSizeIsWanted)
{
    const Bytes jpeg = EncodeJPEG({64, 32, 3}, {0, 255, 0});
    ImagePixels image;
    ASSERT_EQ(DecodeJPEG(jpeg.data(), jpeg.size(), 20, 10, image), noErr);
    EXPECT_EQ(image.width, 32); // a half keeps 20 x 10; a quarter would not
    EXPECT_EQ(image.height, 16);
    EXPECT_EQ(image.naturalWidth, 64);
    EXPECT_EQ(image.naturalHeight, 32);

    const Bytes wide = EncodeJPEG({9000, 8, 1}, {128});
    ASSERT_EQ(DecodeJPEG(wide.data(), wide.size(), 0, 0, image), noErr);
    EXPECT_EQ(image.width, 2250); // a quarter fits the decoded bounds
    EXPECT_EQ(image.naturalWidth, 9000);
}

TEST(JPEGDecoder, DataThatEndsEarlyEndsTheImage)
{
    JPEGSpec spec{64, 64, 3};
    spec.quality = 100;
    const Bytes jpeg = EncodeJPEG(spec, {255, 0, 0});
    size_t scan = 0; // the start-of-scan marker: cut in the middle of the scan's data
    for (size_t i = 2; i + 1 < jpeg.size() && scan == 0; ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            scan = i;
    ASSERT_NE(scan, 0u);
    const Bytes cut(jpeg.begin(), jpeg.begin() + SInt64(scan + (jpeg.size() - scan) / 2));
    ImagePixels image;
    ASSERT_EQ(DecodeJPEG(cut.data(), cut.size(), 0, 0, image), noErr);
    EXPECT_EQ(image.height, 64);
    EXPECT_TRUE(Near(ColorAt(image, 4, 4), kRed, 6));
}

TEST(JPEGDecoder, DamagedDataGivesNoImage)
{
    const Bytes good = EncodeJPEG({16, 16, 3}, {10, 20, 30});
    auto cut = [&](size_t size) { return Bytes(good.begin(), good.begin() + SInt64(size)); };
    // The frame header: FF C0, length, precision, height, width.
    size_t frame = 0;
    for (size_t i = 2; i + 1 < good.size(); ++i)
        if (good[i] == 0xFF && good[i + 1] == 0xC0) {
            frame = i;
            break;
        }
    ASSERT_NE(frame, 0u);
    Bytes huge = good;
    huge[frame + 5] = 0x7F, huge[frame + 6] = 0xFF, huge[frame + 7] = 0x7F, huge[frame + 8] = 0xFF;
    Bytes zero = good;
    zero[frame + 5] = zero[frame + 6] = 0;
    Bytes badPrecision = good;
    badPrecision[frame + 4] = 3;
    struct Case {
        const char* name;
        Bytes data;
        OSErr error;
    } cases[] = {
        {"empty", {}, codecBadDataErr},
        {"start marker only", cut(3), codecBadDataErr},
        {"cut in the headers", cut(frame + 4), codecBadDataErr},
        {"too large", huge, codecImageBufErr},
        {"zero height", zero, codecBadDataErr},
        {"bad precision", badPrecision, codecBadDataErr},
        {"not a JPEG", Bytes{0x89, 'P', 'N', 'G'}, codecBadDataErr},
    };
    for (const Case& c : cases) {
        ImagePixels image;
        EXPECT_EQ(DecodeJPEG(c.data.data(), c.data.size(), 0, 0, image), c.error) << c.name;
        EXPECT_TRUE(image.pixels.empty()) << c.name;
    }
}

// The picture of an image plays back the image stretched over the frame it is drawn in.
TEST(ImagePicture, DrawsTheImageOverTheFrame)
{
    ImagePixels image;
    ASSERT_TRUE(image.Allocate(2, 1, 1));
    image.colors[0] = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    image.colors[1] = RGBColor{0, 0, 0};
    image.Row(0)[0] = 0x40; // second pixel black
    const Rect frame{0, 0, 2, 4};
    PicHandle picture = nullptr;
    ASSERT_EQ(MakeImagePicture(image, frame, picture), noErr);
    ASSERT_NE(picture, nullptr);
    qdtest::StWorld world(4, 2);
    DrawPicture(picture, &frame);
    EXPECT_QD_PIXELS(world.World(), {"..##", "..##"});
    KillPicture(picture);

    ImagePixels empty;
    EXPECT_EQ(MakeImagePicture(empty, frame, picture), paramErr);
}

// A one-bit line drawing shown smaller than its pixels keeps its one-pixel lines, paler.
TEST(ImagePicture, ShownSmallerKeepsThinLines)
{
    ImagePixels image;
    ASSERT_TRUE(image.Allocate(8, 8, 1));
    image.colors[0] = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    image.colors[1] = RGBColor{0, 0, 0};
    for (SInt32 y = 0; y < 8; ++y)
        image.Row(y)[0] = y == 5 ? 0xFF : 0x10; // a line down the fourth column, one across the sixth row
    const Rect natural{0, 0, 8, 8};
    PicHandle picture = nullptr;
    ASSERT_EQ(MakeImagePicture(image, natural, picture), noErr);
    qdtest::StWorld world(4, 4);
    const Rect half{0, 0, 4, 4};
    DrawPicture(picture, &half);
    KillPicture(picture);
    EXPECT_QD_PIXELS(world.World(), {".e..", ".e..", "eqee", ".e.."}, {{0xFFFFFF, '.'}, {0x808080, 'e'}, {0x404040, 'q'}});
}

} // namespace
