#include "toolbox/imaging/TIFFDecoder.h"

#include "toolbox/imaging/ReducedRows.h"
#include "toolbox/memory/MacMemory.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// libtiff's RGBA reader fills a whole image of 32-bit pixels before it is reduced.
constexpr size_t kMaxRasterBytes = size_t(256) << 20;
// What libtiff may take for a block of its own (a directory, a strip, a tile): what the image may,
// but room for a directory however small that is.
constexpr size_t kMinLibraryBlock = size_t(1) << 20;
// What a byte of compressed data can become: deflate gives at most 1032, LZW about 2731, PackBits
// 64, and fax or JPEG data of real images far less. An image larger than its bytes could give
// this way is refused before anything is allocated for it.
constexpr UInt64 kMaxExpansion = 4096;

struct MemoryFile {
    const UInt8* data;
    size_t size;
    toff_t offset;
};

// libtiff's file procedures over the bytes, read-only and never mapped (libtiff copies what it
// reads, so the bytes are not changed).
tmsize_t ReadFile(thandle_t handle, void* out, tmsize_t count)
{
    auto* file = static_cast<MemoryFile*>(handle);
    if (count <= 0 || file->offset >= file->size)
        return 0;
    const size_t n = std::min(size_t(count), size_t(file->size - file->offset));
    std::memcpy(out, file->data + file->offset, n);
    file->offset += n;
    return tmsize_t(n);
}

tmsize_t WriteFile(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t SeekFile(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    // Unsigned arithmetic: a step back from the current place wraps as libtiff means it.
    switch (whence) {
    case SEEK_SET: file->offset = offset; break;
    case SEEK_CUR: file->offset += offset; break;
    case SEEK_END: file->offset = file->size + offset; break;
    default: return toff_t(-1);
    }
    return file->offset;
}

int CloseFile(thandle_t)
{
    return 0;
}

toff_t FileSize(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle)->size;
}

int MapFile(thandle_t, void**, toff_t*)
{
    return 0;
}

void UnmapFile(thandle_t, void*, toff_t) {}

// libtiff's messages stop here: a file's damage comes back as an error code, never as text on
// the standard error.
int Quiet(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// The few messages that libtiff still sends to its process-wide handlers.
void QuietProcessWide()
{
    static const bool quiet = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)quiet;
}

struct TIFFCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TIFFFile = std::unique_ptr<TIFF, TIFFCloser>;

TIFFFile Open(MemoryFile& file, size_t maxBytes)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options,
                                        tmsize_t(std::clamp(maxBytes, kMinLibraryBlock, kMaxRasterBytes)));
    TIFFOpenOptionsSetErrorHandlerExtR(options, &Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, &Quiet, nullptr);
    TIFFFile tiff(TIFFClientOpenExt("image", "rm", &file, &ReadFile, &WriteFile, &SeekFile, &CloseFile, &FileSize,
                                    &MapFile, &UnmapFile, options));
    TIFFOpenOptionsFree(options);
    return tiff;
}

// The bytes of the image's strips or tiles, or 0 when one lies past the end of the data (a file
// cut short, or offsets that lie).
UInt64 DataBytes(TIFF* tiff, size_t size)
{
    const uint32_t count = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    UInt64 held = 0;
    for (uint32_t i = 0; i < count; ++i) {
        int failed = 0;
        const UInt64 offset = TIFFGetStrileOffsetWithErr(tiff, i, &failed);
        const UInt64 bytes = failed ? 0 : TIFFGetStrileByteCountWithErr(tiff, i, &failed);
        if (failed || offset > size || bytes > size - offset)
            return 0;
        held += bytes;
    }
    return held;
}

