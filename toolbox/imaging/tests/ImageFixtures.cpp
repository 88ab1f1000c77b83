/*
 * Makes small PNG, GIF, JPEG and TIFF files in memory from a spec and raw samples, and reads
 * decoded pixels back as 0xRRGGBB for comparison. Each encoder hands its library a growing byte
 * buffer instead of a file: libpng and giflib append to it, libjpeg allocates its own, and
 * libtiff, which also seeks back, goes through TIFFSink. The GIF, JPEG and TIFF encoders return
 * empty Bytes when the library reports a failure. Two helpers damage or alter finished files on
 * purpose, spoiling a PNG text checksum or replacing a GIF's global table.
 */
#include "toolbox/imaging/tests/ImageFixtures.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace imagetest {

namespace {

void AppendPNG(png_structp png, png_bytep data, size_t count)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

// Nothing is held back, so there is nothing to flush. A null function would instead make libpng
// use its stdio flush, which takes the io pointer for a FILE.
void FlushPNG(png_structp) {}

// Samples come row by row with channels interleaved, one UInt16 each at any depth: channel c of
// pixel (x, y) is at (y * width + x) * channels + c. A value must fit the bit depth, or its extra
// bits spill into the pixels packed before it.
void WriteRows(png_structp png, png_infop info, const PNGSpec& spec, const std::vector<UInt16>& samples,
               int channels, Bytes& out)
{
    if (setjmp(png_jmpbuf(png)))
        return;
    png_set_write_fn(png, &out, &AppendPNG, &FlushPNG);
    png_set_IHDR(png, info, png_uint_32(spec.width), png_uint_32(spec.height), spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Takes whole triples only: 6 bytes give two entries, and a leftover byte or two is dropped.
    for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
        palette.push_back(png_color{spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!spec.paletteAlpha.empty())
        png_set_tRNS(png, info, spec.paletteAlpha.data(), int(spec.paletteAlpha.size()), nullptr);
    if (spec.gamma != 0)
        png_set_gAMA(png, info, spec.gamma);
    png_text text{};
    if (!spec.text.empty()) {
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = const_cast<char*>("Comment");
        text.text = const_cast<char*>(spec.text.c_str());
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    // The swap is set after png_write_info, where libpng expects write transformations. PNG stores
    // the high byte of a 16-bit sample first.
    if (spec.bitDepth == 16)
        png_set_swap(png); // our rows are native 16-bit values
    // Seven passes for Adam7, otherwise one. libpng picks the pixels of each pass itself, so every
    // pass must be given all the full rows again.
    const int passes = png_set_interlace_handling(png);
    const size_t rowBits = size_t(spec.width) * channels * spec.bitDepth;
    Bytes row((rowBits + 7) / 8 + 2);
    for (int pass = 0; pass < passes; ++pass) {
        for (SInt32 y = 0; y < spec.height; ++y) {
            // Depths below 8 are ORed into the row, so bits of the row before would otherwise
            // remain.
            std::fill(row.begin(), row.end(), 0);
            const UInt16* s = samples.data() + size_t(y) * spec.width * channels;
            for (size_t i = 0; i < size_t(spec.width) * channels; ++i) {
                if (spec.bitDepth == 16) {
                    std::memcpy(&row[i * 2], &s[i], 2);
                } else if (spec.bitDepth == 8) {
                    row[i] = UInt8(s[i]);
                } else {
                    const size_t bit = i * spec.bitDepth;
                    // The leftmost pixel takes the highest bits. At depth 2, sample 1 starts at
                    // bit 2 and is shifted by 8 - 2 - 2 = 4, so the value 3 becomes 0x30.
                    row[bit / 8] |= UInt8(s[i] << (8 - spec.bitDepth - bit % 8));
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
}

struct JPEGErrors {
    // Must stay the first member: libjpeg knows only this part, and JPEGFail casts its address
    // back to the whole struct.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg does not allow error_exit to return, and its default ends the process. This one jumps
// back into CompressJPEG, which then returns false.
void JPEGFail(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JPEGErrors*>(cinfo->err)->jump, 1);
}

// Owns nothing that needs a destructor, because the error jump would skip it. The compressor, the
// row and the output buffer belong to EncodeJPEG, which releases them on success and failure
// alike.
bool CompressJPEG(jpeg_compress_struct& cinfo, const JPEGSpec& spec, const Bytes& row, unsigned char** buffer,
                  unsigned long* size)
{
    // Set before jpeg_create_compress, since that call can already fail and jump here.
    if (setjmp(reinterpret_cast<JPEGErrors*>(cinfo.err)->jump))
        return false;
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = JDIMENSION(spec.width);
    cinfo.image_height = JDIMENSION(spec.height);
    cinfo.input_components = spec.components;
    cinfo.in_color_space = spec.components == 1 ? JCS_GRAYSCALE : spec.components == 4 ? JCS_CMYK : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. Quality and progression come
    // afterwards because they change what the defaults put in place.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, spec.quality, TRUE);
    if (spec.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The same row is written for each line, so the picture is one flat colour. The library
        // advances next_scanline.
        JSAMPROW r = const_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

int AppendGIF(GifFileType* gif, const GifByteType* data, int count)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    // giflib takes a count other than the one it asked for as a failed write.
    return count;
}

// A table padded with black to a power of two entries, at least two; null for none.
ColorMapObject* MakeTable(const std::vector<UInt8>& rgb)
{
    if (rgb.empty())
        return nullptr;
    const size_t count = rgb.size() / 3;
    // giflib refuses a table whose size is not a power of two. Three colours make a table of four,
    // the last black.
    size_t size = 2;
    while (size < count)
        size *= 2;
    std::vector<GifColorType> colors(size, GifColorType{0, 0, 0});
    for (size_t i = 0; i < count; ++i)
        colors[i] = GifColorType{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    // giflib copies the colours, so the vector may go. The caller frees the map.
    return GifMakeMapObject(int(size), colors.data());
}

// The rows of a frame in the order they are written: an interlaced frame's by its passes.
std::vector<SInt32> RowOrder(const GIFFrame& frame)
{
    std::vector<SInt32> order;
    if (!frame.interlaced) {
        for (SInt32 y = 0; y < frame.height; ++y)
            order.push_back(y);
        return order;
    }
    // For 10 rows the order is 0 8, then 4, then 2 6, then 1 3 5 7 9.
    const SInt32 start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (SInt32 y = start[pass]; y < frame.height; y += step[pass])
            order.push_back(y);
    return order;
}

bool PutFrame(GifFileType* gif, const GIFFrame& frame)
{
    // A negative index means no transparency, so index 0 can be the transparent one. The control
    // block goes before the image descriptor because it applies to the image that follows it.
    if (frame.transparent >= 0) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.DelayTime = 10;
        control.TransparentColor = frame.transparent;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK)
            return false;
    }
    ColorMapObject* local = MakeTable(frame.colors);
    const bool described
        = EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local) == GIF_OK;
    // The descriptor call made its own copy, so the table is freed before the result is looked at.
    GifFreeMapObject(local);
    if (!described)
        return false;
    Bytes row(size_t(frame.width));
    for (SInt32 y : RowOrder(frame)) {
        // The indexes are stored top to bottom even for an interlaced frame. giflib writes lines
        // in the order it gets them, so RowOrder alone does the interlacing.
        std::copy_n(frame.indexes.begin() + SInt64(y) * frame.width, frame.width, row.begin());
        if (EGifPutLine(gif, row.data(), frame.width) != GIF_OK)
            return false;
    }
    return true;
}

// libtiff's file procedures over a growing buffer.
struct TIFFSink {
    Bytes bytes;
    // The file position shared by read, write and seek. It may lie past the end of the bytes.
    toff_t offset = 0;
};

tmsize_t SinkRead(thandle_t handle, void* out, tmsize_t count)
{
    auto* sink = static_cast<TIFFSink*>(handle);
    // Reading stops at the end: with 10 bytes, offset 8 and count 4, two bytes are read. A
    // position past the end reads none.
    const size_t left = sink->offset < sink->bytes.size() ? size_t(sink->bytes.size() - sink->offset) : 0;
    const size_t n = std::min(size_t(count), left);
    if (n > 0)
        std::memcpy(out, sink->bytes.data() + sink->offset, n);
    sink->offset += n;
    return tmsize_t(n);
}

tmsize_t SinkWrite(thandle_t handle, void* data, tmsize_t count)
{
    auto* sink = static_cast<TIFFSink*>(handle);
    // Grows only when the write passes the end, and resize fills a gap with zeros. A write inside
    // the buffer overwrites in place, which libtiff needs when it returns to fill in the directory
    // offset.
    if (sink->bytes.size() < sink->offset + size_t(count))
        sink->bytes.resize(sink->offset + size_t(count));
    std::memcpy(sink->bytes.data() + sink->offset, data, size_t(count));
    sink->offset += size_t(count);
    return count;
}

// Moves the position without growing the buffer; a later write fills the gap.
toff_t SinkSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* sink = static_cast<TIFFSink*>(handle);
    const toff_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? sink->offset : sink->bytes.size();
    sink->offset = from + offset;
    return sink->offset;
}

int SinkClose(thandle_t)
{
    // The sink belongs to EncodeTIFFSamples, which still reads its bytes after the close.
    return 0;
}

toff_t SinkSize(thandle_t handle)
{
    return static_cast<TIFFSink*>(handle)->bytes.size();
}

int SinkMap(thandle_t, void**, toff_t*)
{
    // Zero refuses memory mapping, so libtiff reads through SinkRead.
    return 0;
}

void SinkUnmap(thandle_t, void*, toff_t) {}

// One plane of the image (every sample, or sample `plane` alone), packed in rows.
Bytes PackPlane(const TIFFSpec& spec, const std::vector<UInt16>& samples, int plane, size_t rowBytes)
{
    const int perPixel = spec.separatePlanes ? 1 : spec.samples;
    Bytes packed(rowBytes * size_t(spec.height), 0);
    for (SInt32 y = 0; y < spec.height; ++y) {
        UInt8* row = packed.data() + size_t(y) * rowBytes;
        for (SInt32 x = 0; x < spec.width; ++x) {
            for (int c = 0; c < perPixel; ++c) {
                const int channel = spec.separatePlanes ? plane : c;
                // The input is interleaved by pixel even when the file's planes are separate. With
                // 3 samples and width 20, channel 1 of pixel (2, 1) is at (20 + 2) * 3 + 1 = 67.
                const UInt16 value = samples[(size_t(y) * spec.width + x) * spec.samples + channel];
                const size_t i = size_t(x) * perPixel + c;
                if (spec.bits == 16) {
                    std::memcpy(row + i * 2, &value, 2); // native order, as libtiff writes it
                } else if (spec.bits == 8) {
                    row[i] = UInt8(value);
                } else {
                    const size_t bit = i * spec.bits;
                    row[bit / 8] |= UInt8(value << (8 - spec.bits - bit % 8));
                }
            }
        }
    }
    return packed;
}

bool WritePlane(TIFF* tiff, const TIFFSpec& spec, const Bytes& packed, size_t rowBytes, int plane)
{
    if (!spec.tiled) {
        for (SInt32 y = 0; y < spec.height; ++y)
            if (TIFFWriteScanline(tiff, const_cast<UInt8*>(packed.data() + size_t(y) * rowBytes), uint32_t(y),
                                  uint16_t(plane)) < 0)
                return false;
        return true;
    }
    constexpr SInt32 kTile = 16;
    const int perPixel = spec.separatePlanes ? 1 : spec.samples;
    const size_t tileRowBytes = (size_t(kTile) * perPixel * spec.bits + 7) / 8;
    for (SInt32 top = 0; top < spec.height; top += kTile) {
        for (SInt32 left = 0; left < spec.width; left += kTile) {
            // Tiles are written whole, 16 by 16. In an image 20 wide the second tile has only 4
            // real columns, and the rest stays zero.
            Bytes tile(tileRowBytes * kTile, 0);
            const size_t firstBit = size_t(left) * perPixel * spec.bits;
            const size_t bits = size_t(std::min(kTile, spec.width - left)) * perPixel * spec.bits;
            for (SInt32 y = 0; y < kTile && top + y < spec.height; ++y) {
                const UInt8* row = packed.data() + size_t(top + y) * rowBytes;
                // Copying bit by bit lets one loop serve depths below a byte as well as 8 and 16
                // bits.
                for (size_t b = 0; b < bits; ++b) {
                    const size_t from = firstBit + b;
                    if (row[from / 8] & (0x80 >> (from % 8)))
                        tile[size_t(y) * tileRowBytes + b / 8] |= UInt8(0x80 >> (b % 8));
                }
            }
            if (TIFFWriteTile(tiff, tile.data(), uint32_t(left), uint32_t(top), 0, uint16_t(plane)) < 0)
                return false;
        }
    }
    return true;
}

bool WriteTIFF(TIFF* tiff, const TIFFSpec& spec, const std::vector<UInt16>& samples)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(spec.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(spec.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(spec.samples));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(spec.bits));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(spec.photometric));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(spec.compression));
    const uint16_t planar = spec.separatePlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG;
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, planar);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, uint16_t(spec.orientation));
    if (spec.extraSample != 0) {
        const uint16_t extra = uint16_t(spec.extraSample);
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (!spec.colormap.empty()) {
        // The colormap is all reds, then all greens, then all blues, not triples. libtiff reads 2
        // to the power of the bit depth from each part, so the depth is set earlier and the map
        // must be that long: at 2 bits, 12 values with green at 4 and blue at 8.
        const size_t n = spec.colormap.size() / 3;
        std::vector<uint16_t> map(spec.colormap.begin(), spec.colormap.end());
        TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + n, map.data() + 2 * n);
    }
    if (spec.tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, uint32_t(16));
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, uint32_t(16));
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(spec.rowsPerStrip));
    }
    const int planes = spec.separatePlanes ? spec.samples : 1;
    // For 20 RGB pixels of 8 bits this is 60 bytes when interleaved, or 20 bytes in each of three
    // planes.
    const size_t rowBytes = (size_t(spec.width) * (spec.separatePlanes ? 1 : spec.samples) * spec.bits + 7) / 8;
    for (int plane = 0; plane < planes; ++plane)
        if (!WritePlane(tiff, spec, PackPlane(spec, samples, plane, rowBytes), rowBytes, plane))
            return false;
    return TIFFWriteDirectory(tiff) != 0;
}

} // namespace

