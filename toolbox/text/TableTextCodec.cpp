/*
 * Converts single-byte code pages by table. Decoding indexes the page's units by byte, and
 * encoding searches a reverse list that the constructor derives from the same page, so Open has to
 * find the page first. Both directions leave the input cursor on the character that stopped them.
 */
#include "toolbox/text/TableTextCodec.h"

#include <algorithm>

namespace grix::text {

std::unique_ptr<TableTextCodec> TableTextCodec::Open(TextEncodingBase base)
{
    for (size_t i = 0; i < kMacCodePageCount; ++i) {
        if (kMacCodePages[i].base == base)
            return std::unique_ptr<TableTextCodec>(new TableTextCodec(kMacCodePages[i]));
    }
    return nullptr;
}

TableTextCodec::TableTextCodec(const MacCodePage& page) : mPage(page)
{
    for (unsigned byte = 0; byte < 256; ++byte) {
        const UInt16 unit = page.units[byte];
        // Bytes that decode to two units are one-way: their first unit alone belongs to another byte.
        if (unit != kNoCharacter && SecondUnit(UInt8(byte)) == 0)
            mReverse[mReverseCount++] = {unit, UInt8(byte)};
    }
    // Entries were added in byte order and the sort is stable, so among equal units the lowest
    // byte stays first, which is the one lower_bound finds in Encode.
    std::stable_sort(mReverse.begin(), mReverse.begin() + mReverseCount,
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

UniChar TableTextCodec::SecondUnit(UInt8 byte) const
{
    for (size_t i = 0; i < mPage.secondUnitCount; ++i) {
        if (mPage.secondUnits[i].byte == byte)
            return mPage.secondUnits[i].unit;
    }
    // Zero means that the byte decodes to a single unit.
    return 0;
}

CodecStop TableTextCodec::Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd)
{
    for (; in < inEnd; ++in) {
        const UInt16 unit = mPage.units[*in];
        if (unit == kNoCharacter)
            return CodecStop::kInvalid;
        const UniChar second = mPage.secondUnitCount ? SecondUnit(*in) : 0;
        // Room for both units is checked before either is written, so a pair is never split
        // between two calls.
        if (outEnd - out < (second ? 2 : 1))
            return CodecStop::kOutputFull;
        *out++ = unit;
        if (second)
            *out++ = second;
    }
    return CodecStop::kDone;
}

CodecStop TableTextCodec::Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd)
{
    const auto reverseEnd = mReverse.begin() + mReverseCount;
    for (; in < inEnd; ++in) {
        const auto found = std::lower_bound(mReverse.begin(), reverseEnd, *in,
                                            [](const auto& entry, UniChar unit) { return entry.first < unit; });
        // The mapping is tested before the room, so a character the page lacks reports kInvalid
        // even when the output is full.
        if (found == reverseEnd || found->first != *in)
            return CodecStop::kInvalid;
        if (out == outEnd)
            return CodecStop::kOutputFull;
        *out++ = found->second;
    }
    return CodecStop::kDone;
}

} // namespace grix::text
