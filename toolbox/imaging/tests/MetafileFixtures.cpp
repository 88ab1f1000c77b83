/*
 * Builds little-endian EMF data for tests. Records pile up in an Emf in call order, the font and
 * text helpers adding theirs through Record, and Data wraps them between a header and an end
 * record. Data leaves the object unchanged, so more records can follow.
 */
#include "toolbox/imaging/tests/MetafileFixtures.h"

namespace imagetest {

void Put32(Bytes& b, UInt32 v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(UInt8(v >> (8 * i)));
}

Emf& Emf::Record(UInt32 type, std::initializer_list<SInt32> words, const Bytes& tail)
{
    Bytes r;
    Put32(r, type);
    // The size counts the type and size words and the padded tail: 6 words and 72 tail bytes give
    // 8 + 24 + 72 = 104.
    Put32(r, UInt32(8 + words.size() * 4 + ((tail.size() + 3) & ~size_t(3))));
    for (const SInt32 w : words)
        Put32(r, UInt32(w));
    r.insert(r.end(), tail.begin(), tail.end());
    r.resize((r.size() + 3) & ~size_t(3), 0);
    mRecords.insert(mRecords.end(), r.begin(), r.end());
    return *this;
}

Bytes Emf::Data(SInt32 right, SInt32 bottom, UInt16 handles) const
{
    Bytes out;
    Put32(out, 1);
    Put32(out, 88);
    // Bounds, then the frame: 72 units become 2540, one inch, with fractions dropped.
    for (SInt32 v : {0, 0, right, bottom, 0, 0, right * 2540 / 72, bottom * 2540 / 72})
        Put32(out, UInt32(v));
    Put32(out, 0x464D4520);
    Put32(out, 0x10000);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, handles); // and the reserved half
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (SInt32 v : {1024, 768, 320, 240})
        Put32(out, UInt32(v));
    out.insert(out.end(), mRecords.begin(), mRecords.end());
    Put32(out, 14);
    Put32(out, 20);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 20);
    return out;
}

Emf& EmfFont(Emf& emf, UInt32 slot, SInt32 height, const std::u16string& face, UInt8 charSet, UInt8 pitchAndFamily)
{
    Bytes tail {0, 0, 0, charSet, 0, 0, 0, pitchAndFamily};
    // Short names are filled with zeros and long ones cut at 32 units, keeping the tail at 72
    // bytes.
    for (size_t i = 0; i < 32; ++i) {
        const char16_t c = i < face.size() ? face[i] : 0;
        tail.push_back(UInt8(c));
        tail.push_back(UInt8(c >> 8));
    }
    return emf.Record(82, {SInt32(slot), height, 0, 0, 0, 400}, tail);
}

Emf& EmfText(Emf& emf, SInt32 x, SInt32 y, const std::u16string& text, const std::vector<SInt32>& dx, UInt32 options)
{
    const SInt32 count = SInt32(text.size());
    // The string follows 8 bytes and 17 words: 8 + 68 = 76. Three characters take 6 bytes, padded
    // to 8, so spacing starts at 84.
    const SInt32 stringAt = 76, stringBytes = (2 * count + 3) & ~3;
    Bytes tail;
    for (char16_t c : text)
        tail.push_back(UInt8(c)), tail.push_back(UInt8(c >> 8));
    tail.resize(size_t(stringBytes), 0);
    for (SInt32 d : dx)
        Put32(tail, UInt32(d));
    return emf.Record(84, {0, 0, 0, 0, 1, 0, 0, x, y, count, stringAt, SInt32(options), 0, 0, 100, 100,
                           dx.empty() ? 0 : stringAt + stringBytes},
                      tail);
}

} // namespace imagetest
