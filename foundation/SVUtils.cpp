/*
 * Converts and inspects text without keeping any state: the functions work on the caller's
 * buffers, on new handles or on constant tables. Widening and narrowing copy unit values one for
 * one with no encoding table, whereas UTF16ToUTF8 does a real conversion and can be called
 * repeatedly over a long input, since it reports how much it consumed. The choice of a Mac
 * encoding for a text rests on a binary search of the block table for its units above U+00FF.
 */
#include "foundation/SVUtils.h"

#include "foundation/SVCaseTable.h"
#include "framework/core/LException.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ScriptManager.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Kept apart from 0, which is a real answer: Roman.
constexpr UInt16 kNoMacEncoding = 0xFFFF;

// Both ends of the range belong to the block.
struct UnicodeBlockEncoding {
    UniChar first;
    UniChar last;
    UInt16 encoding;
};

// Unicode blocks and the Mac encoding each suggests, sorted.
constexpr UnicodeBlockEncoding kUnicodeBlocks[] = {
    {0x0000, 0x007F, 0},  {0x0080, 0x00FF, 0},  {0x0100, 0x017F, 29}, {0x0180, 0x024F, 0},
    {0x0250, 0x02AF, 0},  {0x02B0, 0x02FF, 0},  {0x0300, 0x036F, 0},  {0x0370, 0x03FF, 6},
    {0x0400, 0x04FF, 7},  {0x0530, 0x058F, 24}, {0x0590, 0x05FF, 5},  {0x0600, 0x06FF, 4},
    {0x0700, 0x074F, kNoMacEncoding},           {0x0780, 0x07BF, kNoMacEncoding},
    {0x0900, 0x097F, 9},  {0x0980, 0x09FF, 13}, {0x0A00, 0x0A7F, 10}, {0x0A80, 0x0AFF, 11},
    {0x0B00, 0x0B7F, 12}, {0x0B80, 0x0BFF, 14}, {0x0C00, 0x0C7F, 15}, {0x0C80, 0x0CFF, 16},
    {0x0D00, 0x0D7F, 17}, {0x0D80, 0x0DFF, 18}, {0x0E00, 0x0E7F, 21}, {0x0E80, 0x0EFF, 22},
    {0x0F00, 0x0FFF, 26}, {0x1000, 0x109F, 0},  {0x10A0, 0x10FF, 23}, {0x1100, 0x11FF, 3},
    {0x1200, 0x137F, 28}, {0x13A0, 0x13FF, kNoMacEncoding},           {0x1400, 0x167F, kNoMacEncoding},
    {0x1680, 0x169F, kNoMacEncoding},           {0x16A0, 0x16FF, kNoMacEncoding},
    {0x1780, 0x17FF, 20}, {0x1800, 0x18AF, 27}, {0x1E00, 0x1EFF, 0},  {0x1F00, 0x1FFF, 6},
    {0x2000, 0x206F, 0},  {0x2070, 0x209F, 0},  {0x20A0, 0x20CF, 0},  {0x20D0, 0x20FF, kNoMacEncoding},
    {0x2100, 0x214F, kNoMacEncoding},           {0x2150, 0x218F, kNoMacEncoding},
    {0x2190, 0x21FF, kNoMacEncoding},           {0x2200, 0x22FF, kNoMacEncoding},
    {0x2300, 0x23FF, kNoMacEncoding},           {0x2400, 0x243F, kNoMacEncoding},
    {0x2440, 0x245F, kNoMacEncoding},           {0x2460, 0x24FF, kNoMacEncoding},
    {0x2500, 0x257F, kNoMacEncoding},           {0x2580, 0x259F, kNoMacEncoding},
    {0x25A0, 0x25FF, kNoMacEncoding},           {0x2600, 0x26FF, 0},  {0x2700, 0x27BF, 0},
    {0x2800, 0x28FF, kNoMacEncoding},           {0x2E80, 0x2EFF, 1},  {0x2F00, 0x2FDF, 2},
    {0x2FF0, 0x2FFF, kNoMacEncoding},           {0x3000, 0x303F, 1},  {0x3040, 0x309F, 1},
    {0x30A0, 0x30FF, 1},  {0x3100, 0x312F, 25}, {0x3130, 0x318F, 3},  {0x3190, 0x319F, 1},
    {0x31A0, 0x31BF, 25}, {0x3200, 0x32FF, 1},  {0x3300, 0x33FF, 1},  {0x3400, 0x4DB5, 1},
    {0x4E00, 0x9FFF, 1},  {0xA000, 0xA48F, 0},  {0xA490, 0xA4CF, 0},  {0xAC00, 0xD7A3, 3},
    {0xD800, 0xDB7F, kNoMacEncoding},           {0xDB80, 0xDBFF, kNoMacEncoding},
    {0xDC00, 0xDFFF, kNoMacEncoding},           {0xE000, 0xF8FF, kNoMacEncoding},
    {0xF900, 0xFAFF, 1},  {0xFB00, 0xFB4F, 0},  {0xFB50, 0xFDFF, 4},  {0xFE20, 0xFE2F, kNoMacEncoding},
    {0xFE30, 0xFE4F, 1},  {0xFE50, 0xFE6F, kNoMacEncoding},           {0xFE70, 0xFEFE, 4},
    {0xFEFF, 0xFEFF, kNoMacEncoding},           {0xFF00, 0xFFEF, kNoMacEncoding},
    {0xFFF0, 0xFFFD, kNoMacEncoding},
};

