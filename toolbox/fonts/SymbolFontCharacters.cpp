/*
 * Translates between the bytes of symbol fonts and Unicode in two separate ways. A family name is
 * looked up in a fixed list to get a table, and that table with a byte gives the character whose
 * shape the byte draws. Text held in such a font instead goes through Windows Latin 1, and both
 * directions of that share one lazily built array for bytes 0x80-0x9F, so each undoes the other.
 */
#include "toolbox/fonts/SymbolFontCharacters.h"

#include "toolbox/fonts/SymbolFontTables.h"
#include "toolbox/text/FontNames.h"
#include "toolbox/text/TextCodec.h"
#include "toolbox/text/TextEncoding.h"

#include <array>
#include <memory>
#include <utility>

namespace grix::fonts {

namespace {

// The Zapf Dingbats encoding: mostly the Dingbats block in order, the rest where
// Unicode had already placed those shapes.
UInt32 DingbatOf(UInt8 byte)
{
    static const std::pair<UInt8, UInt32> kMoved[] = {
        {0x25, 0x260E}, {0x2A, 0x261B}, {0x2B, 0x261E}, {0x48, 0x2605}, {0x6C, 0x25CF},
        {0x6E, 0x25A0}, {0x73, 0x25B2}, {0x74, 0x25BC}, {0x75, 0x25C6}, {0x77, 0x25D7},
        {0xA8, 0x2663}, {0xA9, 0x2666}, {0xAA, 0x2665}, {0xAB, 0x2660}, {0xD5, 0x2192},
        {0xD6, 0x2194}, {0xD7, 0x2195},
    };
    // Must be searched before the runs, which also cover some of these bytes: 0x25 is U+260E here,
    // but the run from 0x21 would make it U+2705.
    for (const auto& [from, to] : kMoved)
        if (from == byte)
            return to;
    // Runs of bytes whose characters follow one another.
    static const struct {
        UInt8 first, last;
        UInt32 character;
    } kRuns[] = {
        {0x20, 0x20, 0x20}, {0x21, 0x7E, 0x2701}, {0x80, 0x8D, 0x2768}, {0xA1, 0xA7, 0x2761},
        {0xAC, 0xB5, 0x2460}, {0xB6, 0xD4, 0x2776}, {0xD8, 0xEF, 0x2798}, {0xF1, 0xFE, 0x27B1},
    };
    // The offset into the run carries over to the character: 0xB8 is 2 past 0xB6, so it gives
    // 0x2776 + 2 = U+2778.
    for (const auto& run : kRuns)
        if (byte >= run.first && byte <= run.last)
            return run.character + (byte - run.first);
    // Control bytes and the gaps between runs, such as 0x7F and 0xF0, end here.
    return 0;
}

// The characters of Windows Latin 1's bytes 0x80-0x9F, where it differs from Latin 1; 0 where it
// leaves the byte undefined.
const std::array<UniChar, 32>& WindowsLatin1High()
{
    static const std::array<UniChar, 32> kHigh = [] {
        std::array<UniChar, 32> high {};
        std::unique_ptr<text::TextCodec> codec = text::MakeTextCodec(kTextEncodingWindowsLatin1);
        // Without a codec every entry stays 0, as if the code page defined none of these bytes.
        for (size_t i = 0; codec && i < high.size(); ++i) {
            const UInt8 from = UInt8(0x80 + i);
            const UInt8* in = &from;
            UniChar* out = &high[i];
            codec->Reset();
            // Keeps a result only if the byte decoded to a unit of U+0100 or above other than
            // U+FFFD, so 0 can mark an undefined byte.
            if (codec->Decode(in, in + 1, out, out + 1) != text::CodecStop::kDone || out == &high[i]
                || high[i] < 0x100 || high[i] == 0xFFFD)
                high[i] = 0;
        }
        return high;
    }();
    return kHigh;
}

} // namespace

SymbolFontTable SymbolFontTableOf(ConstStr255Param name)
{
    if (!name)
        return SymbolFontTable::kNone;
    // A Pascal string has its length in byte 0 and no terminator, so the view is built from both.
    const SymbolFont* font = FindSymbolFont({reinterpret_cast<const char*>(name + 1), name[0]});
    return font ? font->table : SymbolFontTable::kNone;
}

UInt32 SymbolFontCharacter(SymbolFontTable table, UInt8 byte)
{
    switch (table) {
    case SymbolFontTable::kZapfDingbats:
        return DingbatOf(byte);
    case SymbolFontTable::kWingdings:
        return kWingdingsCharacters[byte];
    case SymbolFontTable::kWebdings:
        return kWebdingsCharacters[byte];
    case SymbolFontTable::kWingdings2:
        return kWingdings2Characters[byte];
    case SymbolFontTable::kWingdings3:
        return kWingdings3Characters[byte];
    case SymbolFontTable::kNone:
        break;
    }
    return 0;
}

std::span<const SymbolFont> SymbolFonts()
{
    using enum SymbolFontTable;
    // Static storage keeps the returned span, and pointers FindSymbolFont takes from it, valid
    // after the call.
    static constexpr SymbolFont kFonts[] = {
        {"Symbol", kNone},
        {"Zapf Dingbats", kZapfDingbats},
        {"Wingdings", kWingdings},
        {"Webdings", kWebdings},
        {"Wingdings 2", kWingdings2},
        {"Wingdings 3", kWingdings3},
        {"Monotype Sorts", kNone},
        {"Bodoni Ornaments ITC TT", kNone},
        {"Sucariot", kNone},
        {"Hoefler Text Ornaments", kNone},
    };
    return kFonts;
}

const SymbolFont* FindSymbolFont(std::string_view name)
{
    for (const SymbolFont& font : SymbolFonts())
        if (text::SameFontName(font.name, name))
            return &font;
    return nullptr;
}

bool WindowsLatin1ByteOf(UInt32 character, UInt8& byte)
{
    // Also keeps character 0 from matching the 0 entries of undefined bytes.
    if (character < 0x100)
        return false;
    const std::array<UniChar, 32>& high = WindowsLatin1High();
    for (size_t i = 0; i < high.size(); ++i)
        if (high[i] == character) {
            byte = UInt8(0x80 + i);
            return true;
        }
    return false;
}

UniChar SymbolFontUnitOf(UInt8 byte)
{
    if (byte < 0x80 || byte > 0x9F)
        return byte;
    const UniChar character = WindowsLatin1High()[byte - 0x80];
    // 0x8C reads entry 12, U+0152; 0x81 has entry 0 and stays 0x81, which SymbolFontByteOf takes
    // back unchanged.
    return character != 0 ? character : byte;
}

} // namespace grix::fonts
