/*
 * Computes a 32-bit keyed hash of a byte range and compares byte ranges. The key is drawn at
 * random once per process, so hash values must not be saved or compared between runs. Input is
 * mixed in as 8-byte words, then a last word with the leftover bytes and the length, then three
 * closing rounds.
 */
#include "model/SVHash.h"

#include <bit>
#include <cstring>
#include <random>

namespace {

struct SipKey {
    UInt64 k0;
    UInt64 k1;
};

SipKey MakeKey()
{
    std::random_device source;
    auto word = [&source] { return UInt64(source()) << 32 | UInt64(source()); };
    return {word(), word()};
}

const SipKey& Key()
{
    // Initialised once, on first use, even when several threads arrive together. A key that
    // changed later would make stored hashes useless for finding equal items.
    static const SipKey key = MakeKey();
    return key;
}

inline void SipRound(UInt64& v0, UInt64& v1, UInt64& v2, UInt64& v3)
{
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
}

// Native order: the value only has to be the same within the process.
inline UInt64 Load64(const UInt8* bytes)
{
    UInt64 word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

} // namespace

// SipHash with one compression and three finalisation rounds: the keyed hash of
// hash tables that must stand up to chosen input.
UInt32 SVHash::GetKeyedHashValue(const void* inData, UInt32 inLength)
{
    const SipKey& key = Key();
    UInt64 v0 = key.k0 ^ 0x736f6d6570736575ull;
    UInt64 v1 = key.k1 ^ 0x646f72616e646f6dull;
    UInt64 v2 = key.k0 ^ 0x6c7967656e657261ull;
    UInt64 v3 = key.k1 ^ 0x7465646279746573ull;
    const UInt8* bytes = static_cast<const UInt8*>(inData);
    // Rounds down to whole words: 20 bytes give 16 here and leave 4 for the last word.
    const UInt8* const wordsEnd = bytes + (inLength & ~UInt32(7));
    for (; bytes != wordsEnd; bytes += 8) {
        const UInt64 word = Load64(bytes);
        v3 ^= word;
        SipRound(v0, v1, v2, v3);
        v0 ^= word;
    }
    // The length's low byte takes the top byte and at most 7 leftover bytes lie below it, so they
    // never overlap. This word is mixed in even when nothing is left over.
    UInt64 last = UInt64(inLength) << 56;
    for (UInt32 i = 0; i < (inLength & 7); ++i)
        last |= UInt64(bytes[i]) << (8 * i);
    v3 ^= last;
    SipRound(v0, v1, v2, v3);
    v0 ^= last;
    v2 ^= 0xFF;
    SipRound(v0, v1, v2, v3);
    SipRound(v0, v1, v2, v3);
    SipRound(v0, v1, v2, v3);
    const UInt64 hash = v0 ^ v1 ^ v2 ^ v3;
    return UInt32(hash ^ (hash >> 32));
}

bool SVHashCheck::EqualBlocks(const void* inA, const void* inB, UInt32 inLength)
{
    return std::memcmp(inA, inB, inLength) == 0;
}
