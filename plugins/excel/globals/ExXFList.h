// The workbook's cell formats; item i is XF index i.
#pragma once

#include "plugins/excel/globals/ExXF.h"

#include <vector>

class ExXFList {
public:
    void Append(const ExXF& xf) { mXFs.push_back(xf); }
    size_t GetCount() const { return mXFs.size(); }
    const ExXF* GetXFByIndex(UInt16 index) const { return index < mXFs.size() ? &mXFs[index] : nullptr; }
    // The FONT index of the XF; 0 when there is no such XF.
    UInt16 GetFontIndexByXFIndex(UInt16 index) const
    {
        const ExXF* xf = GetXFByIndex(index);
        return xf ? xf->fontIndex : 0;
    }

private:
    std::vector<ExXF> mXFs;
};