// Adding or removing a row means changing this count too. The order isn't checked here, yet the
// search in GetUniCharMacEncoding needs ascending blocks that don't overlap.
static_assert(std::size(kUnicodeBlocks) == 88);

// Copies the bytes, so the address may be odd.
UniChar LoadUnit(const UInt8* bytes)
{
    UniChar unit;
    std::memcpy(&unit, bytes, sizeof unit);
    return unit;
}

// Writes one code point as UTF-8; the caller has checked the room.
long PutUTF8(UInt8* out, UInt32 codePoint)
{
    if (codePoint < 0x80) {
        out[0] = UInt8(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = UInt8(0xC0 | (codePoint >> 6));
        out[1] = UInt8(0x80 | (codePoint & 0x3F));
        return 2;
    }
    // U+20AC, for example, becomes E2 82 AC. Surrogate values would be encoded here like any
    // other, so the caller must resolve them first, as UTF16ToUTF8 does.
    if (codePoint <= 0xFFFF) {
        out[0] = UInt8(0xE0 | (codePoint >> 12));
        out[1] = UInt8(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = UInt8(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = UInt8(0xF0 | (codePoint >> 18));
    out[1] = UInt8(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = UInt8(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = UInt8(0x80 | (codePoint & 0x3F));
    return 4;
}

Handle NewHandleOrThrow(Size size)
{
    Handle handle = NewHandle(size);
    if (!handle)
        Throw_(err_NilPointer);
    return handle;
}

} // namespace

bool SVUtils::IsTwoByteUnicode(TextEncoding encoding)
{
    const TextEncodingBase base = GetTextEncodingBase(encoding);
    // The format test matters because UTF-8 shares its base with 16-bit Unicode.
    return base >= 256 && base <= 511 && GetTextEncodingFormat(encoding) == kUnicode16BitFormat;
}

void SVUtils::BuffU8ToU16(void* buffer, UInt32 bufferSize, UInt32 count)
{
    // The product is taken in 64 bits so that a huge count can't wrap round and pass the test. A
    // 9-byte buffer with a count of 10 gets 4 units; the remaining source bytes are lost.
    const UInt32 units = UInt64(count) * 2 > bufferSize ? bufferSize / 2 : count;
    const UInt8* bytes = static_cast<const UInt8*>(buffer);
    UniChar* wide = static_cast<UniChar*>(buffer);
    // From the last unit down, so that no byte is overwritten before it is read.
    for (UInt32 i = units; i-- > 0;) {
        const UniChar unit = bytes[i];
        wide[i] = unit;
    }
}

bool SVUtils::IsMacintoshEncoding(TextEncoding encoding)
{
    return GetTextEncodingBase(encoding) < 255;
}

TextEncoding SVUtils::FontToEncoding(SInt16 fontNumber)
{
    // From 0x4000 on, each script has a run of 512 font numbers: 0x4000 to 0x41FF give script 1,
    // 0x4200 starts script 2. The number is signed, so negative ones count as Roman.
    const ScriptCode script = fontNumber < 0x4000 ? smRoman : ScriptCode((fontNumber - 0x3E00) >> 9);
    TextEncoding encoding = 0;
    if (UpgradeScriptInfoToTextEncoding(script, kTextLanguageDontCare, kTextRegionDontCare, nullptr, &encoding)
        != noErr)
        return 0;
    return encoding;
}

OSStatus SVUtils::GetCurrentScriptTextEncoding(TextEncoding& encoding, ScriptCode& script)
{
    // Set before anything can fail, so the caller has the script even when the returned status is
    // an error.
    script = ScriptCode(GetScriptManagerVariable(smKeyScript));
    const LangCode language = LangCode(GetScriptVariable(script, smScriptLang));
    Str255 fontName;
    // The font's name goes to the converter because some fonts have an encoding that differs from
    // their script's usual one.
    GetFontName(short(GetScriptVariable(script, smScriptAppFond)), fontName);
    return UpgradeScriptInfoToTextEncoding(script, language, kTextRegionDontCare, fontName, &encoding);
}

StringPtr SVUtils::PStrCutSuffix(StringPtr name)
{
    const int length = name[0];
    // Searches back from the last character, so the last dot wins. In "report.xlsx" (length 11)
    // positions 11 down to 7 are tried, the dot is found at 7 and the length becomes 6. A dot in
    // position 1 is left alone, so ".txt" never turns into an empty name.
    for (int position = length; position >= length - 4 && position > 1; --position) {
        if (name[position] == '.') {
            name[0] = UInt8(position - 1);
            break;
        }
    }
    return name;
}

void SVUtils::ConvertToLowerCase(UniChar* units, UInt32 count)
{
    const SCharMapping* tableEnd = kSVCaseTable + kSVCaseTableCount;
    for (UInt32 i = 0; i < count; ++i) {
        const UniChar unit = units[i];
        if (unit >= 'A' && unit <= 'Z') {
            units[i] = UniChar(unit + ('a' - 'A'));
        } else if (unit >= 0x80) {
            // The search relies on the case table being sorted by its upper member. Each unit is
            // replaced by exactly one unit, so the text keeps its length; units not in the table
            // stay as they are.
            const SCharMapping* found = std::lower_bound(
                kSVCaseTable, tableEnd, unit, [](const SCharMapping& entry, UniChar u) { return entry.upper < u; });
            if (found != tableEnd && found->upper == unit)
                units[i] = found->lower;
        }
    }
}

bool SVUtils::BlockContainsUniText(const UniChar* block, UInt32 length, const UniChar* needle, UInt32 needleLength)
{
    // Answered before the search: in an empty block the search would return the block's start,
    // which is also its end and would read as a miss.
    if (needleLength == 0)
        return true;
    if (needleLength > length)
        return false;
    return std::search(block, block + length, needle, needle + needleLength) != block + length;
}

bool SVUtils::BlockContainsText(const void* block, UInt32 length, const void* needle, UInt32 needleLength)
{
    if (needleLength == 0)
        return true;
    if (needleLength > length)
        return false;
    const UInt8* bytes = static_cast<const UInt8*>(block);
    const UInt8* pattern = static_cast<const UInt8*>(needle);
    // Matches may start at any byte, so UTF-16 text searched this way could match across the
    // halves of two units; BlockContainsUniText compares whole units.
    return std::search(bytes, bytes + length, pattern, pattern + needleLength) != bytes + length;
}

bool SVUtils::UnicodeBlocksAreEqual(const UniChar* a, const UniChar* b, UInt32 count)
{
    return std::equal(a, a + count, b);
}

Handle SVUtils::U8ToU16(const void* bytes, UInt32 count)
{
    Handle handle = NewHandleOrThrow(Size(count) * 2);
    const UInt8* source = static_cast<const UInt8*>(bytes);
    // The handle's block could move if memory were allocated, so the loop that uses this pointer
    // must not allocate.
    UInt8* out = reinterpret_cast<UInt8*>(*handle);
    for (UInt32 i = 0; i < count; ++i) {
        const UniChar unit = source[i];
        std::memcpy(out + 2 * size_t(i), &unit, sizeof unit);
    }
    return handle;
}

Handle SVUtils::U16ToU8(const UniChar* units, UInt32 count)
{
    Handle handle = NewHandleOrThrow(Size(count));
    UInt8* out = reinterpret_cast<UInt8*>(*handle);
    for (UInt32 i = 0; i < count; ++i)
        out[i] = UInt8(units[i]);
    return handle;
}

long SVUtils::UTF16ToUTF8(UInt8* output, long& outputSize, const void* input, long& inputBytes)
{
    const UInt8* in = static_cast<const UInt8*>(input);
    // An odd last byte is left unconsumed, and a negative size counts as empty input.
    const long available = inputBytes > 0 ? inputBytes & ~1L : 0;
    long read = 0;
    long written = 0;
    // Requires 6 free bytes before each character, though the longest takes 4. With an output size
    // of 5 nothing is written, so a caller that loops until the input is used up needs at least 6.
    while (read < available && written + 5 < outputSize) {
        const UniChar unit = LoadUnit(in + read);
        UInt32 codePoint = unit;
        long consumed = 2;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // The high half stays unconsumed. If it is all the input there is, the result is 0
            // bytes written and 0 consumed, and calling again without more input makes no
            // progress.
            if (read + 2 >= available)
                break; // the low half may follow in the next call
            const UniChar next = LoadUnit(in + read + 2);
            if (next < 0xDC00 || next > 0xDFFF) {
                // Output before the bad pair stays valid, and inputBytes becomes the offset of the
                // offending high surrogate.
                outputSize = written;
                inputBytes = read;
                return -2;
            }
            // D83D DE00 gives 0x3D << 10 | 0x200 = 0xF600, plus 0x10000 = U+1F600.
            codePoint = ((UInt32(unit & 0x3FF) << 10) | (next & 0x3FF)) + 0x10000;
            consumed = 4;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            codePoint = 0xFFFD; // a lone low surrogate has no UTF-8 form
        }
        written += PutUTF8(output + written, codePoint);
        read += consumed;
    }
    outputSize = written;
    inputBytes = read;
    return written;
}

UInt16 SVUtils::GetUniCharMacEncoding(UniChar unit)
{
    const auto end = std::end(kUnicodeBlocks);
    const auto found = std::lower_bound(std::begin(kUnicodeBlocks), end, unit,
                                        [](const UnicodeBlockEncoding& block, UniChar u) { return block.last < u; });
    // The search finds the first block that ends at or after the unit, which may begin beyond it:
    // U+0500 lands on the block at 0x0530 and so has no encoding.
    if (found == end || found->first > unit)
        return kNoMacEncoding;
    return found->encoding;
}

UInt16 SVUtils::GetUniTextMacEncoding(const UniChar* units, UInt32 count)
{
    if (!units)
        return 0;
    for (UInt32 i = 0; i < count; ++i) {
        if (units[i] <= 0xFF)
            continue;
        const UInt16 encoding = GetUniCharMacEncoding(units[i]);
        // The first telling unit decides, whatever follows: a Han character before Hangul gives 1,
        // not 3. Punctuation such as U+2026 suggests 0 and is passed over.
        if (encoding != 0 && encoding != kNoMacEncoding)
            return encoding;
    }
    return 0;
}
