#include "toolbox/imaging/GIFDecoder.h"

#include "toolbox/imaging/ReducedRows.h"
#include "toolbox/memory/MacMemory.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// A 12-bit LZW code stands for at most 4096 pixels: a frame larger than its bytes could give is
// not allocated.
constexpr SInt64 kMaxPixelsPerByte = 4096 * 8 / 12 + 1;
// An interlaced frame's rows: the first row and the step of each pass.
constexpr SInt32 kPassStart[] = {0, 4, 2, 1};
constexpr SInt32 kPassStep[] = {8, 8, 4, 2};

using Color = std::array<UInt8, 4>; // pad, red, green, blue
constexpr Color kWhite{0, 0xFF, 0xFF, 0xFF};

struct MemorySource {
    const UInt8* data;
    size_t size;
    size_t offset;
};

// A short read is an error to giflib.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int count)
{
    auto* source = static_cast<MemorySource*>(gif->UserData);
    const size_t n = count > 0 ? std::min(size_t(count), source->size - source->offset) : 0;
    if (n > 0)
        std::memcpy(out, source->data + source->offset, n);
    source->offset += n;
    return int(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// The first frame: its place on the screen and its colour indexes, row by row.
struct Frame {
    SInt32 left = 0;
    SInt32 top = 0;
    SInt32 width = 0;
    SInt32 height = 0;
    bool interlaced = false;
    std::vector<UInt8> indexes;
    std::vector<UInt8> decoded; // per row: 1 once its indexes are read
};

// Reads the records before the first frame and its descriptor, keeping the transparent colour of
// the graphics control extension that goes with it. False when there is no frame, or the data is
// damaged or ends before one.
bool FindFirstFrame(GifFileType* gif, int& transparent)
{
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return false;
        if (type == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageHeader(gif) == GIF_OK;
        if (type != EXTENSION_RECORD_TYPE)
            return false; // the trailer
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return false;
        GraphicsControlBlock control;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return false;
        }
    }
}

bool ReadRow(GifFileType* gif, Frame& frame, SInt32 row)
{
    if (DGifGetLine(gif, frame.indexes.data() + size_t(row) * size_t(frame.width), frame.width) == GIF_ERROR)
        return false;
    frame.decoded[size_t(row)] = 1;
    return true;
}

// Reads the frame's rows in the order they come, until the data ends or is damaged.
void ReadRows(GifFileType* gif, Frame& frame)
{
    if (!frame.interlaced) {
        for (SInt32 row = 0; row < frame.height && ReadRow(gif, frame, row); ++row) {
        }
        return;
    }
    for (size_t pass = 0; pass < std::size(kPassStart); ++pass) {
        for (SInt32 row = kPassStart[pass]; row < frame.height; row += kPassStep[pass]) {
            if (!ReadRow(gif, frame, row))
                return;
        }
    }
}

// The leading rows that show: decoded ones, and in an interlaced frame those whose row of the
// first pass decoded, filled from the nearest decoded row above (as the frame shows while it
// loads).
SInt32 ShownRows(Frame& frame)
{
    const size_t width = size_t(frame.width);
    SInt32 row = 0;
    for (; row < frame.height; ++row) {
        if (frame.decoded[size_t(row)])
            continue;
        if (!frame.interlaced)
            break;
        SInt32 above = row;
        while (above % kPassStep[0] != 0 && !frame.decoded[size_t(above)])
            --above;
        if (!frame.decoded[size_t(above)])
            break;
        std::memcpy(frame.indexes.data() + size_t(row) * width, frame.indexes.data() + size_t(above) * width, width);
    }
    return row;
}

// Each index's colour: from the frame's own table or the global one (grey levels without either),
// black past the table, white for the transparent index.
std::array<Color, 256> ColorsOf(const GifFileType* gif, int transparent)
{
    std::array<Color, 256> colors{};
    const ColorMapObject* table = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    if (table && table->Colors) {
        const int count = std::clamp(table->ColorCount, 0, 256);
        for (int i = 0; i < count; ++i) {
            const GifColorType& c = table->Colors[i];
            colors[size_t(i)] = Color{0, c.Red, c.Green, c.Blue};
        }
    } else {
        for (size_t i = 0; i < colors.size(); ++i)
            colors[i] = Color{0, UInt8(i), UInt8(i), UInt8(i)};
    }
    if (transparent >= 0 && transparent < 256)
        colors[size_t(transparent)] = kWhite;
    return colors;
}

// Fills the row with count white pixels.
void FillWhite(UInt8* row, SInt32 count)
{
    for (SInt32 x = 0; x < count; ++x)
        std::memcpy(row + size_t(x) * 4, kWhite.data(), 4);
}

// The screen with the frame's shown rows on it, into out: white but for the blocks the frame
// meets, so that a small frame on a large screen costs what the frame does.
OSErr StoreScreen(const Frame& frame, SInt32 shown, const std::array<Color, 256>& colors, SInt32 screenWidth,
                  SInt32 screenHeight, ImagePixels& out)
{
    const SInt32 step = ImageReduction(screenWidth, screenHeight);
    out.naturalWidth = screenWidth;
    out.naturalHeight = screenHeight;
    if (!out.Allocate((screenWidth + step - 1) / step, (screenHeight + step - 1) / step, 32))
        return memFullErr;
    FillWhite(out.Row(0), out.width);
    for (SInt32 y = 1; y < out.height; ++y)
        std::memcpy(out.Row(y), out.Row(0), size_t(out.width) * 4);
    // A frame cut short shows down to its last shown row; below it the screen is missing.
    const SInt32 rows = shown == frame.height ? screenHeight : std::min(screenHeight, frame.top + shown);
    out.missingRows = out.height - (rows + step - 1) / step;
    const SInt32 left = std::clamp(frame.left, 0, screenWidth);
    const SInt32 right = std::clamp(frame.left + frame.width, 0, screenWidth);
    const SInt32 top = std::clamp(frame.top, 0, rows);
    const SInt32 bottom = std::clamp(frame.top + frame.height, 0, rows);
    if (left >= right || top >= bottom)
        return noErr;
    // The frame's part of the screen, widened to whole blocks.
    const SInt32 bandLeft = left / step * step;
    const SInt32 bandRight = std::min(screenWidth, (right + step - 1) / step * step);
    const SInt32 bandTop = top / step * step;
    const SInt32 bandBottom = std::min(rows, (bottom + step - 1) / step * step);
    ReducedRows reduced(out, bandRight - bandLeft, step, bandLeft / step, bandTop / step);
    std::vector<UInt8> row(size_t(bandRight - bandLeft) * 4);
    for (SInt32 y = bandTop; y < bandBottom; ++y) {
        FillWhite(row.data(), bandRight - bandLeft);
        const SInt32 frameRow = y - frame.top;
        if (frameRow >= 0 && frameRow < frame.height) {
            const UInt8* indexes = frame.indexes.data() + size_t(frameRow) * size_t(frame.width);
            for (SInt32 x = left; x < right; ++x)
                std::memcpy(&row[size_t(x - bandLeft) * 4], colors[indexes[x - frame.left]].data(), 4);
        }
        reduced.Add(row.data());
    }
    reduced.Finish();
    return noErr;
}

OSErr Decode(const UInt8* data, size_t size, size_t maxBytes, ImagePixels& out)
{
    MemorySource source{data, size, 0};
    int openError = 0;
    const GifFile gif(DGifOpen(&source, &ReadFromMemory, &openError));
    if (!gif)
        return openError == D_GIF_ERR_NOT_ENOUGH_MEM ? memFullErr : codecBadDataErr;
    int transparent = NO_TRANSPARENT_COLOR;
    if (!FindFirstFrame(gif.get(), transparent))
        return codecBadDataErr;
    const GifImageDesc& desc = gif->Image;
    Frame frame;
    frame.left = desc.Left;
    frame.top = desc.Top;
    frame.width = desc.Width;
    frame.height = desc.Height;
    frame.interlaced = desc.Interlace;
    if (frame.width <= 0 || frame.height <= 0
        || SInt64(frame.width) * frame.height > SInt64(source.size - source.offset) * kMaxPixelsPerByte)
        return codecBadDataErr;
    SInt32 screenWidth = gif->SWidth, screenHeight = gif->SHeight;
    if (frame.width > screenWidth || frame.height > screenHeight) {
        // Some writers leave the screen smaller than the frame, or empty: the frame is the screen.
        screenWidth = frame.width;
        screenHeight = frame.height;
        frame.left = frame.top = 0;
    }
    if (screenWidth > kMaxImageSide || screenHeight > kMaxImageSide
        || SInt64(screenWidth) * screenHeight > kMaxImagePixels)
        return codecImageBufErr;
    const SInt32 step = ImageReduction(screenWidth, screenHeight);
    const size_t heldBytes = size_t((screenWidth + step - 1) / step) * size_t((screenHeight + step - 1) / step) * 4;
    const size_t indexBytes = size_t(frame.width) * size_t(frame.height);
    if (heldBytes + indexBytes > maxBytes)
        return memFullErr;
    frame.indexes.assign(indexBytes, 0);
    frame.decoded.assign(size_t(frame.height), 0);
    ReadRows(gif.get(), frame);
    const SInt32 shown = ShownRows(frame);
    if (shown == 0)
        return codecBadDataErr;
    return StoreScreen(frame, shown, ColorsOf(gif.get(), transparent), screenWidth, screenHeight, out);
}

} // namespace

bool IsGIFData(const UInt8* data, size_t size)
{
    return data && size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

OSErr DecodeGIF(const UInt8* data, size_t size, size_t maxBytes, ImagePixels& out)
{
    out = ImagePixels{};
    if (!IsGIFData(data, size))
        return codecBadDataErr;
    OSErr error = memFullErr;
    try {
        error = Decode(data, size, maxBytes, out);
    } catch (const std::bad_alloc&) {
        error = memFullErr;
    }
    if (error != noErr)
        out = ImagePixels{};
    return error;
}