// libtiff's packed pixels (red in the low byte, alpha premultiplied) laid over white, as
// pad-R-G-B; out may be where they are.
void StoreOverWhite(const UInt8* packed, SInt32 count, UInt8* out)
{
    for (SInt32 x = 0; x < count; ++x, packed += 4, out += 4) {
        uint32_t pixel;
        std::memcpy(&pixel, packed, 4);
        const uint32_t clear = 255 - TIFFGetA(pixel);
        out[0] = 0;
        out[1] = UInt8(std::min<uint32_t>(TIFFGetR(pixel) + clear, 255));
        out[2] = UInt8(std::min<uint32_t>(TIFFGetG(pixel) + clear, 255));
        out[3] = UInt8(std::min<uint32_t>(TIFFGetB(pixel) + clear, 255));
    }
}

OSErr Decode(const UInt8* data, size_t size, size_t maxBytes, ImagePixels& out)
{
    MemoryFile file{data, size, 0};
    const TIFFFile tiff = Open(file, maxBytes);
    if (!tiff)
        return codecBadDataErr;
    uint32_t width = 0, height = 0;
    uint16_t samples = 1, bits = 1;
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height)
        || width == 0 || height == 0)
        return codecBadDataErr;
    if (width > uint32_t(kMaxImageSide) || height > uint32_t(kMaxImageSide)
        || SInt64(width) * SInt64(height) > kMaxImagePixels)
        return codecImageBufErr;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    const UInt64 sampleBytes
        = UInt64(width) * height * std::max<uint16_t>(samples, 1) * std::max<uint16_t>(bits, 1) / 8;
    if (sampleBytes > DataBytes(tiff.get(), size) * kMaxExpansion)
        return codecBadDataErr;

    const SInt32 step = ImageReduction(SInt32(width), SInt32(height));
    const SInt32 heldWidth = (SInt32(width) + step - 1) / step, heldHeight = (SInt32(height) + step - 1) / step;
    const size_t rasterBytes = size_t(width) * height * 4;
    if (rasterBytes > kMaxRasterBytes)
        return codecImageBufErr;
    // At full size the image's own pixels are the raster, turned to pad-R-G-B in place.
    const size_t heldBytes = step == 1 ? 0 : size_t(heldWidth) * size_t(heldHeight) * 4;
    if (rasterBytes + heldBytes > maxBytes)
        return memFullErr;
    out.naturalWidth = SInt32(width);
    out.naturalHeight = SInt32(height);
    if (!out.Allocate(heldWidth, heldHeight, 32))
        return memFullErr;
    std::vector<uint32_t> reducedRaster;
    uint32_t* raster = nullptr;
    if (step == 1) {
        raster = reinterpret_cast<uint32_t*>(out.pixels.data());
    } else {
        reducedRaster.resize(size_t(width) * height);
        raster = reducedRaster.data();
    }
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster, ORIENTATION_TOPLEFT, /*stop on error*/ 1))
        return codecBadDataErr;
    if (step == 1) {
        for (SInt32 y = 0; y < heldHeight; ++y)
            StoreOverWhite(out.Row(y), heldWidth, out.Row(y));
        return noErr;
    }
    ReducedRows reduced(out, SInt32(width), step);
    std::vector<UInt8> row(size_t(width) * 4);
    for (uint32_t y = 0; y < height; ++y) {
        StoreOverWhite(reinterpret_cast<const UInt8*>(raster + size_t(y) * width), SInt32(width), row.data());
        reduced.Add(row.data());
    }
    reduced.Finish();
    return noErr;
}

} // namespace

bool IsTIFFData(const UInt8* data, size_t size)
{
    if (!data || size < 4)
        return false;
    return std::memcmp(data, "II*\0", 4) == 0 || std::memcmp(data, "MM\0*", 4) == 0
        || std::memcmp(data, "II+\0", 4) == 0 || std::memcmp(data, "MM\0+", 4) == 0;
}

OSErr DecodeTIFF(const UInt8* data, size_t size, size_t maxBytes, ImagePixels& out)
{
    out = ImagePixels{};
    if (!IsTIFFData(data, size))
        return codecBadDataErr;
    QuietProcessWide();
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
