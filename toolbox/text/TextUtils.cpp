/*
 * Changes case, strips accents and compares text in the byte encodings of the Mac scripts.
 * RulesFor builds the three byte maps of a script on first use and hands out the same ones
 * afterwards. The calls that change text run these maps over the buffer in place through MapText,
 * and the comparisons turn them into keys through KeyOf. Ordering goes from a coarse level to
 * finer ones, so case and accents decide only between texts that are otherwise equal.
 * CharacterByteType needs just the lead byte ranges, not the maps.
 */
#include "toolbox/text/TextUtils.h"

#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextCodec.h"
#include "toolbox/text/UnicodeTables.h"

#include <array>
#include <locale.h>
#include <memory>
#include <mutex>
#include <wctype.h>

namespace {

// One slot for each script code from 0 to 32.
constexpr ScriptCode kScriptCount = 33;

// Per-byte rules of one script, derived once from its code page and Unicode's case data.
struct ScriptTextRules {
    std::array<UInt8, 256> upper;
    std::array<UInt8, 256> lower;
    std::array<UInt8, 256> strip;
    ScriptCode script;
};

// Bytes that start a double-byte character in the CJK code pages.
bool IsLeadByte(ScriptCode script, UInt8 byte)
{
    switch (script) {
    case smJapanese:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case smTradChinese:
    case smKorean:
    case smSimpChinese:
        return byte >= 0x81 && byte <= 0xFE;
    default:
        return false;
    }
}

// For these scripts BuildRules stops at the ASCII case rules, since a byte from 0x80 up may be
// half of a character.
bool IsDoubleByteScript(ScriptCode script)
{
    return script == smJapanese || script == smTradChinese || script == smKorean || script == smSimpChinese;
}

// A locale object of its own keeps the case functions independent of the process locale. It is
// created once and never freed; newlocale may return 0, which BuildRules checks for.
locale_t UnicodeLocale()
{
    static const locale_t sLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return sLocale;
}

// The byte of one unit in the code page, or the fallback byte when it has none.
UInt8 EncodeOne(grix::text::TextCodec& codec, UniChar unit, UInt8 fallback)
{
    const UniChar* in = &unit;
    UInt8 bytes[4];
    UInt8* out = bytes;
    // Exactly one byte must come out, because the maps replace byte for byte and the text cannot
    // grow. In MacRoman, the micro sign uppercases to U+039C, which has no byte there, so it stays
    // as it is.
    if (codec.Encode(in, in + 1, out, bytes + sizeof bytes) != grix::text::CodecStop::kDone || out != bytes + 1)
        return fallback;
    return bytes[0];
}

std::unique_ptr<ScriptTextRules> BuildRules(ScriptCode script)
{
    auto rules = std::make_unique<ScriptTextRules>();
    rules->script = script;
    for (unsigned byte = 0; byte < 256; ++byte) {
        // Each byte starts out mapped to itself, with ASCII letters folded, so the early returns
        // below still hand back complete maps.
        rules->upper[byte] = rules->lower[byte] = rules->strip[byte] = UInt8(byte);
        if (byte >= 'a' && byte <= 'z')
            rules->upper[byte] = UInt8(byte - 'a' + 'A');
        if (byte >= 'A' && byte <= 'Z')
            rules->lower[byte] = UInt8(byte - 'A' + 'a');
    }
    TextEncoding encoding = 0;
    const locale_t locale = UnicodeLocale();
    if (IsDoubleByteScript(script) || !locale
        || UpgradeScriptInfoToTextEncoding(script, kTextLanguageDontCare, kTextRegionDontCare, nullptr, &encoding)
               != noErr)
        return rules;
    std::unique_ptr<grix::text::TextCodec> codec = grix::text::MakeTextCodec(encoding);
    if (!codec)
        return rules;
    for (unsigned byte = 0x80; byte < 256; ++byte) {
        const UInt8 source = UInt8(byte);
        const UInt8* in = &source;
        UniChar unit[2];
        UniChar* out = unit;
        // A byte that does not decode by itself to exactly one unit keeps its identity entries.
        if (codec->Decode(in, in + 1, out, unit + 2) != grix::text::CodecStop::kDone || out != unit + 1)
            continue;
        rules->upper[byte] = EncodeOne(*codec, UniChar(towupper_l(unit[0], locale)), source);
        rules->lower[byte] = EncodeOne(*codec, UniChar(towlower_l(unit[0], locale)), source);
        const UniChar base = grix::text::FindSimilarCharacter(unit[0]);
        // Zero means that no similar character was found. Both must be letters, so that a symbol
        // is not turned into a letter.
        if (base && iswalpha_l(unit[0], locale) && iswalpha_l(base, locale))
            rules->strip[byte] = EncodeOne(*codec, base, source);
    }
    return rules;
}

const ScriptTextRules& RulesFor(ScriptCode script)
{
    static std::mutex sMutex;
    static std::array<std::unique_ptr<ScriptTextRules>, kScriptCount> sRules;
    // The two meta codes are not resolved to an actual script: like codes out of range, they get
    // the Roman rules.
    if (script == smSystemScript || script == smCurrentScript || script < 0 || script >= kScriptCount)
        script = smRoman;
    // The lock is held while building, so two threads cannot build the same slot. The reference
    // stays valid after unlocking because a filled slot is never replaced.
    std::lock_guard<std::mutex> lock(sMutex);
    if (!sRules[script])
        sRules[script] = BuildRules(script);
    return *sRules[script];
}

// Applies a byte map to single-byte characters, skipping double-byte ones.
template <class Map>
void MapText(Ptr textPtr, short len, ScriptCode script, Map map)
{
    if (!textPtr || len <= 0)
        return;
    const ScriptTextRules& rules = RulesFor(script);
    UInt8* text = reinterpret_cast<UInt8*>(textPtr);
    for (short i = 0; i < len; ++i) {
        // A pair is passed over whole, because its second byte can look like ASCII: in Japanese,
        // 0x83 0x41 is one character, and lowercasing the 0x41 would make it another. The script
        // is taken from the rules, since RulesFor may have replaced the code passed in.
        if (IsLeadByte(rules.script, text[i])) {
            ++i;
            continue;
        }
        text[i] = map(rules, text[i]);
    }
}

// Comparison levels of Roman text, coarsest first.
enum class Level { kBase, kAccent, kCase, kExact };

int KeyOf(const ScriptTextRules& rules, UInt8 byte, Level level)
{
    // kBase ignores case and accents, kAccent ignores only case, and kCase ignores only accents.
    // 'a' and 'A' are both 0x41 at the first two levels and stay 0x61 and 0x41 at the others.
    switch (level) {
    case Level::kBase:
        return rules.upper[rules.strip[byte]];
    case Level::kAccent:
        return rules.upper[byte];
    case Level::kCase:
        return rules.strip[byte];
    case Level::kExact:
        return byte;
    }
    return byte;
}

int CompareAtLevel(const ScriptTextRules& rules, const UInt8* a, size_t aLen, const UInt8* b, size_t bLen,
                   Level level)
{
    const size_t common = aLen < bLen ? aLen : bLen;
    for (size_t i = 0; i < common; ++i) {
        const int ka = KeyOf(rules, a[i], level);
        const int kb = KeyOf(rules, b[i], level);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    // When the shared length matches, the shorter text comes first: "ab" sorts before "abc".
    return aLen == bLen ? 0 : (aLen < bLen ? -1 : 1);
}

// Coarse level first; each finer level only breaks ties.
short CompareLevels(ScriptCode script, const void* aPtr, size_t aLen, const void* bPtr, size_t bLen,
                    std::initializer_list<Level> levels)
{
    const ScriptTextRules& rules = RulesFor(script);
    const UInt8* a = static_cast<const UInt8*>(aPtr);
    const UInt8* b = static_cast<const UInt8*>(bPtr);
    for (Level level : levels) {
        // "a" against "B" is settled at kBase as 0x41 < 0x42, although the raw 0x61 is greater
        // than 0x42. "a" against "A" ties until kExact, where 0x61 > 0x41 gives 1.
        if (int order = CompareAtLevel(rules, a, aLen, b, bLen, level))
            return short(order);
    }
    return 0;
}

size_t Length(short len)
{
    // A negative length would become a huge size_t, so it counts as empty.
    return len > 0 ? size_t(len) : 0;
}

Level FinerLevel(Boolean caseSensitive, Boolean diacSensitive)
{
    if (caseSensitive && diacSensitive)
        return Level::kExact;
    if (caseSensitive)
        return Level::kCase;
    return diacSensitive ? Level::kAccent : Level::kBase;
}

} // namespace

void LowercaseText(Ptr textPtr, short len, ScriptCode script)
{
    MapText(textPtr, len, script, [](const ScriptTextRules& rules, UInt8 byte) { return rules.lower[byte]; });
}

void UppercaseText(Ptr textPtr, short len, ScriptCode script)
{
    MapText(textPtr, len, script, [](const ScriptTextRules& rules, UInt8 byte) { return rules.upper[byte]; });
}

void StripDiacritics(Ptr textPtr, short len, ScriptCode script)
{
    MapText(textPtr, len, script, [](const ScriptTextRules& rules, UInt8 byte) { return rules.strip[byte]; });
}

void UppercaseStripDiacritics(Ptr textPtr, short len, ScriptCode script)
{
    // Stripping comes before uppercasing, which gives the same folding as Level::kBase.
    MapText(textPtr, len, script,
            [](const ScriptTextRules& rules, UInt8 byte) { return rules.upper[rules.strip[byte]]; });
}

// The handle is ignored and the Roman rules are used. As the last level is kExact, the result is 0
// only for texts with the same bytes and length.
short CompareText(const void* aPtr, const void* bPtr, short aLen, short bLen, Handle)
{
    return CompareLevels(smRoman, aPtr, Length(aLen), bPtr, Length(bLen),
                         {Level::kBase, Level::kAccent, Level::kExact});
}

short IdenticalText(const void* aPtr, const void* bPtr, short aLen, short bLen, Handle itl2Handle)
{
    // 0 means identical, so the result must not be read as a truth value.
    return CompareText(aPtr, bPtr, aLen, bLen, itl2Handle) == 0 ? 0 : 1;
}

short StringOrder(ConstStr255Param aStr, ConstStr255Param bStr, ScriptCode aScript, ScriptCode bScript, LangCode,
                  LangCode)
{
    // Texts in different scripts are ordered by script code alone, without a look at their bytes.
    if (aScript != bScript)
        return aScript < bScript ? -1 : 1;
    return CompareLevels(aScript, aStr + 1, aStr[0], bStr + 1, bStr[0],
                         {Level::kBase, Level::kAccent, Level::kExact});
}

short RelString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive, Boolean diacSensitive)
{
    // With both flags off, the second level is kBase again and changes nothing.
    return CompareLevels(smRoman, str1 + 1, str1[0], str2 + 1, str2[0],
                         {Level::kBase, FinerLevel(caseSensitive, diacSensitive)});
}

