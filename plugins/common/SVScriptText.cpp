#include "plugins/common/SVScriptText.h"

#include "framework/core/LException.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextUtils.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr ScriptCode kLastScript = smUninterp;
constexpr ScriptCode kEastAsian[] = {smJapanese, smTradChinese, smSimpChinese, smKorean};
// Roman and the pages of the other European letters, in the order text that is not East Asian
// tries them: before the East Asian pages, which hold some of their letters too (Korean has Ł).
constexpr ScriptCode kEuropean[] = {smRoman, smCentralEuroRoman, smGreek, smCyrillic};
// The other scripts whose pages the toolbox has: their letters go into them whether or not a family
// here shows them, as the European and East Asian letters do.
constexpr ScriptCode kOtherPages[] = {smArabic, smHebrew, smThai};

bool IsEastAsian(ScriptCode script)
{
    return std::find(std::begin(kEastAsian), std::end(kEastAsian), script) != std::end(kEastAsian);
}

bool IsEuropean(ScriptCode script)
{
    return std::find(std::begin(kEuropean), std::end(kEuropean), script) != std::end(kEuropean);
}

bool IsOtherPage(ScriptCode script)
{
    return std::find(std::begin(kOtherPages), std::end(kOtherPages), script) != std::end(kOtherPages);
}

bool HasFamily(ScriptCode script)
{
    return GetScriptVariable(script, smScriptAppFond) != 0;
}

// The scripts whose code pages are the toolbox's own always: a document names their fonts as a Mac
// does whatever is installed here. Another script when a family shows it.
bool Writable(ScriptCode script)
{
    return IsEuropean(script) || IsEastAsian(script) || IsOtherPage(script) || HasFamily(script);
}

// The font that shows a script: the run's own when it is of that script, else the script's first
// family, else the first number of the script's range (a Mac's own font of it).
SInt16 FontForScript(SInt16 font, ScriptCode script)
{
    if (FontToScript(font) == script)
        return font;
    if (const SInt16 family = SInt16(GetScriptVariable(script, smScriptAppFond)); family != 0)
        return family;
    return script == smRoman ? font : SInt16(0x3E00 + 0x200 * script);
}

// The order in which the East Asian scripts are tried for Han characters: the East Asian encoding
// the text came in, the user's language, then Japanese, Traditional Chinese, Simplified Chinese and
// Korean. Packed one script a byte, the first in the lowest.
UInt32 HanOrder(ScriptCode given)
{
    UInt32 packed = 0;
    int count = 0;
    const auto add = [&](ScriptCode script) {
        for (int i = 0; i < count; ++i) {
            if (ScriptCode((packed >> (8 * i)) & 0xFF) == script)
                return;
        }
        packed |= UInt32(script) << (8 * count++);
    };
    for (ScriptCode script : {given, SMHanScript()}) {
        if (IsEastAsian(script))
            add(script);
    }
    for (ScriptCode script : kEastAsian)
        add(script);
    return packed;
}

ScriptCode FirstHanScript(UInt32 hanOrder)
{
    return ScriptCode(hanOrder & 0xFF);
}

// Stretches are cut where the script changes; the four East Asian scripts share their Han
// characters, so they make one stretch.
ScriptCode StretchKind(ScriptCode script)
{
    return IsEastAsian(script) ? SVScriptText::kHan : script;
}

// The script a stretch of one kind is tried in first: an East Asian one by its kana, hangul or
// bopomofo, else the first of the Han order; one that cannot be written falls back on the font's.
ScriptCode StretchScript(const UniChar* units, UInt32 count, ScriptCode kind, UInt32 hanOrder, ScriptCode fontScript)
{
    ScriptCode script = kind;
    if (kind == kTextScriptDontCare) {
        script = fontScript;
    } else if (kind == SVScriptText::kHan) {
        script = FirstHanScript(hanOrder);
        for (UInt32 i = 0; i < count; ++i) {
            const ScriptCode own = SVScriptText::ScriptOfCharacter(units[i]);
            if (own != SVScriptText::kHan && IsEastAsian(own)) {
                script = own;
                break;
            }
        }
    }
    return Writable(script) ? script : fontScript;
}

} // namespace

