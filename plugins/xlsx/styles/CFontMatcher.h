// Matches fonts to installed fonts through the host's font service, once per
// distinct request (name, family, character set) of an import: the service
// may warn the user about a missing script, and a workbook names the same
// few fonts in thousands of text runs.
#pragma once

#include "plugins/xlsx/styles/CFont.h"

#include <map>
#include <string>
#include <tuple>

class CFontMatcher {
public:
    // The theme names the typeface of fonts that only name their scheme.
    explicit CFontMatcher(const CTheme* theme) : mTheme(theme) {}

    // Sets the font's number. Throws userCanceledErr when the user cancels
    // the service's warning: the import ends there.
    void Match(CFont& font);

private:
    const CTheme* mTheme;
    std::map<std::tuple<std::string, SInt16, SInt16>, SInt16> mMatched;
};