Boolean EqualString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive, Boolean diacSensitive)
{
    const ScriptTextRules& rules = RulesFor(smRoman);
    // Order does not matter here, so one pass at the level the flags ask for is enough, and
    // different length bytes settle it before any text is read.
    return str1[0] == str2[0]
           && CompareAtLevel(rules, str1 + 1, str1[0], str2 + 1, str2[0], FinerLevel(caseSensitive, diacSensitive))
                  == 0;
}

short CharacterByteType(Ptr textBuf, short textOffset, ScriptCode script)
{
    if (!textBuf || textOffset < 0)
        return smSingleByte;
    const UInt8* text = reinterpret_cast<const UInt8*>(textBuf);
    // The role of a byte depends on those before it, so the walk starts at the beginning of
    // textBuf, which must be a character boundary. In Japanese 0x83 0x41, offset 1 is a last byte,
    // although 0x41 by itself would be a single one.
    short at = 0;
    while (at < textOffset) {
        if (!IsLeadByte(script, text[at]))
            ++at;
        else if (at + 1 == textOffset)
            return smLastByte;
        else
            at += 2;
    }
    // Here at equals textOffset: a step of two cannot jump over it, because that case has already
    // returned smLastByte.
    return IsLeadByte(script, text[textOffset]) ? smFirstByte : smSingleByte;
}
