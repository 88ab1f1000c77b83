#include "toolbox/imaging/PNGDecoder.h"

#include "toolbox/imaging/ReducedRows.h"
#include "toolbox/memory/MacMemory.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>
#include <optional>

namespace {

// Bounds on what a hostile file can make libpng allocate.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
constexpr png_uint_32 kMaxCachedChunks = 1000;
// Interlaced images are assembled whole before they are reduced.
constexpr size_t kMaxInterlacedBytes = size_t(256) << 20;
// Deflate's best: 258 bytes from a length and a distance code of one bit each.
constexpr size_t kMaxDeflateRatio = 1032;

struct MemorySource {
    const UInt8* data;
    size_t size;
    size_t offset;
};

// libpng's callbacks: no C++ object lives in these frames, so the long jumps
// of png_error leave nothing behind.
void ReadFromMemory(png_structp png, png_bytep out, size_t count)
{
    MemorySource* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->size - source->offset)
        png_error(png, "read past the end of the data");
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp)
{
    // A warning leaves the image as libpng read it.
}

// Everything the protected reading touches lives here, outside its frame.
struct PNGDecoding {
    explicit PNGDecoding(ImagePixels& image) : out(image) {}
    png_structp png = nullptr;
    png_infop info = nullptr;
    ImagePixels& out;
    std::vector<UInt8> rows; // one row, or the whole image when interlaced
    OSErr error = codecBadDataErr;
    // Where the rows stand, so that data which ends early keeps the rows read before it.
    bool reading = false;
    bool indexed = false;
    bool whole = false; // interlaced: the passes fill rows, which are stored at the end
    size_t rowBytes = 0;
    SInt32 step = 1;
    SInt32 width = 0;
    SInt32 keptWidth = 0;
    int pass = 0;
    png_uint_32 rowsRead = 0; // of the current pass
    // A reduced image: its rows composed over white, then added to their blocks.
    std::vector<UInt8> composed;
    std::optional<ReducedRows> reduced;
};

// A straight-alpha RGBA sample laid over white.
UInt32 OverWhite(UInt32 sample, UInt32 alpha)
{
    return (sample * alpha + 255 * (255 - alpha) + 127) / 255;
}

// Composes a row of straight-alpha RGBA over white into pad-R-G-B pixels.
void StoreRGBA(const UInt8* rgba, SInt32 count, UInt8* out)
{
    for (SInt32 x = 0; x < count; ++x, rgba += 4, out += 4) {
        out[0] = 0;
        for (int c = 0; c < 3; ++c)
            out[1 + c] = UInt8(OverWhite(rgba[c], rgba[3]));
    }
}

void StorePalette(PNGDecoding& state)
{
    png_colorp palette = nullptr;
    int count = 0;
    if (png_get_PLTE(state.png, state.info, &palette, &count) != PNG_INFO_PLTE)
        return;
    ImagePixels& out = state.out;
    count = std::min<int>(count, int(out.colors.size()));
    for (int i = 0; i < count; ++i)
        out.colors[size_t(i)] = RGBColor{UInt16(palette[i].red * 257), UInt16(palette[i].green * 257),
                                         UInt16(palette[i].blue * 257)};
}

// Image row y into the image: as it is, or into its block of a reduced image (ReducedRows::Finish
// stores the last block).
void StoreRow(PNGDecoding& state, const UInt8* row, SInt32 y)
{
    if (state.indexed) {
        std::memcpy(state.out.Row(y), row, std::min(state.rowBytes, size_t(state.out.rowBytes)));
    } else if (!state.reduced) {
        StoreRGBA(row, state.keptWidth, state.out.Row(y));
    } else {
        StoreRGBA(row, state.width, state.composed.data());
        state.reduced->Add(state.composed.data());
    }
}

// The rows stored so far make the image: a reduced image's last block is stored.
void FinishRows(PNGDecoding& state)
{
    if (state.reduced)
        state.reduced->Finish();
}

// The first rows of an interlaced image, assembled whole, into the image.
void StoreAssembled(PNGDecoding& state, SInt32 rows)
{
    for (SInt32 y = 0; y < rows; ++y)
        StoreRow(state, state.rows.data() + size_t(y) * state.rowBytes, y);
    FinishRows(state);
}

// After an error in the image data: the rows read before it stay, as other readers show them, and
// the rest are missing. An interlaced image past its first pass is whole, in coarser blocks.
bool KeepDecodedRows(PNGDecoding& state)
{
    ImagePixels& out = state.out;
    if (!state.reading)
        return false;
    const SInt32 decoded = state.whole && state.pass > 0 ? SInt32(png_get_image_height(state.png, state.info))
                                                         : SInt32(state.rowsRead);
    const SInt32 kept = std::min(out.height, (decoded + state.step - 1) / state.step);
    if (kept <= 0)
        return false;
    if (state.whole)
        StoreAssembled(state, decoded);
    else
        FinishRows(state); // the block the data ended in
    out.missingRows = out.height - kept;
    return true;
}