ScriptCode SVScriptText::ScriptOfCharacter(UniChar unit)
{
    struct Range {
        UniChar first, last;
        ScriptCode script;
    };
    // Ascending; what no range holds (ASCII, the signs of Latin-1, general punctuation, symbols,
    // combining marks, the other surrogates) names no script.
    static constexpr Range kRanges[] = {
        {0x00C0, 0x00D6, smRoman}, {0x00D8, 0x00F6, smRoman}, {0x00F8, 0x024F, smRoman},
        {0x0370, 0x03FF, smGreek}, {0x0400, 0x052F, smCyrillic}, {0x0590, 0x05FF, smHebrew},
        {0x0600, 0x06FF, smArabic}, {0x0750, 0x077F, smArabic}, {0x0E00, 0x0E7F, smThai},
        {0x1100, 0x11FF, smKorean}, {0x1E00, 0x1EFF, smRoman}, {0x1F00, 0x1FFF, smGreek},
        {0x3000, 0x303F, kHan}, {0x3040, 0x30FF, smJapanese}, {0x3100, 0x312F, smTradChinese},
        {0x3130, 0x318F, smKorean}, {0x31A0, 0x31BF, smTradChinese}, {0x31F0, 0x31FF, smJapanese},
        {0x3200, 0x33FF, kHan}, {0x3400, 0x9FFF, kHan}, {0xAC00, 0xD7AF, smKorean},
        {0xD840, 0xD87F, kHan}, // the high surrogates of the ideographic planes
        {0xF900, 0xFAFF, kHan}, {0xFB1D, 0xFB4F, smHebrew}, {0xFB50, 0xFDFF, smArabic},
        {0xFE70, 0xFEFF, smArabic}, {0xFF00, 0xFF60, kHan}, {0xFF61, 0xFF9F, smJapanese},
        {0xFFE0, 0xFFEF, kHan},
    };
    if (unit < 0xC0)
        return kTextScriptDontCare;
    const Range* range = std::upper_bound(std::begin(kRanges), std::end(kRanges), unit,
                                          [](UniChar value, const Range& r) { return value < r.first; });
    if (range == std::begin(kRanges))
        return kTextScriptDontCare;
    --range;
    return unit <= range->last ? range->script : kTextScriptDontCare;
}

SVScriptText::~SVScriptText()
{
    for (auto& [scripts, converter] : mConverters)
        DisposeUnicodeToTextRunInfo(&converter);
}

UnicodeToTextRunInfo SVScriptText::Converter(ScriptCode first, UInt32 hanOrder)
{
    if (auto found = mConverters.find({first, hanOrder}); found != mConverters.end())
        return found->second;
    // Single-byte scripts before the East Asian ones, whose code pages also hold Latin, Cyrillic and
    // Greek letters: the European ones first, then those a family shows here; the East Asian ones in
    // the Han order, so that Han text goes into the first that holds all of it; Arabic, Hebrew and
    // Thai without a family last: their pages take only what no other script holds.
    std::vector<ScriptCode> scripts {first};
    auto add = [&](ScriptCode script) {
        if (Writable(script) && std::find(scripts.begin(), scripts.end(), script) == scripts.end())
            scripts.push_back(script);
    };
    for (ScriptCode script : kEuropean)
        add(script);
    for (ScriptCode script = 0; script <= kLastScript; ++script) {
        if (!IsEastAsian(script) && HasFamily(script))
            add(script);
    }
    for (UInt32 order = hanOrder; order != 0; order >>= 8)
        add(ScriptCode(order & 0xFF));
    for (ScriptCode script : kOtherPages)
        add(script);
    UnicodeToTextRunInfo converter = nullptr;
    OSStatus err = CreateUnicodeToTextRunInfoByScriptCode(ItemCount(scripts.size()), scripts.data(), &converter);
    if (err != noErr && first != smRoman)
        return Converter(smRoman, hanOrder); // a font of a script without a code page: its text as Roman text
    ThrowIfOSErr_(OSErr(err));
    mConverters.emplace(std::make_pair(first, hanOrder), converter);
    return converter;
}