Bytes EncodeGIF(const GIFSpec& spec)
{
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, &AppendGIF, &error);
    if (!gif)
        return {};
    // Chooses GIF89a, which has the control blocks PutFrame writes. The signature goes out with
    // the screen descriptor, so this comes first.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = MakeTable(spec.colors);
    bool written = EGifPutScreenDesc(gif, spec.screenWidth, spec.screenHeight, 8, 0, global) == GIF_OK;
    GifFreeMapObject(global);
    for (const GIFFrame& frame : spec.frames)
        written = written && PutFrame(gif, frame);
    // The close stands first in the condition so that it runs even after a failure, since it also
    // frees the giflib state.
    written = EGifCloseFile(gif, &error) == GIF_OK && written;
    return written ? out : Bytes{};
}

Bytes WithGlobalTable(const Bytes& gif, const std::vector<UInt8>& colors)
{
    constexpr size_t kScreen = 13; // signature and logical screen descriptor
    if (gif.size() < kScreen)
        return gif;
    // The top bit of byte 10 says a table follows, and the low three bits n give 2^(n + 1) entries
    // of 3 bytes. 0x81 means 4 entries, 12 bytes.
    const size_t oldBytes = (gif[10] & 0x80) ? size_t(3) << ((gif[10] & 7) + 1) : 0;
    Bytes out(gif.begin(), gif.begin() + kScreen);
    // Clears the table flag and size but keeps the other bits, so empty colours leave a GIF
    // without a global table.
    out[10] &= 0x78;
    if (!colors.empty()) {
        int bits = 1;
        while ((size_t(3) << bits) < colors.size())
            ++bits;
        out[10] |= UInt8(0x80 | (bits - 1));
        out.insert(out.end(), colors.begin(), colors.end());
    }
    // The minimum keeps the start inside a GIF that ends before its declared table does.
    out.insert(out.end(), gif.begin() + SInt64(std::min(gif.size(), kScreen + oldBytes)), gif.end());
    return out;
}

