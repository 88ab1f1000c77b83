// GIF decoding: the first frame on its screen, interlaced rows in their place, transparency and
// the screen a frame leaves laid over white, missing and short colour tables, data that ends
// early, and files that claim more than they hold.
#include "toolbox/imaging/GIFDecoder.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/imaging/tests/LargestAllocation.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace imagetest;

// Red, green, blue and black: index (x + 2y) % 4 of a pattern frame.
const std::vector<UInt8> kTable = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};

// The image as rows of letters: R, G, B, k (black), . (white), ? for any other colour.
std::vector<std::string> Letters(const ImagePixels& image)
{
    std::vector<std::string> rows;
    for (SInt32 y = 0; y < image.height; ++y) {
        std::string row;
        for (SInt32 x = 0; x < image.width; ++x) {
            switch (ColorAt(image, x, y)) {
            case 0xFF0000: row += 'R'; break;
            case 0x00FF00: row += 'G'; break;
            case 0x0000FF: row += 'B'; break;
            case 0x000000: row += 'k'; break;
            case 0xFFFFFF: row += '.'; break;
            default: row += '?'; break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

GIFFrame PatternFrame(SInt32 left, SInt32 top, SInt32 width, SInt32 height)
{
    GIFFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    for (SInt32 y = 0; y < height; ++y)
        for (SInt32 x = 0; x < width; ++x)
            frame.indexes.push_back(UInt8((x + 2 * y) % 4));
    return frame;
}

GIFFrame FilledFrame(SInt32 width, SInt32 height, UInt8 index)
{
    GIFFrame frame = PatternFrame(0, 0, width, height);
    std::fill(frame.indexes.begin(), frame.indexes.end(), index);
    return frame;
}

GIFSpec Screen(SInt32 width, SInt32 height, std::vector<GIFFrame> frames)
{
    GIFSpec spec;
    spec.screenWidth = width;
    spec.screenHeight = height;
    spec.colors = kTable;
    spec.frames = std::move(frames);
    return spec;
}

// Indexes of no pattern, so that the frame's data stays large.
GIFFrame NoiseFrame(SInt32 width, SInt32 height, bool interlaced)
{
    GIFFrame frame = PatternFrame(0, 0, width, height);
    frame.interlaced = interlaced;
    UInt32 h = 2166136261u;
    for (UInt8& index : frame.indexes) {
        h = (h ^ 0x9E3779B9u) * 16777619u;
        index = UInt8(h >> 24);
    }
    for (int i = 0; i < 256; ++i)
        frame.colors.insert(frame.colors.end(), {UInt8(i), UInt8(255 - i), UInt8(i * 7)});
    return frame;
}

TEST(GIFDecoder, TheFirstFrameOnItsScreen)
{
    GIFFrame interlaced = PatternFrame(0, 0, 3, 10);
    interlaced.interlaced = true;
    GIFFrame ownTable = PatternFrame(0, 0, 4, 2);
    ownTable.colors = {0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0}; // blue, black, red, green
    GIFFrame transparent = PatternFrame(0, 0, 4, 2);
    transparent.transparent = 1;
    const struct Case {
        const char* name;
        GIFSpec spec;
        std::vector<std::string> rows;
    } cases[] = {
        {"plain", Screen(5, 3, {PatternFrame(0, 0, 5, 3)}), {"RGBkR", "BkRGB", "RGBkR"}},
        {"interlaced", Screen(3, 10, {interlaced}),
         {"RGB", "BkR", "RGB", "BkR", "RGB", "BkR", "RGB", "BkR", "RGB", "BkR"}},
        {"its own table", Screen(4, 2, {ownTable}), {"BkRG", "RGBk"}},
        {"a transparent colour", Screen(4, 2, {transparent}), {"R.Bk", "BkR."}},
        // An animation shows the frame it starts with.
        {"animated", Screen(4, 2, {PatternFrame(0, 0, 4, 2), FilledFrame(4, 2, 2)}), {"RGBk", "BkRG"}},
        {"a frame inside the screen", Screen(5, 4, {PatternFrame(2, 1, 2, 2)}), {".....", "..RG.", "..Bk.", "....."}},
        {"a frame past the screen's edge", Screen(4, 3, {PatternFrame(2, 1, 3, 2)}), {"....", "..RG", "..Bk"}},
        {"a frame larger than the screen", Screen(2, 2, {PatternFrame(1, 1, 3, 2)}), {"RGB", "BkR"}},
        {"an empty screen", Screen(0, 0, {PatternFrame(3, 3, 2, 1)}), {"RG"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes gif = EncodeGIF(c.spec);
        ASSERT_FALSE(gif.empty());
        ImagePixels image;
        ASSERT_EQ(DecodeGIF(gif.data(), gif.size(), SIZE_MAX, image), noErr);
        EXPECT_EQ(image.depth, 32);
        EXPECT_EQ(image.naturalWidth, image.width);
        EXPECT_EQ(image.naturalHeight, image.height);
        EXPECT_EQ(image.missingRows, 0);
        EXPECT_EQ(Letters(image), c.rows);
    }
}

// Without a table of its own or a global one a frame is read as grey levels; an index past its
// table is black.
TEST(GIFDecoder, MissingAndShortTables)
{
    // Written with a table of 256 entries, so that the frame's codes take every index.
    GIFFrame frame = FilledFrame(4, 1, 0);
    frame.indexes = {0, 128, 255, 1};
    GIFSpec spec = Screen(4, 1, {frame});
    spec.colors.assign(256 * 3, 0);
    const Bytes gif = EncodeGIF(spec);
    ImagePixels image;
    const Bytes none = WithGlobalTable(gif, {});
    ASSERT_EQ(DecodeGIF(none.data(), none.size(), SIZE_MAX, image), noErr);
    EXPECT_EQ(ColorAt(image, 0, 0), 0x000000u);
    EXPECT_EQ(ColorAt(image, 1, 0), 0x808080u);
    EXPECT_EQ(ColorAt(image, 2, 0), 0xFFFFFFu);

    const Bytes shortTable = WithGlobalTable(gif, {255, 0, 0, 0, 0, 255}); // red and blue
    ASSERT_EQ(DecodeGIF(shortTable.data(), shortTable.size(), SIZE_MAX, image), noErr);
    EXPECT_EQ(Letters(image), std::vector<std::string>{"RkkB"});
}

// Data that ends early keeps the rows that decoded, as other readers show them: in order, the rows
// above the cut; interlaced, past the first pass, the whole frame, each row not yet read taken
// from the nearest row above it that was.
TEST(GIFDecoder, DataThatEndsEarlyKeepsTheRowsThatDecoded)
{
    const struct Case {
        const char* name;
        bool interlaced;
        double kept; // of the file
    } cases[] = {
        {"rows in order", false, 0.6},
        {"interlaced, in the last pass", true, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes whole = EncodeGIF(Screen(64, 64, {NoiseFrame(64, 64, c.interlaced)}));
        ImagePixels full, cut;
        ASSERT_EQ(DecodeGIF(whole.data(), whole.size(), SIZE_MAX, full), noErr);
        const Bytes part(whole.begin(), whole.begin() + SInt64(whole.size() * c.kept));
        ASSERT_EQ(DecodeGIF(part.data(), part.size(), SIZE_MAX, cut), noErr);
        ASSERT_EQ(cut.width, 64);
        ASSERT_EQ(cut.height, 64);
        auto sameRow = [](const ImagePixels& a, SInt32 ya, const ImagePixels& b, SInt32 yb) {
            for (SInt32 x = 0; x < a.width; ++x)
                if (ColorAt(a, x, ya) != ColorAt(b, x, yb))
                    return false;
            return true;
        };
        if (c.interlaced) {
            // The last pass reads the odd rows; the even ones are whole before it. An odd row is
            // its own until the cut, then the one above.
            EXPECT_EQ(cut.missingRows, 0);
            SInt32 ownOddRows = 0;
            for (SInt32 y = 0; y < 64; ++y) {
                const bool own = sameRow(cut, y, full, y);
                EXPECT_TRUE(own || (y % 2 == 1 && sameRow(cut, y, full, y - 1))) << y;
                if (y % 2 == 1 && own) {
                    EXPECT_EQ(++ownOddRows, (y + 1) / 2) << y;
                }
            }
            EXPECT_GT(ownOddRows, 0);
            EXPECT_LT(ownOddRows, 32);
            continue;
        }
        EXPECT_GT(cut.missingRows, 64 / 5);
        EXPECT_LT(cut.missingRows, 64 * 3 / 5);
        for (SInt32 y = 0; y < 64 - cut.missingRows; ++y)
            EXPECT_TRUE(sameRow(cut, y, full, y)) << y;
    }
}

void PutLittle16(Bytes& b, size_t at, UInt16 v)
{
    b[at] = UInt8(v);
    b[at + 1] = UInt8(v >> 8);
}

// Damaged data, and sizes the bytes cannot hold: an error, no pixels, and nothing allocated for
// what is not there.
TEST(GIFDecoder, DamagedAndLyingDataGiveNoImage)
{
    const Bytes good = EncodeGIF(Screen(5, 3, {PatternFrame(0, 0, 5, 3)}));
    ASSERT_FALSE(good.empty());
    // The frame's descriptor: after the 13-byte screen and the 4-entry global table.
    const size_t descriptor = 13 + 12;
    ASSERT_EQ(good[descriptor], 0x2C);
    auto changed = [&](auto change) {
        Bytes b = good;
        change(b);
        return b;
    };
    auto cut = [&](size_t size) { return Bytes(good.begin(), good.begin() + SInt64(size)); };
    const struct Case {
        const char* name;
        Bytes data;
        OSErr error;
    } cases[] = {
        {"empty", {}, codecBadDataErr},
        {"signature only", cut(6), codecBadDataErr},
        {"cut in the screen", cut(10), codecBadDataErr},
        {"no frame", changed([&](Bytes& b) { b.resize(descriptor); b.push_back(0x3B); }), codecBadDataErr},
        {"cut in the descriptor", cut(descriptor + 5), codecBadDataErr},
        {"cut before a row", cut(descriptor + 12), codecBadDataErr},
        {"zero width", changed([&](Bytes& b) { PutLittle16(b, descriptor + 5, 0); }), codecBadDataErr},
        {"an unknown record", changed([&](Bytes& b) { b[descriptor] = 0x42; }), codecBadDataErr},
        {"a frame its bytes cannot hold", changed([&](Bytes& b) {
             PutLittle16(b, descriptor + 5, 30000);
             PutLittle16(b, descriptor + 7, 30000);
         }), codecBadDataErr},
        {"a screen too wide", changed([&](Bytes& b) { PutLittle16(b, 6, 40000); }), codecImageBufErr},
        {"not a GIF", changed([&](Bytes& b) { b[3] = '9'; }), codecBadDataErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePixels image;
        OSErr error = noErr;
        const size_t largest
            = LargestAllocationDuring([&] { error = DecodeGIF(c.data.data(), c.data.size(), SIZE_MAX, image); });
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(image.pixels.empty());
        EXPECT_EQ(image.width, 0);
        EXPECT_LT(largest, size_t(1) << 20);
    }
}

// Decoding never takes more than it is allowed: the screen's pixels and the frame's indexes.
TEST(GIFDecoder, KeepsToTheMemoryItIsGiven)
{
    const Bytes gif = EncodeGIF(Screen(20, 10, {PatternFrame(5, 5, 10, 4)}));
    const size_t needed = 20 * 10 * 4 + 10 * 4;
    ImagePixels image;
    EXPECT_EQ(DecodeGIF(gif.data(), gif.size(), needed - 1, image), memFullErr);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(DecodeGIF(gif.data(), gif.size(), needed, image), noErr);
}

// A screen wider than Grix holds is reduced, each pixel the mean of its block, at its own size.
TEST(GIFDecoder, WideScreensAreReducedAndKeepTheirNaturalSize)
{
    GIFFrame frame = FilledFrame(9000, 3, 1);
    for (SInt32 y = 0; y < 3; ++y)
        frame.indexes[size_t(y) * 9000 + 4] = 0; // one red column in the second block
    GIFSpec spec = Screen(9000, 3, {frame});
    spec.colors = {255, 0, 0, 255, 255, 255};
    const Bytes gif = EncodeGIF(spec);
    ImagePixels image;
    ASSERT_EQ(DecodeGIF(gif.data(), gif.size(), SIZE_MAX, image), noErr);
    EXPECT_EQ(image.naturalWidth, 9000);
    EXPECT_EQ(image.width, 3000);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(ColorAt(image, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(ColorAt(image, 1, 0), 0xFFAAAAu);
}

// A small frame on a screen wider than Grix holds: the blocks it meets hold its mean, the rest of
// the screen is white.
TEST(GIFDecoder, AFrameOnAReducedScreenKeepsItsPlace)
{
    GIFSpec spec = Screen(9000, 6, {FilledFrame(3, 3, 0), FilledFrame(3, 2, 0)});
    spec.frames[0].left = 4500; // on a block's corner
    spec.frames[0].top = 3;
    const Bytes aligned = EncodeGIF(spec);
    spec.frames.erase(spec.frames.begin());
    spec.frames[0].left = 4501; // across two blocks
    spec.frames[0].top = 4;
    const Bytes across = EncodeGIF(spec);
    const struct Case {
        const char* name;
        const Bytes& gif;
        std::vector<std::pair<SInt32, UInt32>> row1; // held pixels of the second row: column, colour
    } cases[] = {
        {"on a block's corner", aligned, {{1499, 0xFFFFFF}, {1500, 0xFF0000}, {1501, 0xFFFFFF}}},
        // Four red pixels of nine, then two.
        {"across two blocks", across, {{1499, 0xFFFFFF}, {1500, 0xFF8E8E}, {1501, 0xFFC6C6}, {1502, 0xFFFFFF}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePixels image;
        ASSERT_EQ(DecodeGIF(c.gif.data(), c.gif.size(), SIZE_MAX, image), noErr);
        ASSERT_EQ(image.width, 3000);
        ASSERT_EQ(image.height, 2);
        EXPECT_EQ(image.naturalWidth, 9000);
        for (SInt32 x : {0, 1500, 2999})
            EXPECT_EQ(ColorAt(image, x, 0), 0xFFFFFFu) << x;
        for (const auto& [x, colour] : c.row1)
            EXPECT_EQ(ColorAt(image, x, 1), colour) << x;
    }
}

// GIFs another program wrote (the fuzz target's seeds) read as that program reads them.
TEST(GIFDecoder, FilesOfAnotherWriter)
{
    const struct Case {
        const char* file;
        OSErr error;
        SInt32 width, height;
        std::vector<std::pair<std::pair<SInt32, SInt32>, UInt32>> pixels; // (x, y): colour
    } cases[] = {
        {"plain.gif", noErr, 8, 6, {{{0, 0}, 0xFF0000}, {{3, 5}, 0xFF0000}, {{4, 0}, 0x0000FF}, {{7, 5}, 0x0000FF}}},
        {"interlaced.gif", noErr, 12, 12,
         {{{0, 0}, 0x008000}, {{5, 5}, 0x008000}, {{6, 0}, 0x999999}, {{0, 11}, 0x999999}}},
        {"transparent.gif", noErr, 8, 8,
         {{{0, 0}, 0xFFFFFF}, {{2, 2}, 0xFF0000}, {{5, 5}, 0xFF0000}, {{6, 6}, 0xFFFFFF}}},
        {"animated.gif", noErr, 6, 4, {{{0, 0}, 0xFF0000}, {{5, 3}, 0xFF0000}}},
        {"lying-frame.gif", codecBadDataErr, 0, 0, {}},
        {"lying-screen.gif", codecImageBufErr, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes gif = ReadFile(std::string(GRIX_IMAGING_SEEDS) + "/" + c.file);
        ASSERT_FALSE(gif.empty());
        ImagePixels image;
        ASSERT_EQ(DecodeGIF(gif.data(), gif.size(), SIZE_MAX, image), c.error);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        for (const auto& [at, color] : c.pixels)
            EXPECT_EQ(ColorAt(image, at.first, at.second), color) << at.first << "," << at.second;
    }
}

} // namespace