// Returns false after a libpng error that left no rows; state.error then says why.
bool ReadProtected(PNGDecoding& state, const MemorySource& source)
{
    png_structp png = state.png;
    png_infop info = state.info;
    if (setjmp(png_jmpbuf(png)))
        return KeepDecodedRows(state);
    png_set_read_fn(png, const_cast<MemorySource*>(&source), &ReadFromMemory);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxCachedChunks);
    png_set_benign_errors(png, 1);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (SInt64(width) * SInt64(height) > kMaxImagePixels) {
        state.error = codecImageBufErr;
        return false;
    }
    // Rows the file's bytes cannot hold are not allocated: a header alone must not cost the image.
    const size_t rowBits = size_t(width) * png_get_channels(png, info) * size_t(bitDepth);
    const size_t filteredBytes = size_t(height) * (1 + (rowBits + 7) / 8);
    if (source.size < filteredBytes / kMaxDeflateRatio)
        return false;
    const SInt32 step = ImageReduction(SInt32(width), SInt32(height));
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool indexed = step == 1 && !transparent
        && (colorType == PNG_COLOR_TYPE_PALETTE || colorType == PNG_COLOR_TYPE_GRAY);
    state.step = step;
    state.indexed = indexed;

    if (bitDepth == 16)
        png_set_strip_16(png);
    // The screen is sRGB; files without a gamma are taken to be sRGB too.
    double fileGamma = 0;
    if (!png_get_gAMA(png, info, &fileGamma) || fileGamma <= 0)
        fileGamma = PNG_DEFAULT_sRGB;
    png_set_gamma(png, PNG_DEFAULT_sRGB, fileGamma);
    if (!indexed) {
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    state.rowBytes = rowBytes;

    ImagePixels& out = state.out;
    out.naturalWidth = SInt32(width);
    out.naturalHeight = SInt32(height);
    const SInt32 keptWidth = (SInt32(width) + step - 1) / step, keptHeight = (SInt32(height) + step - 1) / step;
    state.width = SInt32(width);
    state.keptWidth = keptWidth;
    const SInt16 depth = indexed ? SInt16(std::min(bitDepth, 8)) : 32;
    if (!out.Allocate(keptWidth, keptHeight, depth)) {
        state.error = memFullErr;
        return false;
    }
    if (rowBytes * 8 < size_t(width) * size_t(depth))
        return false; // not the layout the transformations promise
    if (step > 1) {
        state.composed.assign(size_t(width) * 4, 0);
        state.reduced.emplace(out, SInt32(width), step);
    }
    if (indexed) {
        if (colorType == PNG_COLOR_TYPE_PALETTE)
            StorePalette(state);
        else
            out.SetGreyRamp();
    }

    const bool whole = passes > 1;
    if (whole && rowBytes * height > kMaxInterlacedBytes) {
        state.error = codecImageBufErr;
        return false;
    }
    state.whole = whole;
    state.rows.assign(whole ? rowBytes * height : rowBytes, 0);
    state.reading = true;
    for (int pass = 0; pass < passes; ++pass) {
        state.pass = pass;
        state.rowsRead = 0;
        for (png_uint_32 y = 0; y < height; ++y) {
            UInt8* row = state.rows.data() + (whole ? size_t(y) * rowBytes : 0);
            // Interlaced rows are filled as the passes come (each pass's pixels in blocks that the
            // next passes refine), so that a pass cut short still shows the whole image.
            if (whole)
                png_read_row(png, nullptr, row);
            else
                png_read_row(png, row, nullptr);
            state.rowsRead = y + 1;
            if (!whole)
                StoreRow(state, row, SInt32(y));
        }
    }
    if (whole)
        StoreAssembled(state, SInt32(height));
    else
        FinishRows(state);
    return true;
}

} // namespace

bool IsPNGData(const UInt8* data, size_t size)
{
    return data && size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

OSErr DecodePNG(const UInt8* data, size_t size, ImagePixels& out)
{
    if (!IsPNGData(data, size))
        return codecBadDataErr;
    PNGDecoding state(out);
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnError, &OnWarning);
    if (!state.png)
        return memFullErr;
    state.info = png_create_info_struct(state.png);
    if (!state.info) {
        png_destroy_read_struct(&state.png, nullptr, nullptr);
        return memFullErr;
    }
    const MemorySource source{data, size, 0};
    bool done = false;
    try {
        done = ReadProtected(state, source);
    } catch (const std::bad_alloc&) {
        state.error = memFullErr;
    }
    png_destroy_read_struct(&state.png, &state.info, nullptr);
    if (!done) {
        out = ImagePixels{};
        return state.error;
    }
    return noErr;
}
