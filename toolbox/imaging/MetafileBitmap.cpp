#include "toolbox/imaging/MetafileBitmap.h"

#include "toolbox/LittleEndian.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr UInt32 kCoreHeader = 12, kInfoHeader = 40, kV4Header = 108, kV5Header = 124;
constexpr UInt32 kRLE8 = 1, kRLE4 = 2, kBitFields = 3;

// One colour channel of a direct pixel: the bits of its mask, scaled to 8 bits.
class Channel {
public:
    explicit Channel(UInt32 inMask)
        : mMask(inMask), mShift(inMask ? unsigned(std::countr_zero(inMask)) : 0), mMax(inMask >> mShift)
    {
    }
    UInt8 Of(UInt32 inPixel) const
    {
        return mMax ? UInt8(UInt64((inPixel & mMask) >> mShift) * 255 / mMax) : 0;
    }

private:
    UInt32 mMask;
    unsigned mShift;
    UInt32 mMax;
};

// Bounded reading of the pixel data.
struct Source {
    const UInt8* data;
    size_t size;
    size_t pos = 0;
    bool Byte(UInt8& out)
    {
        if (pos >= size)
            return false;
        out = data[pos++];
        return true;
    }
};

void PutIndex(ImagePixels& image, UInt8* row, SInt32 x, UInt8 value)
{
    if (image.depth == 8) {
        row[x] = value;
    } else { // 4 bits: high nibble first
        const UInt8 shift = (x & 1) ? 0 : 4;
        row[x / 2] = UInt8((row[x / 2] & ~(0x0F << shift)) | ((value & 0x0F) << shift));
    }
}

