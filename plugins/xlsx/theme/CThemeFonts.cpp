/*
 * Reads one half of a font scheme and fills its gaps by language. LoadFonts first collects the
 * three direct typefaces and the list of script fonts, then replaces each empty typeface with the
 * one listed for its language's script. Language2Script and ScriptTag both produce four-character
 * tags, and these are compared exactly, case included.
 */
#include "plugins/xlsx/theme/CThemeFonts.h"

#include "plugins/xlsx/xml/XmlNodes.h"

#include <cstring>

namespace {

struct LanguageInfo {
    const char* code;
    const char* name;
    UInt16 windowsLanguage;
    UInt32 script;
    const char* scriptName;
};

constexpr LanguageInfo kLanguages[] = {
    {"en", "english", 0x0409, 'latn', "Latin"},
};

// Packs the first four bytes, the first one highest, and pads with spaces: "Jpan" gives
// 0x4A70616E, "ab" gives 0x61622020.
UInt32 ScriptTag(const std::string& text)
{
    UInt32 tag = 0;
    for (size_t i = 0; i < 4; ++i)
        tag = tag << 8 | (i < text.size() ? UInt8(text[i]) : UInt8(' '));
    return tag;
}

} // namespace

UInt32 Language2Script(const char* language)
{
    if (language) {
        const char* dash = std::strchr(language, '-');
        // Only the part before the first dash counts, so "en-US" is looked up as "en".
        const std::string_view code(language, dash ? size_t(dash - language) : std::strlen(language));
        for (const LanguageInfo& info : kLanguages) {
            if (code == info.code)
                return info.script;
        }
    }
    return 'Latn';
}

void CThemeFonts::LoadFonts(const xmlNode* element, const char* latinLanguage, const char* eastAsianLanguage,
    const char* complexLanguage)
{
    for (const xmlNode* child = FirstElement(element); child; child = NextElement(child)) {
        if (NamespaceOf(child) != XmlNs::kDrawingML)
            continue;
        const std::string_view name = LocalName(child);
        // A missing attribute reads as empty, which marks the typeface for filling after the loop.
        const std::string typeface = GetProp(child, "typeface").value_or(std::string());
        if (name == "latin") {
            mLatin = typeface;
        } else if (name == "ea") {
            mEastAsian = typeface;
        } else if (name == "cs") {
            mComplex = typeface;
        } else if (name == "font") {
            const std::optional<std::string> script = GetProp(child, "script");
            if (script && GetProp(child, "typeface"))
                AddThemeFont(ScriptTag(*script), typeface);
        }
    }
    // Runs after the loop because script fonts may follow the elements they stand in for. Without
    // a font for the script the typeface stays empty.
    auto fill = [this](std::string& typeface, const char* language) {
        if (!typeface.empty())
            return;
        if (const std::string* found = GetThemeFont(Language2Script(language)))
            typeface = *found;
    };
    fill(mLatin, latinLanguage);
    fill(mEastAsian, eastAsianLanguage);
    fill(mComplex, complexLanguage);
}

void CThemeFonts::AddThemeFont(UInt32 script, std::string typeface)
{
    mScriptFonts.push_back(ScriptFont{script, std::move(typeface)});
}

const std::string* CThemeFonts::GetThemeFont(UInt32 script) const
{
    for (const ScriptFont& font : mScriptFonts) {
        // The first of several fonts for one script wins. The pointer leads into the vector, so a
        // later AddThemeFont can invalidate it.
        if (font.script == script)
            return &font.typeface;
    }
    return nullptr;
}