void SVScriptText::Append(UInt32 start, const SVFTextStyle& style, ScriptCode script)
{
    // A run that starts where the last one does replaces it (the last one got no bytes).
    if (!mRuns.empty() && mRuns.back().start == start)
        mRuns.pop_back();
    mRuns.push_back({start, style, script});
}

void SVScriptText::ConvertStretch(const UniChar* units, UInt32 count, const SVFTextStyle& style, bool severalScripts,
                                  ScriptCode script, UInt32 hanOrder)
{
    const UInt32 start = UInt32(mBytes.size());
    const UnicodeToTextRunInfo converter = Converter(script, hanOrder);
    const OptionBits flags = kUnicodeUseFallbacksMask
        | (severalScripts ? kUnicodeTextRunMask | kUnicodeKeepSameEncodingMask : 0);
    size_t room = size_t(count) * 2 + 16;
    for (;;) {
        mBytes.resize(start + room);
        mPieceRuns.resize(size_t(count) + 1);
        ByteCount read = 0;
        ByteCount written = 0;
        ItemCount runCount = 0;
        const OSStatus status = ConvertFromUnicodeToScriptCodeRun(
            converter, ByteCount(count) * sizeof(UniChar), units, flags, 0, nullptr, nullptr, nullptr,
            ByteCount(room), &read, &written, mBytes.data() + start, ItemCount(mPieceRuns.size()), &runCount,
            mPieceRuns.data());
        if (status == kTECOutputBufferFullStatus || status == kTECBufferBelowMinimumSizeErr) {
            room *= 2;
            continue;
        }
        if (status == memFullErr)
            Throw_(memFullErr);
        // What could not be converted at all is lost as well.
        if (status != noErr && !mLost) {
            mLost = true;
            mLostScript = severalScripts || runCount == 0 ? script : mPieceRuns[0].script;
        }
        mBytes.resize(start + written);
        for (ItemCount i = 0; i < runCount; ++i) {
            SVFTextStyle shown = style;
            shown.font = FontForScript(style.font, mPieceRuns[i].script);
            Append(start + UInt32(mPieceRuns[i].offset), shown, mPieceRuns[i].script);
        }
        return;
    }
}

void SVScriptText::AppendSymbolBytes(const UniChar* units, UInt32 count, const SVFTextStyle& style)
{
    const UInt32 start = UInt32(mBytes.size());
    for (UInt32 i = 0; i < count; ++i) {
        UInt8 byte;
        if (!grix::fonts::SymbolFontByteOf(units[i], byte)) {
            // Any byte would show another symbol ('?' is Wingdings' writing hand): a space holds the place.
            byte = ' ';
            if (!mLost) {
                mLost = true;
                mLostScript = smUninterp;
            }
        }
        mBytes.push_back(byte);
    }
    Append(start, style, FontToScript(style.font));
}

void SVScriptText::ConvertSymbolPiece(const UniChar* units, UInt32 count, const SVFTextStyle& style,
                                      bool severalScripts, ScriptCode firstScript)
{
    const auto isByte = [](UniChar unit) {
        UInt8 byte;
        return grix::fonts::SymbolFontByteOf(unit, byte);
    };
    // A character that stands for none of the font's bytes (an arrow beside its bullets) is shown
    // as itself, from another face: it is written as text of the application font.
    SVFTextStyle plain = style;
    plain.font = applFont;
    plain.flags = SInt16(plain.flags & ~kSVTextSymbolFont);
    if (!severalScripts) {
        // One font for the whole text: the symbol font when any of its symbols shows.
        const bool showsSymbol = std::any_of(units, units + count, [](UniChar unit) {
            UInt8 byte;
            return grix::fonts::SymbolFontByteOf(unit, byte) && byte > ' ';
        });
        if (showsSymbol || std::all_of(units, units + count, isByte))
            AppendSymbolBytes(units, count, style);
        else
            ConvertPiece(units, count, plain, false, firstScript);
        return;
    }
    for (UInt32 from = 0; from < count;) {
        const bool bytes = isByte(units[from]);
        UInt32 to = from + 1;
        while (to < count && isByte(units[to]) == bytes)
            ++to;
        if (bytes)
            AppendSymbolBytes(units + from, to - from, style);
        else
            ConvertPiece(units + from, to - from, plain, true, firstScript);
        from = to;
    }
}

