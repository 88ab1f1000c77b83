// A sheet's colours, each stored once; cell and text styles refer to them by 1-based index.
#pragma once

#include "framework/core/TArray.h"
#include "model/SVHashList.h"

#include <utility>
#include <vector>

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

    // Cell styles keep colours in one byte. They get slots of their own, 1 to 255, so however many
    // colours the text styles take, a sheet whose cell styles use 255 colours or fewer keeps each
    // exactly; past 255, a colour takes the slot of the nearest one that has a slot.
    /// The colour's cell slot; the colour joins the palette too. Throws memFullErr.
    UInt8 AddCellColor(const RGBColor& inColor);
    /// Copies the colour of a cell slot and returns true; false (colour untouched) for a slot not given.
    bool GetCellColorByIndex(UInt8 inSlot, RGBColor& outColor) const;

private:
    ArrayIndexT NearestWithin(ArrayIndexT inIndex, ArrayIndexT inMaxIndex);

    SVHashList<RGBColor> mHashList;
    std::vector<ArrayIndexT> mCellSlots;  // palette index of each cell slot, slot 1 first
    std::vector<UInt8> mSlotOfColor;      // per palette index - 1: its cell slot, 0 for none yet
    // Per field limit, the nearest colour found for each colour past it (0: not yet looked for).
    // The colours within a limit never change, so an answer holds for the palette's life.
    std::vector<std::pair<ArrayIndexT, std::vector<ArrayIndexT>>> mNearest;
};