Bytes EncodeTIFFSamples(const TIFFSpec& spec, const std::vector<UInt16>& samples)
{
    TIFFSink sink;
    TIFF* tiff = TIFFClientOpen("made", "w", &sink, &SinkRead, &SinkWrite, &SinkSeek, &SinkClose, &SinkSize, &SinkMap,
                                &SinkUnmap);
    if (!tiff)
        return {};
    const bool written = WriteTIFF(tiff, spec, samples);
    // Closing can still write through the sink, so the bytes are taken only afterwards.
    TIFFClose(tiff);
    return written ? sink.bytes : Bytes{};
}

Bytes HalvesGIF(bool interlaced, int transparent, bool animated)
{
    GIFFrame frame;
    frame.width = 20;
    frame.height = 10;
    frame.interlaced = interlaced;
    frame.transparent = transparent;
    // Red on the left half and blue on the right, through indexes 0 and 1.
    for (SInt32 i = 0; i < 200; ++i)
        frame.indexes.push_back(i % 20 < 10 ? 0 : 1);
    GIFSpec spec;
    spec.screenWidth = 20;
    spec.screenHeight = 10;
    spec.colors = {255, 0, 0, 0, 0, 255, 0, 255, 0};
    spec.frames = {frame};
    if (animated) {
        // The list already holds a copy of the first frame, so this changes only the second, all
        // green. It keeps the first one's interlacing and transparent index.
        frame.indexes.assign(200, 2);
        spec.frames.push_back(frame);
    }
    return EncodeGIF(spec);
}

