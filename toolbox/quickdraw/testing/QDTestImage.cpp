/*
 * Turns the pixels of a port into things a test can check: single colours, an ink box, a count of
 * pieces, rows of text or a PNG. PixelAt is the one way in to the pixels, and the functions that
 * look at a whole port walk its bounds and call it for each position. It shifts local coordinates
 * to the pixel map's origin and leaves the decoding of each depth to RawPixel. The two comparisons
 * return an empty string for a match and a readable report otherwise. StWorld supplies a port to
 * draw in and puts the former one back.
 */
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include "toolbox/quickdraw/QDPort.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace qdtest {

namespace {

// Reads a pixel of the port's map directly, independent of the code under test.
UInt32 RawPixel(PixMapHandle pm, SInt32 px, SInt32 py)
{
    const PixMap& p = **pm;
    // The top two bits of rowBytes are not part of the length, so they are masked off; the 64-bit
    // product keeps the offset from overflowing.
    const UInt8* row = reinterpret_cast<const UInt8*>(p.baseAddr) + SInt64(py) * (p.rowBytes & 0x3FFF);
    if (p.pixelSize == 32)
        return UInt32(row[px * 4 + 1]) << 16 | UInt32(row[px * 4 + 2]) << 8 | row[px * 4 + 3];
    if (p.pixelSize == 16) {
        // The high byte comes first in memory, whatever the host's byte order; five bits each of
        // red, green and blue follow an unused top bit.
        const UInt32 v = UInt32(row[px * 2] << 8 | row[px * 2 + 1]);
        const UInt32 r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        // Repeating the top bits at the bottom stretches 0..31 over the full 0..255: 31 gives 248
        // | 7 = 255, and 16 gives 128 | 4 = 132.
        return (r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 | (b << 3 | b >> 2);
    }
    const SInt32 depth = p.pixelSize;
    const SInt32 bit = px * depth;
    // The leftmost pixel sits in the highest bits of its byte. At depth 2, pixel 5 starts at bit
    // 10: byte 1, shifted right by 8 - 2 - 2 = 4, masked with 3.
    const UInt32 index = (row[bit >> 3] >> (8 - depth - (bit & 7))) & ((1u << depth) - 1);
    const ColorTable& t = **p.pmTable;
    for (SInt32 i = 0; i <= t.ctSize; ++i) {
        // With the high flag bit set an entry's position is its index and its value field is
        // ignored; otherwise the value is matched, unsigned so that it is not sign-extended.
        const UInt32 value = (t.ctFlags & 0x8000) ? UInt32(i) : UInt32(UInt16(t.ctTable[i].value));
        if (value == index) {
            const RGBColor& c = t.ctTable[i].rgb;
            return UInt32(c.red >> 8) << 16 | UInt32(c.green >> 8) << 8 | UInt32(c.blue >> 8);
        }
    }
    // An index that no entry claims reads as black.
    return 0;
}

} // namespace

UInt32 PixelAt(CGrafPtr port, SInt16 h, SInt16 v)
{
    PixMapHandle pm = GetPortPixMap(port);
    if (!pm || !*pm || !(**pm).baseAddr)
        return 0xFFFFFFFF;
    const Rect& b = (**pm).bounds;
    // Right and bottom are exclusive. The result outside has a non-zero top byte, so it can't be
    // mistaken for a real 0x00RRGGBB colour.
    if (h < b.left || h >= b.right || v < b.top || v >= b.bottom)
        return 0xFFFFFFFF;
    return RawPixel(pm, h - b.left, v - b.top);
}

Rect InkBox(CGrafPtr port, UInt32 paper)
{
    Rect bounds;
    GetPortBounds(port, &bounds);
    // Starts inside out, so the first ink pixel sets all four sides; without ink it stays that
    // way, with left beyond right.
    Rect box{32767, 32767, -32768, -32768};
    for (SInt16 v = bounds.top; v < bounds.bottom; ++v)
        for (SInt16 h = bounds.left; h < bounds.right; ++h)
            if (PixelAt(port, h, v) != paper) {
                box.left = std::min(box.left, h);
                box.top = std::min(box.top, v);
                // The far sides are exclusive: a lone pixel at h 2, v 3 gives left 2, top 3, right
                // 3, bottom 4.
                box.right = std::max<SInt16>(box.right, SInt16(h + 1));
                box.bottom = std::max<SInt16>(box.bottom, SInt16(v + 1));
            }
    return box;
}

int InkPieces(CGrafPtr port, UInt32 ink)
{
    Rect bounds;
    GetPortBounds(port, &bounds);
    const SInt32 width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0)
        return 0;
    std::vector<bool> seen(size_t(width) * size_t(height));
    // Claims a pixel: true just once for each ink pixel, since it is marked as it is accepted. The
    // range tests must come first, as they guard the index into seen.
    auto visit = [&](SInt32 x, SInt32 y) {
        if (x < 0 || y < 0 || x >= width || y >= height || seen[size_t(y) * size_t(width) + size_t(x)]
            || PixelAt(port, SInt16(bounds.left + x), SInt16(bounds.top + y)) != ink)
            return false;
        seen[size_t(y) * size_t(width) + size_t(x)] = true;
        return true;
    };
    int pieces = 0;
    std::vector<std::pair<SInt32, SInt32>> todo;
    for (SInt32 y = 0; y < height; ++y)
        for (SInt32 x = 0; x < width; ++x) {
            if (!visit(x, y))
                continue;
            ++pieces;
            todo.emplace_back(x, y);
            // Empties the whole piece before the scan moves on, so a later unclaimed ink pixel
            // must belong to a new one. The explicit stack keeps large pieces from recursing
            // deeply.
            while (!todo.empty()) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                // Diagonal neighbours count, so two pixels touching at a corner are one piece. The
                // centre is already marked and is refused.
                for (SInt32 dy = -1; dy <= 1; ++dy)
                    for (SInt32 dx = -1; dx <= 1; ++dx)
                        if (visit(px + dx, py + dy))
                            todo.emplace_back(px + dx, py + dy);
            }
        }
    return pieces;
}

