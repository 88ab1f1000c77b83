/*
 * Converts between UTF-8, native UTF-16 and Mac Roman, with UTF-16 units as the middle form for
 * the Mac Roman pair. Single code points go through EncodeUTF8 and the code point form of
 * AppendUTF16; the string functions loop over these. Bad input does not stop a conversion: it
 * turns into U+FFFD, or '?' on the way to Mac Roman.
 */
#include "toolbox/text/UTF8Text.h"

#include "toolbox/text/TextCodec.h"

#include <memory>

namespace grix::text {

void AppendUTF16(std::string_view utf8, std::vector<UniChar>& out)
{
    size_t i = 0;
    while (i < utf8.size()) {
        const UInt8 b = UInt8(utf8[i]);
        UInt32 cp = 0xFFFD;
        size_t n = 1;
        // The smallest code point that needs a sequence of n bytes. E0 80 80 decodes to 0, which
        // is below 0x800, so the overlong form is refused.
        UInt32 min = 0;
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xC2 && b < 0xE0) {
            n = 2, cp = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b < 0xF0) {
            n = 3, cp = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b < 0xF5) {
            n = 4, cp = b & 0x07, min = 0x10000;
        } else {
            n = 0;
        }
        if (n > 1) {
            bool ok = i + n <= utf8.size();
            for (size_t k = 1; ok && k < n; ++k) {
                const UInt8 c = UInt8(utf8[i + k]);
                ok = (c & 0xC0) == 0x80;
                cp = (cp << 6) | (c & 0x3F);
            }
            // A bad sequence uses up its lead byte alone, and the bytes after it are read afresh:
            // E2 41 gives U+FFFD and then 'A'.
            if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
                cp = 0xFFFD;
                n = 1;
            }
        } else if (n == 0) {
            n = 1; // a stray continuation or invalid lead byte
        }
        i += n;
        AppendUTF16(cp, out);
    }
}

void AppendUTF16(UInt32 cp, std::vector<UniChar>& out)
{
    if (cp >= 0x10000) {
        // U+1F600 leaves 0xF600: the upper bits 0x3D give D83D, the lower ten 0x200 give DE00.
        cp -= 0x10000;
        out.push_back(UniChar(0xD800 + (cp >> 10)));
        out.push_back(UniChar(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(UniChar(cp));
    }
}

std::vector<UniChar> ToUTF16(std::string_view utf8)
{
    std::vector<UniChar> out;
    // UTF-16 needs no more units than UTF-8 has bytes (four bytes make two units), so this one
    // reservation is enough.
    out.reserve(utf8.size());
    AppendUTF16(utf8, out);
    return out;
}

// The caller provides room for four bytes, as the length is known only afterwards. U+00E9 becomes
// C3 A9: 0xC0 | 3, then 0x80 | 0x29.
size_t EncodeUTF8(UInt32 cp, char* out)
{
    if ((cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF)
        cp = 0xFFFD;
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (cp >> 18));
    out[1] = char(0x80 | ((cp >> 12) & 0x3F));
    out[2] = char(0x80 | ((cp >> 6) & 0x3F));
    out[3] = char(0x80 | (cp & 0x3F));
    return 4;
}

void AppendUTF8(UInt32 cp, std::string& out)
{
    char bytes[4];
    out.append(bytes, EncodeUTF8(cp, bytes));
}

void AppendUTF8(const UniChar* units, size_t count, std::string& out)
{
    // Room for the common case, ASCII, which then takes one step a unit.
    out.reserve(out.size() + count);
    for (size_t i = 0; i < count; ++i) {
        UInt32 cp = units[i];
        if (cp < 0x80) {
            out.push_back(char(cp));
            continue;
        }
        // A surrogate without its partner skips this step and reaches EncodeUTF8 as it is, which
        // replaces it.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        AppendUTF8(cp, out);
    }
}

std::string ToUTF8(const UniChar* units, size_t count)
{
    std::string out;
    AppendUTF8(units, count, out);
    return out;
}

std::string MacRomanToUTF8(const UInt8* bytes, size_t count)
{
    // Made on the first call and kept for later ones.
    static const std::unique_ptr<TextCodec> roman = MakeTextCodec(0);
    std::vector<UniChar> units(count * 2 + 1);
    const UInt8* in = bytes;
    UniChar* out = units.data();
    if (roman && count)
        roman->Decode(in, bytes + count, out, units.data() + units.size());
    return ToUTF8(units.data(), size_t(out - units.data()));
}

std::string UTF8ToMacRoman(std::string_view utf8)
{
    static const std::unique_ptr<TextCodec> roman = MakeTextCodec(0);
    const std::vector<UniChar> units = ToUTF16(utf8);
    std::string out;
    const UniChar* in = units.data();
    const UniChar* end = units.data() + units.size();
    // Encodes in pieces of up to 256 bytes. After kOutputFull the loop goes round with an empty
    // buffer, since in has already moved past what was written.
    while (roman && in < end) {
        UInt8 buffer[256];
        UInt8* o = buffer;
        const CodecStop stop = roman->Encode(in, end, o, buffer + sizeof buffer);
        out.append(reinterpret_cast<const char*>(buffer), size_t(o - buffer));
        if (stop == CodecStop::kInvalid || stop == CodecStop::kIncomplete) {
            out.push_back('?');
            ++in;
            // A surrogate pair is one character.
            if (in < end && *in >= 0xDC00 && *in < 0xE000 && in[-1] >= 0xD800 && in[-1] < 0xDC00)
                ++in;
        }
    }
    return out;
}

} // namespace grix::text
