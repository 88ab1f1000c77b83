// Font names as Excel, LibreOffice and the Font Manager compare them: blind to the case of ASCII
// letters, so a workbook's "SYMBOL" or "wingdings" names Symbol or Wingdings. Spaces and every
// other byte count as they are ("Wingdings 3" is not "Wingdings3").
#pragma once

#include <string_view>

namespace grix::text {

/// Whether two font names are one name: equal but for the case of ASCII letters.
constexpr bool SameFontName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

} // namespace grix::text