std::vector<std::string> AsciiOf(CGrafPtr port, const std::map<UInt32, char>& legend)
{
    std::vector<std::string> rows;
    Rect bounds;
    GetPortBounds(port, &bounds);
    for (SInt16 v = bounds.top; v < bounds.bottom; ++v) {
        std::string row;
        for (SInt16 h = bounds.left; h < bounds.right; ++h) {
            const auto it = legend.find(PixelAt(port, h, v));
            row.push_back(it == legend.end() ? '?' : it->second);
        }
        rows.push_back(row);
    }
    return rows;
}

const std::map<UInt32, char>& BlackWhite()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::map<UInt32, char> legend{{0xFFFFFF, '.'}, {0x000000, '#'}};
    return legend;
}

std::string CompareWithAscii(CGrafPtr port, const std::vector<std::string>& expected, const std::map<UInt32, char>& legend)
{
    const std::vector<std::string> actual = AsciiOf(port, legend);
    // A differing number or length of rows is a mismatch too. An expected '?' matches whatever
    // colour the legend lacks.
    if (actual == expected)
        return "";
    std::string message = "pixels differ\nexpected:\n";
    for (const std::string& row : expected)
        message += "  " + row + "\n";
    message += "actual:\n";
    for (const std::string& row : actual)
        message += "  " + row + "\n";
    return message;
}

bool WritePNG(CGrafPtr port, const std::filesystem::path& path)
{
    Rect bounds;
    GetPortBounds(port, &bounds);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0)
        return false;
    // Closes the file on every return below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Declared before setjmp, so a jump back from libpng doesn't skip its construction or
    // destruction.
    std::vector<png_byte> row(size_t(width) * 3);
    // Without error handlers of its own, libpng reports a failure by jumping back here, so this
    // must precede the writing calls.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const UInt32 rgb = PixelAt(port, SInt16(bounds.left + x), SInt16(bounds.top + y));
            row[size_t(x) * 3] = png_byte(rgb >> 16);
            row[size_t(x) * 3 + 1] = png_byte(rgb >> 8);
            row[size_t(x) * 3 + 2] = png_byte(rgb);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

namespace {

// The pixels of an RGB or RGBA PNG as 0x00RRGGBB; false when the file cannot be read.
bool ReadPNG(const std::filesystem::path& path, int& outWidth, int& outHeight, std::vector<UInt32>& outPixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set between the two read calls: it makes libpng convert to three bytes a pixel, and
    // PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    outWidth = int(image.width);
    outHeight = int(image.height);
    outPixels.resize(size_t(outWidth) * size_t(outHeight));
    for (size_t i = 0; i < outPixels.size(); ++i)
        outPixels[i] = UInt32(bytes[i * 3]) << 16 | UInt32(bytes[i * 3 + 1]) << 8 | bytes[i * 3 + 2];
    return true;
}

} // namespace

std::string CompareWithPNG(CGrafPtr port, const std::filesystem::path& fixture)
{
    // The variable's presence is enough, whatever its value; nothing is compared then.
    if (std::getenv("GRIX_UPDATE_FIXTURES"))
        return WritePNG(port, fixture) ? std::string() : "cannot write " + fixture.string();
    std::filesystem::path actual = fixture;
    // box.png becomes box.actual.png in the same directory.
    actual.replace_extension(".actual.png");
    int width = 0, height = 0;
    std::vector<UInt32> expected;
    if (!ReadPNG(fixture, width, height, expected)) {
        WritePNG(port, actual);
        return "no fixture " + fixture.string() + " (this drawing: " + actual.string() + ")";
    }
    Rect bounds;
    GetPortBounds(port, &bounds);
    // Must come before the pixel loop, which indexes the fixture's pixels with coordinates of the
    // port.
    if (width != bounds.right - bounds.left || height != bounds.bottom - bounds.top) {
        WritePNG(port, actual);
        return "size differs from " + fixture.string() + " (this drawing: " + actual.string() + ")";
    }
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (PixelAt(port, SInt16(bounds.left + x), SInt16(bounds.top + y)) != expected[size_t(y) * width + x]) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    }
    if (differing == 0) {
        // Clears away the drawing that an earlier failing run may have left; a file that isn't
        // there is no error.
        std::filesystem::remove(actual);
        return std::string();
    }
    WritePNG(port, actual);
    return std::to_string(differing) + " pixels differ from " + fixture.string() + ", the first at (" +
        std::to_string(firstX) + ", " + std::to_string(firstY) + "); this drawing: " + actual.string();
}

StWorld::StWorld(SInt16 width, SInt16 height, SInt16 depth, CTabHandle table)
{
    GetGWorld(&mSavedPort, &mSavedDevice);
    // Rect runs top, left, bottom, right, hence height before width.
    const Rect bounds{0, 0, height, width};
    if (NewGWorld(&mWorld, depth, &bounds, table, nullptr, 0) == noErr)
        SetGWorld(mWorld, nullptr);
}

StWorld::~StWorld()
{
    // The former port comes back before the world goes, so the current port is never a disposed
    // one. Nested worlds unwind in reverse order, each restoring the one around it.
    SetGWorld(mSavedPort, mSavedDevice);
    DisposeGWorld(mWorld);
}

} // namespace qdtest
