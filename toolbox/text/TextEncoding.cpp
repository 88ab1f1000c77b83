/*
 * Packs and unpacks text encodings and translates between them and the older script, language,
 * region and font name. An encoding holds its base in bits 0 to 15, its variant in bits 16 to 25
 * and its format in bits 26 to 31. Both directions of the translation share kScriptVariants for
 * the language-specific encodings and treat the Symbol font as a special case; the remaining
 * scripts use their own number as the base.
 */
#include "toolbox/text/TextEncoding.h"

#include "toolbox/text/FontNames.h"
#include "toolbox/text/ScriptManager.h"

#include <cstring>
#include <string_view>

namespace {

// Language and region codes that pick a Roman, Arabic or Cyrillic variant.
constexpr LangCode langIcelandic = 15;
constexpr LangCode langTurkish = 17;
constexpr LangCode langCroatian = 18;
constexpr LangCode langFarsi = 31;
constexpr LangCode langRomanian = 37;
constexpr LangCode langUkrainian = 45;
constexpr RegionCode verIceland = 21;
constexpr RegionCode verTurkey = 24;
constexpr RegionCode verYugoCroatian = 25;
constexpr RegionCode verRomania = 39;
constexpr RegionCode verIran = 48;
constexpr RegionCode verUkraine = 62;
constexpr RegionCode verCroatia = 68;

constexpr ScriptCode kLastScript = smUninterp;

// Encodings that refine a script for one language.
struct ScriptVariant {
    TextEncodingBase base;
    ScriptCode script;
    LangCode language;
    RegionCode region;
    // A second region that selects the same encoding. Rows with just one region repeat it, because
    // a zero here would match verUS.
    RegionCode otherRegion;
};

constexpr ScriptVariant kScriptVariants[] = {
    {kTextEncodingMacTurkish, smRoman, langTurkish, verTurkey, verTurkey},
    {kTextEncodingMacCroatian, smRoman, langCroatian, verCroatia, verYugoCroatian},
    {kTextEncodingMacIcelandic, smRoman, langIcelandic, verIceland, verIceland},
    {kTextEncodingMacRomanian, smRoman, langRomanian, verRomania, verRomania},
    {kTextEncodingMacFarsi, smArabic, langFarsi, verIran, verIran},
    {kTextEncodingMacUkrainian, smCyrillic, langUkrainian, verUkraine, verUkraine},
};

// Whether a name is Symbol's, in any capitals: the font whose bytes are the Mac Symbol encoding's.
bool NamesSymbol(ConstStr255Param name)
{
    // The first byte of a Pascal string is its length and no terminator is needed, so the count is
    // passed explicitly.
    return name && grix::text::SameFontName({reinterpret_cast<const char*>(name + 1), name[0]}, "Symbol");
}

} // namespace

TextEncoding CreateTextEncoding(TextEncodingBase base, TextEncodingVariant variant, TextEncodingFormat format)
{
    // Each part is masked to its field, so an oversized value loses its high bits and cannot spill
    // into a neighbour. Base 0x100 with variant 0 and format 2 gives 0x08000100.
    return (base & 0xFFFF) | ((variant & 0x3FF) << 16) | ((format & 0x3F) << 26);
}

TextEncodingBase GetTextEncodingBase(TextEncoding encoding)
{
    return encoding & 0xFFFF;
}

TextEncodingVariant GetTextEncodingVariant(TextEncoding encoding)
{
    return (encoding >> 16) & 0x3FF;
}

TextEncodingFormat GetTextEncodingFormat(TextEncoding encoding)
{
    return (encoding >> 26) & 0x3F;
}

TextEncoding ResolveDefaultTextEncoding(TextEncoding encoding)
{
    if (GetTextEncodingBase(encoding) != kTextEncodingUnicodeDefault)
        return encoding;
    // Only the base changes; variant and format carry over.
    return CreateTextEncoding(kTextEncodingUnicodeV3_2, GetTextEncodingVariant(encoding),
                              GetTextEncodingFormat(encoding));
}

OSStatus UpgradeScriptInfoToTextEncoding(ScriptCode script, LangCode language, RegionCode region,
                                         ConstStr255Param fontName, TextEncoding* outEncoding)
{
    if (!outEncoding)
        return paramErr;
    // Symbol is tested first, so its name wins over any script, even one that the range check
    // below would reject.
    if (NamesSymbol(fontName)) {
        *outEncoding = kTextEncodingMacSymbol;
        return noErr;
    }
    // An installed family tells its script; anything else stands for the system script.
    if (script == kTextScriptDontCare)
        script = SMScriptOfFontName(fontName);
    if (script == kTextScriptDontCare)
        script = smRoman;
    if (script < 0 || script > kLastScript)
        return kTextUnsupportedEncodingErr;
    // Language or region alone is enough, and the first matching row wins: smRoman with
    // langCroatian and verTurkey gives Mac Turkish, because that row comes earlier.
    for (const ScriptVariant& variant : kScriptVariants) {
        if (variant.script == script
            && (language == variant.language || region == variant.region || region == variant.otherRegion)) {
            *outEncoding = variant.base;
            return noErr;
        }
    }
    *outEncoding = TextEncoding(script);
    return noErr;
}

OSStatus RevertTextEncodingToScriptInfo(TextEncoding encoding, ScriptCode* outScript, LangCode* outLanguage,
                                        Str255 outFontName)
{
    const TextEncodingBase base = GetTextEncodingBase(encoding);
    // Provisional: it stands for bases up to kLastScript, and the branches below replace it or
    // return an error for the others.
    ScriptCode script = ScriptCode(base);
    LangCode language = kTextLanguageDontCare;
    const char* fontName = "";
    if (base == kTextEncodingMacSymbol) {
        script = smRoman;
        fontName = "Symbol";
    } else if (base > TextEncodingBase(kLastScript)) {
        const ScriptVariant* match = nullptr;
        for (const ScriptVariant& variant : kScriptVariants) {
            if (variant.base == base)
                match = &variant;
        }
        // Fails before any output is written, so the caller's variables keep their values.
        if (!match)
            return kTextUnsupportedEncodingErr;
        script = match->script;
        language = match->language;
    }
    // Each output is optional, and a null pointer skips it.
    if (outScript)
        *outScript = script;
    if (outLanguage)
        *outLanguage = language;
    if (outFontName) {
        // Written as a Pascal string: "Symbol" stores 6 and then six letters, while the empty name
        // stores just a zero length.
        outFontName[0] = UInt8(std::strlen(fontName));
        std::memcpy(outFontName + 1, fontName, outFontName[0]);
    }
    return noErr;
}
