/*
 * Turns a font's name, family and character set into the host's font number, asking the host on
 * the first sight of a combination and answering from the map afterwards.
 */
#include "plugins/xlsx/styles/CFontMatcher.h"

#include "framework/core/LException.h"
#include "plugins/common/SVImporter.h"
#include "plugins/xlsx/theme/CTheme.h"
#include "protocol/XFont.h"

#include <algorithm>
#include <cstring>

void CFontMatcher::Match(CFont& font)
{
    // A copy, so a typeface taken from the theme reaches the key and the request while font.name
    // stays empty.
    std::string name = font.name;
    if (name.empty() && mTheme) {
        // A font that only names its scheme takes the theme's typeface.
        const std::string* typeface = nullptr;
        if (font.scheme == CFont::Scheme::kMinor)
            typeface = mTheme->GetThemeFont(-95);
        else if (font.scheme == CFont::Scheme::kMajor)
            typeface = mTheme->GetThemeFont(-99);
        if (typeface)
            name = *typeface;
    }
    auto key = std::make_tuple(name, font.family, font.characterSet);
    if (const auto found = mMatched.find(key); found != mMatched.end()) {
        font.fontNumber = found->second;
        return;
    }
    XFont request {};
    request.family = font.family;
    request.charSet = font.characterSet;
    SetXFontName(request, name);
    const SInt32 number = CallBackFont(gParamBlock, &request);
    // Thrown before the map is filled, so a cancelled request leaves no entry behind.
    if (gParamBlock && gParamBlock->serviceResult == userCanceledErr)
        Throw_(userCanceledErr);
    font.fontNumber = SInt16(number);
    mMatched.emplace(std::move(key), font.fontNumber);
}
