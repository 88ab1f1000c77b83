/*
 * Packs placed text into a big-endian byte record and reads it back. Both functions must keep the
 * same field order: signature, version, flags, size, position, family name, character count,
 * placed flag, characters, then the advances if present. A change to this layout has to be made in
 * both.
 */
#include "toolbox/quickdraw/QDPlacedText.h"

#include "toolbox/quickdraw/QDBigEndian.h"

#include <algorithm>

namespace {

constexpr UInt32 kSignature = 'GrxU';
constexpr UInt8 kVersion = 1;
constexpr UInt8 kStrikeThrough = 0x80;
constexpr UInt8 kFaceBits = 0x07; // bold, italic, underline

} // namespace

std::vector<UInt8> QDEncodePlacedText(const QDPlacedText& text)
{
    const size_t count = std::min(text.text.size(), kQDMostPlacedCharacters);
    // Advances are written only if there is one for each character kept; otherwise the flag is 0
    // and they are left out entirely.
    const bool placed = text.advances.size() >= count && count > 0;
    // The length is stored in one byte, so longer names are cut at 255 bytes.
    const size_t nameLength = std::min<size_t>(text.family.size(), 255);
    std::vector<UInt8> data;
    QDBigEndianWriter w(data);
    w.U32(kSignature);
    w.U8(kVersion);
    w.U8(UInt8((text.face & kFaceBits) | (text.strikeThrough ? kStrikeThrough : 0)));
    w.U32(UInt32(text.size));
    w.U32(UInt32(text.h));
    w.U32(UInt32(text.v));
    w.U8(UInt8(nameLength));
    w.Bytes(text.family.data(), nameLength);
    w.U16(UInt16(count));
    w.U8(placed ? 1 : 0);
    for (size_t i = 0; i < count; ++i)
        w.U16(text.text[i]);
    for (size_t i = 0; placed && i < count; ++i)
        w.U32(UInt32(text.advances[i]));
    return data;
}

// Fills a local text first, so out changes only when the whole record is accepted.
bool QDDecodePlacedText(const UInt8* data, size_t size, QDPlacedText& out)
{
    QDBigEndianReader r(data, size);
    UInt32 signature, textSize, h, v;
    UInt8 version, flags, nameLength, placed;
    UInt16 count;
    if (!r.ReadU32(signature) || signature != kSignature || !r.ReadU8(version) || version != kVersion
        || !r.ReadU8(flags) || !r.ReadU32(textSize) || !r.ReadU32(h) || !r.ReadU32(v) || !r.ReadU8(nameLength)
        || nameLength > r.Left())
        return false;
    QDPlacedText text;
    text.family.assign(reinterpret_cast<const char*>(r.Here()), nameLength);
    r.Skip(nameLength);
    // Checks the remaining length before resizing: 3 placed characters need 3 * 6 = 18 bytes, 2
    // for each character and 4 for its advance. The reads below rely on this and ignore their
    // results.
    if (!r.ReadU16(count) || !r.ReadU8(placed) || placed > 1 || count > kQDMostPlacedCharacters
        || SInt32(textSize) <= 0 || size_t(count) * (placed ? 6 : 2) > r.Left())
        return false;
    text.face = flags & kFaceBits;
    text.strikeThrough = (flags & kStrikeThrough) != 0;
    text.size = Fixed(textSize);
    text.h = Fixed(h);
    text.v = Fixed(v);
    text.text.resize(count);
    for (UniChar& c : text.text)
        r.ReadU16(c);
    if (placed) {
        text.advances.resize(count);
        for (Fixed& advance : text.advances) {
            UInt32 value;
            r.ReadU32(value);
            advance = Fixed(value);
        }
    }
    out = std::move(text);
    return true;
}