Bytes HalvesTIFF(void (*change)(TIFFSpec&))
{
    TIFFSpec spec;
    spec.width = 20;
    spec.height = 10;
    // Runs before the samples are made, so the lambda sees the changed photometric value.
    change(spec);
    return EncodeTIFF(spec, [&](SInt32 x, SInt32, int channel) -> UInt32 {
        // Photometric 3 is a palette image, whose samples are indexes. Otherwise the left half is
        // red and the right half blue, and a fourth channel is 255 on the left and 0 on the right.
        if (spec.photometric == 3)
            return x < 10 ? 0 : 1;
        if (channel == 3)
            return x < 10 ? 255 : 0;
        return (x < 10 ? channel == 0 : channel == 2) ? 255 : 0;
    });
}

Bytes EncodePNGSamples(const PNGSpec& spec, const std::vector<UInt16>& samples)
{
    const int channels = spec.colorType == 0 || spec.colorType == 3 ? 1 : spec.colorType == 4 ? 2 : spec.colorType == 2 ? 3 : 4;
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    WriteRows(png, info, spec, samples, channels, out);
    png_destroy_write_struct(&png, &info);
    if (!spec.text.empty()) {
        // The text chunk's CRC is spoilt: libpng only warns about ancillary chunks.
        static const char kText[] = "tEXt";
        auto at = std::search(out.begin(), out.end(), kText, kText + 4);
        if (at != out.end()) {
            // The big-endian length stands just before the chunk type, and the checksum follows
            // the data. "Comment", a zero byte and a 15-letter text make 23 bytes, so the byte
            // flipped is at[27].
            const size_t length = size_t(at[-4]) << 24 | size_t(at[-3]) << 16 | size_t(at[-2]) << 8 | at[-1];
            at[4 + SInt64(length)] ^= 0xFF;
        }
    }
    return out;
}

