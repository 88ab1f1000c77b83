/*
 * Walks the opcode's data front to back, checking each length against the bytes left before going
 * on: a fixed part, a mask region that is skipped, an image description and the coded image. The
 * matrix, applied to the description's width and height, gives the destination rectangle, and the
 * codec picks what fills the pixels. JPEG and PNG data go to their own decoders; raw pixels are
 * unpacked here.
 */
#include "toolbox/imaging/QuickTimeImage.h"

#include "toolbox/BigEndian.h"
#include "toolbox/imaging/JPEGDecoder.h"
#include "toolbox/imaging/PNGDecoder.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>

namespace {

// Offsets in the opcode's data.
constexpr size_t kMatrix = 2;      // 3 x 3 fixed-point values after the version
constexpr size_t kMatteSize = 38;
constexpr size_t kMode = 50;
constexpr size_t kMaskSize = 64;
constexpr size_t kFixedPart = 68;  // then the matte, the mask region and the image description
// Offsets in the image description.
constexpr size_t kDescCodec = 4;
constexpr size_t kDescWidth = 32;
constexpr size_t kDescHeight = 34;
constexpr size_t kDescDataSize = 44;
constexpr size_t kDescDepth = 82;
constexpr size_t kDescMinSize = 86;

// Raw images: rows of 24- or 32-bit pixels, red green blue after any pad byte.
OSErr DecodeRaw(const UInt8* data, size_t size, SInt32 width, SInt32 height, SInt16 depth, ImagePixels& out)
{
    if (depth != 24 && depth != 32)
        return noCodecErr;
    if (width > kMaxImageSide || height > kMaxImageSide)
        return codecImageBufErr;
    const size_t pixelBytes = size_t(depth / 8);
    // No row length is read, so it comes from the data's size: 1000 bytes over 10 rows give 100 a
    // row, padding included. The caller has already refused a height of 0.
    const size_t rowBytes = size / size_t(height);
    if (rowBytes < size_t(width) * pixelBytes)
        return codecBadDataErr;
    const SInt32 step = ImageReduction(width, height);
    const SInt32 keptWidth = (width + step - 1) / step, keptHeight = (height + step - 1) / step;
    out.naturalWidth = width;
    out.naturalHeight = height;
    if (!out.Allocate(keptWidth, keptHeight, 32))
        return memFullErr;
    for (SInt32 y = 0; y < keptHeight; ++y) {
        const UInt8* row = data + size_t(y) * size_t(step) * rowBytes;
        UInt8* dst = out.Row(y);
        for (SInt32 x = 0; x < keptWidth; ++x, dst += 4) {
            // Takes the top left pixel of each step x step block, without averaging. pixelBytes -
            // 3 skips the pad byte of 32-bit pixels and is 0 for 24-bit ones.
            const UInt8* p = row + size_t(x) * size_t(step) * pixelBytes + (pixelBytes - 3);
            dst[1] = p[0];
            dst[2] = p[1];
            dst[3] = p[2];
        }
    }
    return noErr;
}

SInt16 FixedToCoord(SInt64 value)
{
    // Adding a half rounds to the nearest unit: 0x18000 (1.5) becomes 0x20000 and gives 2.
    return SInt16(std::clamp<SInt64>((value + 0x8000) >> 16, -32767, 32767));
}

} // namespace

OSErr ReadQuickTimeImage(const UInt8* data, size_t size, QuickTimeImage& out)
{
    if (!data || size < kFixedPart)
        return codecBadDataErr;
    SInt32 matrix[9];
    for (int i = 0; i < 9; ++i)
        matrix[i] = SInt32(GetBigU32(data + kMatrix + 4 * size_t(i)));
    const UInt32 matteSize = GetBigU32(data + kMatteSize);
    const UInt32 maskSize = GetBigU32(data + kMaskSize);
    // Only scaling and moving: a matte, a skew or a rotation is not drawn.
    if (matteSize != 0 || matrix[1] != 0 || matrix[3] != 0 || matrix[0] <= 0 || matrix[4] <= 0)
        return noCodecErr;
    // maskSize is tested first, so that the second subtraction cannot wrap.
    if (maskSize > size - kFixedPart || size - kFixedPart - maskSize < kDescMinSize)
        return codecBadDataErr;
    const UInt8* desc = data + kFixedPart + maskSize;
    const size_t left = size - kFixedPart - maskSize;
    const UInt32 descSize = GetBigU32(desc);
    // The lower bound keeps the fields read below inside the description; the upper one keeps the
    // image's start inside the data.
    if (descSize < kDescMinSize || descSize > left)
        return codecBadDataErr;
    const UInt32 codec = GetBigU32(desc + kDescCodec);
    const SInt32 width = GetBigU16(desc + kDescWidth), height = GetBigU16(desc + kDescHeight);
    const SInt16 depth = SInt16(GetBigU16(desc + kDescDepth));
    if (width <= 0 || height <= 0)
        return codecBadDataErr;
    const UInt8* image = desc + descSize;
    // The stated size when it fits, else what is there.
    const size_t imageSize = std::min<size_t>(GetBigU32(desc + kDescDataSize) ? GetBigU32(desc + kDescDataSize) : left - descSize,
                                              left - descSize);

    out.mode = SInt16(GetBigU16(data + kMode));
    const SInt64 tx = matrix[6], ty = matrix[7];
    // Far edges are summed in 64 bits and rounded once: a scale of 0x8000 (0.5), a width of 101
    // and a tx of 0x8000 give 50.5 + 0.5 = 51.
    out.dstRect = Rect{FixedToCoord(ty), FixedToCoord(tx), FixedToCoord(ty + SInt64(matrix[4]) * height),
                       FixedToCoord(tx + SInt64(matrix[0]) * width)};
    OSErr error;
    switch (codec) {
    case 'jpeg':
        error = DecodeJPEG(image, imageSize, 0, 0, out.pixels);
        break;
    case 'png ':
        error = DecodePNG(image, imageSize, out.pixels);
        break;
    case 'raw ':
        error = DecodeRaw(image, imageSize, width, height, depth, out.pixels);
        break;
    default:
        return noCodecErr;
    }
    // On a failure only the pixels are emptied; the rectangle and mode set above stay.
    if (error != noErr)
        out.pixels = ImagePixels{};
    return error;
}
