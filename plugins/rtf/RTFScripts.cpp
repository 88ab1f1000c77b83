/*
 * Derives what a document declares for a Mac font from the font's script, through one table that
 * holds character set, language and encoding side by side. The symbol font test affects the
 * character set alone: such a font's language and encoding still come from its script.
 */
#include "plugins/rtf/RTFScripts.h"

#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/text/ScriptManager.h"

namespace {

struct ScriptEntry {
    ScriptCode script;
    SInt16 charSet;
    SInt16 language;
    TextEncodingBase encoding;
};

// Central European text is written in its Windows code page (1250), the one
// that character set 238 names.
constexpr ScriptEntry kScripts[] = {
    {smRoman, 0, 1033, kTextEncodingWindowsLatin1},
    {smJapanese, 128, 1041, kTextEncodingDOSJapanese},
    {smTradChinese, 136, 1028, kTextEncodingDOSChineseTrad},
    {smKorean, 129, 1042, kTextEncodingDOSKorean},
    {smArabic, 178, 1025, kTextEncodingWindowsArabic},
    {smHebrew, 177, 1037, kTextEncodingWindowsHebrew},
    {smGreek, 161, 1032, kTextEncodingWindowsGreek},
    {smCyrillic, 204, 1049, kTextEncodingWindowsCyrillic},
    {smThai, 222, 1033, kTextEncodingDOSThai},
    {smSimpChinese, 134, 2052, kTextEncodingDOSChineseSimplif},
    {smCentralEuroRoman, 238, 1033, kTextEncodingWindowsLatin2},
};

const ScriptEntry& EntryOf(SInt16 fontNumber)
{
    const ScriptCode script = FontToScript(fontNumber);
    for (const ScriptEntry& entry : kScripts) {
        if (entry.script == script)
            return entry;
    }
    // A script without a row falls back to the first one, so smRoman must stay at the top; its
    // fonts then get character set 0, language 1033 and Windows Latin 1.
    return kScripts[0];
}

} // namespace

SInt16 RTF_FindCharSet(SInt16 fontNumber)
{
    // A symbol font's name tells that its bytes are its glyphs, whatever number the family got.
    if (grix::fonts::IsSymbolFontName(FontFamilyNameUTF8(fontNumber)))
        return kRTFSymbolCharSet;
    return EntryOf(fontNumber).charSet;
}

SInt16 RTF_FindLanguage(SInt16 fontNumber)
{
    return EntryOf(fontNumber).language;
}

TextEncoding FindWinEncoding(SInt16 fontNumber)
{
    return CreateTextEncoding(EntryOf(fontNumber).encoding, kTextEncodingDefaultVariant, kTextEncodingDefaultFormat);
}

bool RTF_IsRightToLeft(SInt16 fontNumber)
{
    // Asks for the script itself, so the table's fallback plays no part here.
    const ScriptCode script = FontToScript(fontNumber);
    return script == smArabic || script == smHebrew;
}
