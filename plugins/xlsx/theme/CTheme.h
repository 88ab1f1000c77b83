// A workbook's theme (xl/theme/theme1.xml): the colours that styles name by
// theme index and the major and minor typefaces of its font scheme. Empty
// when the package has no theme; read-only once loaded. It also carries the
// palette that styles name by "indexed": the styles part's own, when it has
// one, over the built-in one, loaded before any colour is read.
#pragma once

#include "plugins/xlsx/theme/CThemeColors.h"
#include "plugins/xlsx/theme/CThemeFonts.h"

#include <vector>

class CTheme : public CBase {
public:
    // Reads the theme's root element (null leaves the theme empty). The
    // languages choose script typefaces where the scheme gives none.
    void Load(const xmlNode* root, const char* latinLanguage, const char* eastAsianLanguage,
        const char* complexLanguage);

    // The colour of a theme index as the styles number them: 0 and 1, and 2
    // and 3, are exchanged (0 is lt1, 1 dk1, 2 lt2, 3 dk2), the rest read the
    // entry of their own number. Black for an index the theme does not hold.
    RGBColor GetThemeColor(SInt64 index) const;

    // A typeface by identifier: -99 and -98 major Latin, -97 major complex
    // script, -96 major East Asian, -95 and -94 minor Latin, -93 minor complex
    // script, -92 minor East Asian; null for any other or an unset one.
    const std::string* GetThemeFont(SInt32 identifier) const;

    // Reads "colors/indexedColors" of the styles part's root (null, or none
    // there, keeps the built-in palette). Indexes 0 to 63 can be replaced.
    void LoadIndexedColors(const xmlNode* styleSheet);
    // The colour of a palette index; false, colour unchanged, outside it.
    bool GetIndexedColor(SInt64 index, RGBColor& color) const;

    const CThemeColors& Colors() const { return mColors; }
    const CThemeFonts& MajorFonts() const { return mMajor; }
    const CThemeFonts& MinorFonts() const { return mMinor; }

private:
    void LoadFonts(const xmlNode* fontScheme, const char* latinLanguage, const char* eastAsianLanguage,
        const char* complexLanguage);

    CThemeFonts mMajor;
    CThemeFonts mMinor;
    CThemeColors mColors;
    std::vector<RGBColor> mIndexed; // the workbook's own palette from index 0; empty when none
};
