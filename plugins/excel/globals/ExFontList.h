// The workbook's fonts in file order, looked up by FONT index.
#pragma once

#include "plugins/excel/globals/ExFont.h"

#include <vector>

class ExFontList {
public:
    void Append(const ExFont& font) { mFonts.push_back(font); }
    size_t GetCount() const { return mFonts.size(); }

    // The file never uses FONT index 4: indexes 0 to 3 are the first four
    // fonts, index n from 5 on the n-th; index 4 gives the fourth. Null
    // when the list has no such font.
    const ExFont* GetFontByIndex(UInt16 index) const
    {
        const size_t item = index < 4 ? index : (index == 4 ? 3 : size_t(index) - 1);
        return item < mFonts.size() ? &mFonts[item] : nullptr;
    }
    // The first font's wanted encoding; 0 without fonts.
    UInt32 GetDefaultEncoding() const { return mFonts.empty() ? 0 : mFonts.front().GetWantedEncoding(); }

private:
    std::vector<ExFont> mFonts;
};
