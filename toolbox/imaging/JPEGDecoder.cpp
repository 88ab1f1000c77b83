/*
 * Turns JPEG bytes into an ImagePixels through libjpeg. DecodeJPEG checks the opening bytes,
 * installs the error callbacks and runs DecodeProtected, which reads the header, picks a scale,
 * allocates the output and fills it row by row, converting CMYK on the way. Errors inside libjpeg
 * come back by longjmp to the setjmp in DecodeProtected, while its own checks return false, with
 * state.error telling the reason. DecodeJPEG then destroys the decompressor and, after a failure,
 * empties the output so that no partly decoded image is left.
 */
#include "toolbox/imaging/JPEGDecoder.h"

#include "toolbox/memory/MacMemory.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

#include <algorithm>
#include <new>
#include <vector>

#if !defined(JCS_EXTENSIONS)
#error "libjpeg-turbo's colour-space extensions are needed (JCS_EXT_XRGB)"
#endif

namespace {

// Progressive images keep every coefficient in memory: bound it, and the
// number of scans, so a hostile file can neither exhaust memory nor spin.
constexpr long kMaxDecoderMemory = 256L << 20;
constexpr int kMaxScans = 500;

// manager must stay the first member: the callbacks reach jump by casting cinfo->err, which points
// to manager, to the whole struct.
struct ErrorManager {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg's callbacks: no C++ object lives in these frames.
void OnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void OnMessage(j_common_ptr, int)
{
    // Warnings (corrupt data, a premature end) leave the image as far as it was read.
}

// Scan 501 leaves the decoding the same way an error does; state.error is not touched, so the
// caller gets codecBadDataErr.
void OnProgress(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Everything the protected decoding touches lives here, outside its frame.
struct JPEGDecoding {
    explicit JPEGDecoding(ImagePixels& image) : out(image) {}
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    ImagePixels& out;
    // A local vector in DecodeProtected would not be freed by a longjmp, which runs no
    // destructors.
    std::vector<UInt8> row; // CMYK samples of one row
    SInt32 wantWidth = 0;
    SInt32 wantHeight = 0;
    // Stands for every failure that sets no other code, libjpeg's jumps included.
    OSErr error = codecBadDataErr;
};

// The largest of 1/1, 1/2, 1/4, 1/8 that keeps the wanted size and fits the decoded bounds.
unsigned int ScaleDenominator(JDIMENSION width, JDIMENSION height, SInt32 wantWidth, SInt32 wantHeight)
{
    // Rounds up, as libjpeg does for scaled output: a side of 1001 at 1/2 gives 501.
    auto scaled = [](JDIMENSION side, unsigned int denom) { return SInt64((side + denom - 1) / denom); };
    unsigned int denom = 1;
    while (denom < 8 && std::max(scaled(width, denom), scaled(height, denom)) > kMaxDecodedSide)
        denom *= 2;
    if (wantWidth > 0 && wantHeight > 0) {
        // Tests the next denominator before taking it. For 4000 x 3000 with 900 x 700 wanted, 1/2
        // (2000 x 1500) and 1/4 (1000 x 750) pass but 1/8 (500 x 375) does not, so 4 is returned.
        while (denom < 8 && scaled(width, denom * 2) >= wantWidth && scaled(height, denom * 2) >= wantHeight)
            denom *= 2;
    }
    return denom;
}

// CMYK as Adobe writes it (inverted) or plain, to pad-R-G-B.
void StoreCMYK(const UInt8* cmyk, SInt32 count, bool inverted, UInt8* out)
{
    for (SInt32 x = 0; x < count; ++x, cmyk += 4, out += 4) {
        UInt32 c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[0] = 0;
        // Inverted samples count the light let through, so colour times black gives the channel: c
        // = 255 with k = 128 gives 128. Plain samples are first turned into that form, so four
        // zeros (no ink) give white.
        out[1] = UInt8((c * k + 127) / 255);
        out[2] = UInt8((m * k + 127) / 255);
        out[3] = UInt8((y * k + 127) / 255);
    }
}

bool DecodeProtected(JPEGDecoding& state, const UInt8* data, size_t size)
{
    j_decompress_ptr cinfo = &state.cinfo;
    // A longjmp from the callbacks lands here a second time with a nonzero value; the branch reads
    // no local changed since, as such values would be indeterminate.
    if (setjmp(state.errors.jump))
        return false;
    // Clears the struct but keeps err, and creates cinfo->mem, so the memory limit and the
    // progress monitor must be set after it.
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = kMaxDecoderMemory;
    state.progress.progress_monitor = &OnProgress;
    cinfo->progress = &state.progress;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    // Checked before anything is allocated for the pixels. The product is taken in 64 bits because
    // two sides near 65,500 pass the signed 32-bit range.
    if (cinfo->image_width > JDIMENSION(kMaxImageSide) || cinfo->image_height > JDIMENSION(kMaxImageSide)
        || SInt64(cinfo->image_width) * cinfo->image_height > kMaxImagePixels) {
        state.error = codecImageBufErr;
        return false;
    }
    const bool grey = cinfo->jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_XRGB;
    cinfo->dct_method = JDCT_ISLOW;
    cinfo->scale_num = 1;
    cinfo->scale_denom = ScaleDenominator(cinfo->image_width, cinfo->image_height, state.wantWidth, state.wantHeight);
    jpeg_calc_output_dimensions(cinfo);

    ImagePixels& out = state.out;
    out.naturalWidth = SInt32(cinfo->image_width);
    out.naturalHeight = SInt32(cinfo->image_height);
    // ScaleDenominator stops at 1/8, which may still leave a side too long.
    if (cinfo->output_width > JDIMENSION(kMaxDecodedSide) || cinfo->output_height > JDIMENSION(kMaxDecodedSide)) {
        state.error = codecImageBufErr;
        return false;
    }
    if (!out.Allocate(SInt32(cinfo->output_width), SInt32(cinfo->output_height), grey ? 8 : 32)) {
        state.error = memFullErr;
        return false;
    }
    if (grey)
        out.SetGreyRamp();
    jpeg_start_decompress(cinfo);
    // libjpeg works out the output size again when it starts; a row wider than the one allocated
    // would be written past its end.
    if (cinfo->output_width != JDIMENSION(out.width) || cinfo->output_height != JDIMENSION(out.height)
        || cinfo->output_components != (grey ? 1 : 4))
        return false;
    if (cmyk)
        state.row.assign(size_t(out.width) * 4, 0);
    while (cinfo->output_scanline < cinfo->output_height) {
        // Taken before the read, which moves output_scanline on to the next row.
        const SInt32 y = SInt32(cinfo->output_scanline);
        JSAMPROW row = cmyk ? state.row.data() : out.Row(y);
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return false;
        if (cmyk)
            StoreCMYK(state.row.data(), out.width, cinfo->saw_Adobe_marker, out.Row(y));
    }
    // The rest of the data is not needed: jpeg_destroy_decompress releases everything.
    return true;
}

} // namespace

bool IsJPEGData(const UInt8* data, size_t size)
{
    return data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

OSErr DecodeJPEG(const UInt8* data, size_t size, SInt32 wantWidth, SInt32 wantHeight, ImagePixels& out)
{
    if (!IsJPEGData(data, size))
        return codecBadDataErr;
    JPEGDecoding state(out);
    state.wantWidth = wantWidth;
    state.wantHeight = wantHeight;
    // err must be set before DecodeProtected, since creating the decompressor can already report
    // an error. jpeg_std_error fills in the whole table, so the two replacements come after it.
    state.cinfo.err = jpeg_std_error(&state.errors.manager);
    state.errors.manager.error_exit = &OnError;
    state.errors.manager.emit_message = &OnMessage;
    bool done = false;
    try {
        done = DecodeProtected(state, data, size);
    } catch (const std::bad_alloc&) {
        state.error = memFullErr;
    }
    jpeg_destroy_decompress(&state.cinfo);
    if (!done) {
        out = ImagePixels{};
        return state.error;
    }
    return noErr;
}
