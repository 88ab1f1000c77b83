// A sheet's colours, each stored once; cell and text styles refer to them by 1-based index.
#pragma once

#include "framework/core/TArray.h"
#include "model/SVHashList.h"

class SVColorPalette : public TArray<RGBColor> {
public:
    SVColorPalette();

    /// The index of the colour, appended when new.
    ArrayIndexT AddColor(const RGBColor& inColor);
    /// AddColor for a field that holds at most inMaxIndex: when the colour's index
    /// is beyond it, the index of the nearest colour within it (0 only for an empty palette).
    ArrayIndexT AddColorWithin(const RGBColor& inColor, ArrayIndexT inMaxIndex);
    /// Copies the colour and returns true; false (colour untouched) for 0 or an index past the end.
    bool GetColorByIndex(ArrayIndexT inIndex, RGBColor& outColor) const;

private:
    SVHashList<RGBColor> mHashList;
};
