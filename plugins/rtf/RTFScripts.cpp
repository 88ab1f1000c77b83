#include "plugins/rtf/RTFScripts.h"

#include "toolbox/fonts/Fonts.h"
#include "toolbox/text/ScriptManager.h"

#include <cstring>
#include <initializer_list>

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
    return kScripts[0];
}

bool IsSymbolFont(SInt16 fontNumber)
{
    Str255 name;
    GetFontName(fontNumber, name);
    for (const char* symbol : {"Symbol", "Webdings", "Wingdings", "Wingdings 2", "Wingdings 3"}) {
        if (name[0] == std::strlen(symbol) && std::memcmp(name + 1, symbol, name[0]) == 0)
            return true;
    }
    return false;
}

} // namespace

SInt16 RTF_FindCharSet(SInt16 fontNumber)
{
    const ScriptEntry& entry = EntryOf(fontNumber);
    if (entry.script == smRoman && IsSymbolFont(fontNumber))
        return 2;
    return entry.charSet;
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
    const ScriptCode script = FontToScript(fontNumber);
    return script == smArabic || script == smHebrew;
}
