// One half of a theme's font scheme (its major or its minor fonts): the
// Latin, East Asian and complex-script typefaces and the typefaces by script.
#pragma once

#include "foundation/TBase.h"
#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

struct _xmlNode;
typedef _xmlNode xmlNode;

class CThemeFonts : public CBase {
public:
    // Reads a "majorFont" or "minorFont" element; a typeface it leaves
    // missing or empty is taken from its script font for the language given.
    void LoadFonts(const xmlNode* element, const char* latinLanguage, const char* eastAsianLanguage,
        const char* complexLanguage);
    void AddThemeFont(UInt32 script, std::string typeface);
    // The typeface of the first font of that script tag; null when none.
    const std::string* GetThemeFont(UInt32 script) const;

    const std::string& Latin() const { return mLatin; }
    const std::string& EastAsian() const { return mEastAsian; }
    const std::string& Complex() const { return mComplex; }

private:
    struct ScriptFont {
        UInt32 script; // four characters, the first in the high byte
        std::string typeface;
    };
    std::vector<ScriptFont> mScriptFonts;
    std::string mLatin;
    std::string mEastAsian;
    std::string mComplex;
};

// The script tag of a language tag such as "en-US": 'latn' for English,
// 'Latn' for any other.
UInt32 Language2Script(const char* language);