void SVScriptText::ConvertPiece(const UniChar* units, UInt32 count, const SVFTextStyle& style, bool severalScripts,
                                ScriptCode firstScript)
{
    if (style.flags & kSVTextSymbolFont) {
        ConvertSymbolPiece(units, count, style, severalScripts, firstScript);
        return;
    }
    const UInt32 start = UInt32(mBytes.size());
    const ScriptCode fontScript = firstScript != kTextScriptDontCare ? firstScript : FontToScript(style.font);
    // Every script's code page holds ASCII as it is: most texts (numbers, Latin words) need no converter.
    if (std::all_of(units, units + count, [](UniChar unit) { return unit < 0x80; })) {
        mBytes.insert(mBytes.end(), units, units + count);
        Append(start, style, fontScript);
        return;
    }
    const UInt32 hanOrder = HanOrder(firstScript);
    if (!severalScripts) {
        // The first character that names a script decides for the whole text.
        ScriptCode kind = kTextScriptDontCare;
        for (UInt32 i = 0; i < count && kind == kTextScriptDontCare; ++i)
            kind = StretchKind(ScriptOfCharacter(units[i]));
        ConvertStretch(units, count, style, false, StretchScript(units, count, kind, hanOrder, fontScript), hanOrder);
        return;
    }
    // Stretches of one script; characters that name none stay with the stretch they follow (those at the
    // start with the first one).
    UInt32 from = 0;
    ScriptCode kind = kTextScriptDontCare;
    for (UInt32 i = 0; i < count; ++i) {
        const ScriptCode own = StretchKind(ScriptOfCharacter(units[i]));
        if (own == kTextScriptDontCare || own == kind)
            continue;
        if (kind != kTextScriptDontCare) {
            ConvertStretch(units + from, i - from, style, true,
                           StretchScript(units + from, i - from, kind, hanOrder, fontScript), hanOrder);
            from = i;
        }
        kind = own;
    }
    ConvertStretch(units + from, count - from, style, true,
                   StretchScript(units + from, count - from, kind, hanOrder, fontScript), hanOrder);
}

void SVScriptText::Convert(const UniChar* units, UInt32 count, const SVFFormatRun* runs, UInt32 runCount,
                           bool severalScripts, ScriptCode firstScript)
{
    mBytes.clear();
    mRuns.clear();
    mLost = false;
    mLostScript = smRoman;
    if (!units || count == 0)
        return;
    if (!runs || runCount == 0) {
        SVFTextStyle plain {};
        plain.font = applFont;
        ConvertPiece(units, count, plain, severalScripts, firstScript);
        return;
    }
    if (!severalScripts) {
        ConvertPiece(units, count, runs[0].style, false, firstScript);
        return;
    }
    // Starts from a file may be out of order or past the text: each run ends where the next begins,
    // within the text, and the first one also takes what comes before its start.
    UInt32 from = std::min(runs[0].start, count);
    for (UInt32 i = 0; i < runCount; ++i) {
        const UInt32 to = i + 1 < runCount ? std::clamp(runs[i + 1].start, from, count) : count;
        const UInt32 start = i == 0 ? 0 : from;
        if (to > start)
            ConvertPiece(units + start, to - start, runs[i].style, true, firstScript);
        from = to;
    }
}

UInt32 SVScriptText::WholeCharacters(const UInt8* text, UInt32 length, UInt32 limit, ScriptCode script)
{
    if (length <= limit)
        return length;
    // The first byte left out may be the second half of the last character kept.
    const short kind = CharacterByteType(reinterpret_cast<Ptr>(const_cast<UInt8*>(text)), short(limit), script);
    return kind == smLastByte ? limit - 1 : limit;
}