Bytes EncodeJPEG(const JPEGSpec& spec, const std::vector<UInt8>& pixel)
{
    Bytes row;
    // The pixel must hold at least as many values as the spec has components.
    for (SInt32 x = 0; x < spec.width; ++x)
        row.insert(row.end(), pixel.begin(), pixel.begin() + spec.components);
    jpeg_compress_struct cinfo{};
    JPEGErrors errors{};
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &JPEGFail;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    Bytes out;
    if (CompressJPEG(cinfo, spec, row, &buffer, &size))
        out.assign(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    // jpeg_mem_dest allocated this with malloc, and destroying the compressor does not free it.
    std::free(buffer);
    return out;
}

UInt32 ColorAt(const ImagePixels& image, SInt32 x, SInt32 y)
{
    const UInt8* row = image.Row(y);
    // A 32-bit pixel is an unused byte, then red, green and blue. Smaller depths hold an index
    // into the image's colours.
    if (image.depth == 32)
        return UInt32(row[x * 4 + 1]) << 16 | UInt32(row[x * 4 + 2]) << 8 | row[x * 4 + 3];
    const int bits = image.depth;
    const size_t bit = size_t(x) * bits;
    // At depth 1 with a row byte of 0x40, pixel 1 is shifted down by 8 - 1 - 1 = 6 and gives index
    // 1. An index beyond the colour table throws from at().
    const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    const RGBColor& c = image.colors.at(index);
    return UInt32(c.red >> 8) << 16 | UInt32(c.green >> 8) << 8 | (c.blue >> 8);
}

bool Near(UInt32 a, UInt32 b, int tolerance)
{
    // Compares each channel by itself, so no difference carries into another: 0xFF7F7F and
    // 0xFF8080 are near at tolerance 1.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance)
            return false;
    }
    return true;
}

Bytes ReadFile(const std::string& path)
{
    // Binary mode keeps line ends as they are. A file that cannot be opened gives empty Bytes.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace imagetest
