/*
 * Converts UTF-8 to UTF-16, writing U+FFFD for what is malformed instead of failing. DecodeOne
 * takes one sequence, Utf8ToUtf16 repeats it into a buffer of fixed size, and AppendUtf8AsUtf16
 * sizes a vector so that this loop does not run out of room.
 */
#include "plugins/xlsx/xml/Utf8.h"

#include <string>

namespace {

// The code point of the sequence at in[0], with its length; U+FFFD and the
// length of the invalid part when it is no well-formed sequence.
UInt32 DecodeOne(const UInt8* in, size_t left, size_t& length)
{
    const UInt8 lead = in[0];
    length = 1;
    if (lead < 0x80)
        return lead;
    size_t need;
    UInt32 value;
    UInt8 low = 0x80;
    UInt8 high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and above only values past U+10FFFF,
    // so they are refused along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return kReplacementCharacter;
    }
    for (size_t i = 1; i <= need; ++i) {
        // For E2 82 41 the check fails at i = 2: the first two bytes become one U+FFFD and 41 is
        // read next as 'A'. A sequence cut by the end of the text fails too, so a caller must not
        // split text inside a character.
        if (i >= left || in[i] < low || in[i] > high) {
            length = i; // the maximal invalid part
            return kReplacementCharacter;
        }
        value = value << 6 | (in[i] & 0x3F);
        // The narrowed range holds for the second byte alone; later ones may be any continuation
        // byte.
        low = 0x80;
        high = 0xBF;
    }
    length = need + 1;
    return value;
}

} // namespace

size_t Utf8ToUtf16(std::string_view utf8, UniChar* out, size_t capacity, size_t& consumed)
{
    const UInt8* in = reinterpret_cast<const UInt8*>(utf8.data());
    const size_t size = utf8.size();
    size_t read = 0;
    size_t written = 0;
    while (read < size) {
        if (in[read] < 0x80) {
            if (written == capacity)
                break;
            out[written++] = in[read++];
            continue;
        }
        size_t length;
        const UInt32 codePoint = DecodeOne(in + read, size - read, length);
        if (codePoint >= 0x10000) {
            // Stopping before read moves leaves consumed at the character's start, so a caller can
            // go on from there with a fresh buffer.
            if (capacity - written < 2)
                break;
            // 0x1F600 gives 0xD800 + 0x3D and 0xDC00 + 0x200, that is D83D DE00.
            out[written++] = UniChar(0xD800 + ((codePoint - 0x10000) >> 10));
            out[written++] = UniChar(0xDC00 + (codePoint & 0x3FF));
        } else {
            if (written == capacity)
                break;
            out[written++] = UniChar(codePoint);
        }
        read += length;
    }
    consumed = read;
    return written;
}

void AppendUtf8AsUtf16(std::string_view utf8, std::vector<UniChar>& out)
{
    const size_t start = out.size();
    out.resize(start + utf8.size()); // never more units than bytes
    size_t consumed = 0;
    const size_t written = Utf8ToUtf16(utf8, out.data() + start, utf8.size(), consumed);
    out.resize(start + written);
}
