#include "toolbox/imaging/tests/ImageFixtures.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace imagetest {

namespace {

void AppendPNG(png_structp png, png_bytep data, size_t count)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void FlushPNG(png_structp) {}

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
    if (spec.bitDepth == 16)
        png_set_swap(png); // our rows are native 16-bit values
    const int passes = png_set_interlace_handling(png);
    const size_t rowBits = size_t(spec.width) * channels * spec.bitDepth;
    Bytes row((rowBits + 7) / 8 + 2);
    for (int pass = 0; pass < passes; ++pass) {
        for (SInt32 y = 0; y < spec.height; ++y) {
            std::fill(row.begin(), row.end(), 0);
            const UInt16* s = samples.data() + size_t(y) * spec.width * channels;
            for (size_t i = 0; i < size_t(spec.width) * channels; ++i) {
                if (spec.bitDepth == 16) {
                    std::memcpy(&row[i * 2], &s[i], 2);
                } else if (spec.bitDepth == 8) {
                    row[i] = UInt8(s[i]);
                } else {
                    const size_t bit = i * spec.bitDepth;
                    row[bit / 8] |= UInt8(s[i] << (8 - spec.bitDepth - bit % 8));
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
}

struct JPEGErrors {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void JPEGFail(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JPEGErrors*>(cinfo->err)->jump, 1);
}

bool CompressJPEG(jpeg_compress_struct& cinfo, const JPEGSpec& spec, const Bytes& row, unsigned char** buffer,
                  unsigned long* size)
{
    if (setjmp(reinterpret_cast<JPEGErrors*>(cinfo.err)->jump))
        return false;
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = JDIMENSION(spec.width);
    cinfo.image_height = JDIMENSION(spec.height);
    cinfo.input_components = spec.components;
    cinfo.in_color_space = spec.components == 1 ? JCS_GRAYSCALE : spec.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, spec.quality, TRUE);
    if (spec.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = const_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

} // namespace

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
            const size_t length = size_t(at[-4]) << 24 | size_t(at[-3]) << 16 | size_t(at[-2]) << 8 | at[-1];
            at[4 + SInt64(length)] ^= 0xFF;
        }
    }
    return out;
}

Bytes EncodeJPEG(const JPEGSpec& spec, const std::vector<UInt8>& pixel)
{
    Bytes row;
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
    std::free(buffer);
    return out;
}

UInt32 ColorAt(const ImagePixels& image, SInt32 x, SInt32 y)
{
    const UInt8* row = image.Row(y);
    if (image.depth == 32)
        return UInt32(row[x * 4 + 1]) << 16 | UInt32(row[x * 4 + 2]) << 8 | row[x * 4 + 3];
    const int bits = image.depth;
    const size_t bit = size_t(x) * bits;
    const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    const RGBColor& c = image.colors.at(index);
    return UInt32(c.red >> 8) << 16 | UInt32(c.green >> 8) << 8 | (c.blue >> 8);
}

bool Near(UInt32 a, UInt32 b, int tolerance)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance)
            return false;
    }
    return true;
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace imagetest