// One row of run-length codes: runs, absolute runs, and the end codes. Pixels past the width are
// dropped; a row ends at an end code or where the data ends. Delta moves are not followed.
void DecodeRunRow(Source& src, ImagePixels& image, UInt8* row, bool fourBits)
{
    SInt32 x = 0;
    UInt8 count, value;
    while (src.Byte(count) && src.Byte(value)) {
        if (count > 0) {
            for (UInt32 i = 0; i < count; ++i, ++x)
                if (x < image.width)
                    PutIndex(image, row, x, fourBits ? UInt8((i & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0 || value == 1)
            return; // end of line, end of bitmap
        if (value == 2) {
            UInt8 skipped;
            src.Byte(skipped);
            src.Byte(skipped);
            return;
        }
        const size_t bytes = fourBits ? (size_t(value) + 1) / 2 : value;
        for (UInt32 i = 0; i < value; ++i, ++x) {
            const size_t at = src.pos + (fourBits ? i / 2 : i);
            if (at >= src.size)
                return;
            const UInt8 b = src.data[at];
            if (x < image.width)
                PutIndex(image, row, x, fourBits ? UInt8((i & 1) ? b & 0x0F : b >> 4) : b);
        }
        src.pos = std::min(src.size, src.pos + bytes + (bytes & 1));
    }
}

} // namespace

OSErr DecodeMetafileBitmap(const UInt8* data, size_t size, ImagePixels& out, size_t pixelsAt)
{
    if (!data || size < 4)
        return codecBadDataErr;
    const UInt32 headerSize = GetLittleU32(data);
    if ((headerSize != kCoreHeader && headerSize != kInfoHeader && headerSize != kV4Header
         && headerSize != kV5Header)
        || size < headerSize)
        return codecBadDataErr;
    SInt32 width, height;
    UInt16 bits;
    UInt32 compression = 0, used = 0;
    if (headerSize == kCoreHeader) {
        width = GetLittleU16(data + 4);
        height = GetLittleU16(data + 6);
        bits = GetLittleU16(data + 10);
    } else {
        width = SInt32(GetLittleU32(data + 4));
        height = SInt32(GetLittleU32(data + 8));
        bits = GetLittleU16(data + 14);
        compression = GetLittleU32(data + 16);
        used = GetLittleU32(data + 32);
    }
    const bool topDown = height < 0;
    if (topDown)
        height = height == SInt32(0x80000000) ? 0 : -height;
    if (width <= 0 || height <= 0)
        return codecBadDataErr;
    if (width > kMaxDecodedSide || height > kMaxDecodedSide)
        return codecImageBufErr;
    const bool indexed = bits == 1 || bits == 4 || bits == 8;
    if (!indexed && bits != 16 && bits != 24 && bits != 32)
        return noCodecErr;
    if ((compression == kRLE8 && bits != 8) || (compression == kRLE4 && bits != 4)
        || (compression == kBitFields && bits != 16 && bits != 32) || compression > kBitFields)
        return noCodecErr;

    // Direct pixels' channel masks: the header's (after an information header, three words of
    // their own), else the depth's usual ones.
    size_t masksEnd = headerSize;
    UInt32 masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    if (bits == 16)
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (compression == kBitFields) {
        const size_t masksAt = kInfoHeader;
        if (headerSize == kInfoHeader)
            masksEnd += 12;
        if (size < masksAt + 12)
            return codecBadDataErr;
        for (int i = 0; i < 3; ++i)
            masks[i] = GetLittleU32(data + masksAt + 4 * size_t(i));
    }

    // The colour table: as many entries as the header says are used, at most the depth's.
    const size_t entryBytes = headerSize == kCoreHeader ? 3 : 4;
    const size_t maxEntries = indexed ? size_t(1) << bits : 0;
    size_t entries = indexed ? (used == 0 || used > maxEntries ? maxEntries : used) : 0;
    if (masksEnd > size)
        return codecBadDataErr;
    size_t start;
    if (pixelsAt != 0) {
        // The pixels lie where the file says, never inside the headers; a table that would reach
        // past them ends there.
        if (pixelsAt < masksEnd || pixelsAt > size)
            return codecBadDataErr;
        entries = std::min(entries, (pixelsAt - masksEnd) / entryBytes);
        start = pixelsAt;
    } else {
        if (entries > (size - masksEnd) / entryBytes)
            return codecBadDataErr;
        start = masksEnd + entries * entryBytes;
        // Direct pixels follow the table of colours the header says they mostly use.
        if (!indexed && used <= (size - start) / entryBytes)
            start += used * entryBytes;
    }
    // The rows must be there before their pixels are allocated: all of them (the last one's padding
    // may be left out), or for run-length codes at least an end-of-line code for each.
    const size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    const size_t present = size - start;
    if (compression == kRLE8 || compression == kRLE4) {
        if (present / 2 < size_t(height))
            return codecBadDataErr;
    } else if (present < stride * size_t(height - 1) + (size_t(width) * bits + 7) / 8) {
        return codecBadDataErr;
    }
    if (!out.Allocate(width, height, indexed ? SInt16(bits) : 32))
        return memFullErr;
    for (size_t i = 0; indexed && i < entries; ++i) {
        const UInt8* e = data + masksEnd + i * entryBytes;
        out.colors[i] = RGBColor{UInt16(e[2] * 257), UInt16(e[1] * 257), UInt16(e[0] * 257)};
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);

    Source src{data + start, present};
    const UInt8* previous = nullptr;
    for (SInt32 i = 0; i < height; ++i) {
        UInt8* row = out.Row(topDown ? i : height - 1 - i);
        if (compression == kRLE8 || compression == kRLE4) {
            // Pixels the codes do not reach keep the row before's.
            if (previous)
                std::memcpy(row, previous, size_t(out.rowBytes));
            DecodeRunRow(src, out, row, compression == kRLE4);
            previous = row;
            continue;
        }
        const UInt8* in = src.data + src.pos;
        if (indexed) {
            std::memcpy(row, in, (size_t(width) * bits + 7) / 8);
        } else if (bits == 24) {
            for (SInt32 x = 0; x < width; ++x, in += 3) {
                row[4 * x + 1] = in[2];
                row[4 * x + 2] = in[1];
                row[4 * x + 3] = in[0];
            }
        } else {
            const size_t step = bits / 8;
            for (SInt32 x = 0; x < width; ++x, in += step) {
                const UInt32 pixel = step == 2 ? GetLittleU16(in) : GetLittleU32(in);
                row[4 * x + 1] = red.Of(pixel);
                row[4 * x + 2] = green.Of(pixel);
                row[4 * x + 3] = blue.Of(pixel);
            }
        }
        src.pos += stride;
    }
    return noErr;
}
