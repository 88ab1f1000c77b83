/*
 * Packs and unpacks runs of repeated units, each led by a signed header byte. Unpacking stops once
 * the output is full and checks both buffers before every copy; packing works on single bytes and
 * appends to the caller's vector.
 */
#include "toolbox/quickdraw/QDPackBits.h"

#include <cstring>

bool QDUnpackBits(const UInt8* src, size_t srcSize, UInt8* dst, size_t dstSize, size_t unitSize)
{
    size_t in = 0, out = 0;
    while (out < dstSize) {
        if (in >= srcSize)
            return false;
        const SInt8 header = SInt8(src[in++]);
        if (header == -128)
            continue; // no-op
        if (header >= 0) {
            const size_t bytes = (size_t(header) + 1) * unitSize;
            if (bytes > srcSize - in || bytes > dstSize - out)
                return false;
            std::memcpy(dst + out, src + in, bytes);
            in += bytes;
            out += bytes;
        } else {
            // A negative header repeats one unit: -2 gives 1 - (-2) = 3 copies.
            const size_t count = size_t(1 - header);
            if (unitSize > srcSize - in || count * unitSize > dstSize - out)
                return false;
            for (size_t i = 0; i < count; ++i, out += unitSize)
                std::memcpy(dst + out, src + in, unitSize);
            in += unitSize;
        }
    }
    // Some writers pad a row's packed data; what is left over is ignored.
    return true;
}

void QDPackBits(const UInt8* src, size_t size, std::vector<UInt8>& out)
{
    size_t i = 0;
    while (i < size) {
        size_t run = 1;
        while (i + run < size && run < 128 && src[i + run] == src[i])
            ++run;
        if (run >= 3) {
            // A run of 3 is written as header -2, and the longest, 128, as -127, so -128 is not
            // produced.
            out.push_back(UInt8(SInt8(1 - SInt32(run))));
            out.push_back(src[i]);
            i += run;
            continue;
        }
        // A literal stretch up to the next run of three.
        size_t literal = 0;
        while (i + literal < size && literal < 128) {
            // Runs of two stay in the literal, since breaking off for them would save nothing.
            if (i + literal + 2 < size && src[i + literal] == src[i + literal + 1] && src[i + literal] == src[i + literal + 2])
                break;
            ++literal;
        }
        out.push_back(UInt8(literal - 1));
        out.insert(out.end(), src + i, src + i + literal);
        i += literal;
    }
}
