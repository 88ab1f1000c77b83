#include "toolbox/imaging/MetafileBitmap.h"

#include "toolbox/LittleEndian.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr UInt32 kCoreHeader = 12, kInfoHeader = 40;
constexpr UInt32 kRLE8 = 1, kRLE4 = 2;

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

OSErr DecodeMetafileBitmap(const UInt8* data, size_t size, ImagePixels& out)
{
    if (!data || size < 4)
        return codecBadDataErr;
    const UInt32 headerSize = GetLittleU32(data);
    if ((headerSize != kCoreHeader && headerSize != kInfoHeader) || size < headerSize)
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
    if (!indexed && bits != 24 && bits != 32)
        return noCodecErr;
    if ((compression == kRLE8 && bits != 8) || (compression == kRLE4 && bits != 4) || compression > kRLE4)
        return noCodecErr;

    // The colour table: as many entries as the header says are used, at most the depth's.
    const size_t entryBytes = headerSize == kCoreHeader ? 3 : 4;
    const size_t maxEntries = indexed ? size_t(1) << bits : 0;
    const size_t entries = indexed ? (used == 0 || used > maxEntries ? maxEntries : used) : 0;
    if (entries * entryBytes > size - headerSize)
        return codecBadDataErr;
    if (!out.Allocate(width, height, indexed ? SInt16(bits) : 32))
        return memFullErr;
    for (size_t i = 0; i < entries; ++i) {
        const UInt8* e = data + headerSize + i * entryBytes;
        out.colors[i] = RGBColor{UInt16(e[2] * 257), UInt16(e[1] * 257), UInt16(e[0] * 257)};
    }

    Source src{data + headerSize + entries * entryBytes, size - headerSize - entries * entryBytes};
    const size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    const UInt8* previous = nullptr;
    for (SInt32 i = 0; i < height; ++i) {
        UInt8* row = out.Row(topDown ? i : height - 1 - i);
        if (compression != 0) {
            // Pixels the codes do not reach keep the row before's.
            if (previous)
                std::memcpy(row, previous, size_t(out.rowBytes));
            DecodeRunRow(src, out, row, compression == kRLE4);
            previous = row;
            continue;
        }
        if (stride > src.size - src.pos)
            break; // the rest of the rows are not there
        const UInt8* in = src.data + src.pos;
        if (indexed) {
            std::memcpy(row, in, (size_t(width) * bits + 7) / 8);
        } else {
            const size_t step = bits / 8;
            for (SInt32 x = 0; x < width; ++x, in += step) {
                row[4 * x + 1] = in[2];
                row[4 * x + 2] = in[1];
                row[4 * x + 3] = in[0];
            }
        }
        src.pos += stride;
    }
    return noErr;
}
