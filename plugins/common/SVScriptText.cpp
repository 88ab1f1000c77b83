#include "plugins/common/SVScriptText.h"

#include "framework/core/LException.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextUtils.h"

#include <algorithm>

namespace {

constexpr ScriptCode kLastScript = smUninterp;

// The font that shows a script: the run's own when it is of that script, else the script's first family.
SInt16 FontForScript(SInt16 font, ScriptCode script)
{
    if (FontToScript(font) == script)
        return font;
    const SInt16 family = SInt16(GetScriptVariable(script, smScriptAppFond));
    return family != 0 ? family : font;
}

} // namespace

SVScriptText::~SVScriptText()
{
    for (auto& [script, converter] : mConverters)
        DisposeUnicodeToTextRunInfo(&converter);
}

// The script tried first, then every other script that has an installed family.
UnicodeToTextRunInfo SVScriptText::Converter(ScriptCode first)
{
    if (auto found = mConverters.find(first); found != mConverters.end())
        return found->second;
    std::vector<ScriptCode> scripts {first};
    for (ScriptCode script = 0; script <= kLastScript; ++script) {
        if (script != first && GetScriptVariable(script, smScriptAppFond) != 0)
            scripts.push_back(script);
    }
    UnicodeToTextRunInfo converter = nullptr;
    OSStatus err = CreateUnicodeToTextRunInfoByScriptCode(ItemCount(scripts.size()), scripts.data(), &converter);
    if (err != noErr && first != smRoman)
        return Converter(smRoman); // a font of a script without a code page: its text as Roman text
    ThrowIfOSErr_(OSErr(err));
    mConverters.emplace(first, converter);
    return converter;
}

void SVScriptText::Append(UInt32 start, const SVFTextStyle& style, ScriptCode script)
{
    // A run that starts where the last one does replaces it (the last one got no bytes).
    if (!mRuns.empty() && mRuns.back().start == start)
        mRuns.pop_back();
    mRuns.push_back({start, style, script});
}

void SVScriptText::ConvertPiece(const UniChar* units, UInt32 count, const SVFTextStyle& style, bool severalScripts,
                                ScriptCode firstScript)
{
    const UInt32 start = UInt32(mBytes.size());
    if (style.flags & kSVTextSymbolFont) {
        // A symbol font draws its bytes: the low byte of each unit.
        for (UInt32 i = 0; i < count; ++i)
            mBytes.push_back(UInt8(units[i]));
        Append(start, style, FontToScript(style.font));
        return;
    }
    const ScriptCode script = firstScript != kTextScriptDontCare ? firstScript : FontToScript(style.font);
    // Every script's code page holds ASCII as it is: most texts (numbers, Latin words) need no converter.
    if (std::all_of(units, units + count, [](UniChar unit) { return unit < 0x80; })) {
        mBytes.insert(mBytes.end(), units, units + count);
        Append(start, style, script);
        return;
    }
    const UnicodeToTextRunInfo converter = Converter(script);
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
        mLost = mLost || status != noErr;
        mBytes.resize(start + written);
        for (ItemCount i = 0; i < runCount; ++i) {
            SVFTextStyle shown = style;
            shown.font = FontForScript(style.font, mPieceRuns[i].script);
            Append(start + UInt32(mPieceRuns[i].offset), shown, mPieceRuns[i].script);
        }
        return;
    }
}

void SVScriptText::Convert(const UniChar* units, UInt32 count, const SVFFormatRun* runs, UInt32 runCount,
                           bool severalScripts, ScriptCode firstScript)
{
    mBytes.clear();
    mRuns.clear();
    mLost = false;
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
