/*
 * Turns a section's colour index into RGB from one constant table, which serves both the named
 * colours and the palette entries, so indexes 2 and 10 both give {221, 8, 6}.
 */
#include "plugins/common/ExFormatColor.h"

// The order matters: position n answers palette index n + 8, and the first eight positions also
// answer the named indexes 0 to 7.
const std::array<UInt8, 3> kExDefaultPalette[kSVFormatPaletteColors] = {
    {0, 0, 0}, {255, 255, 255}, {221, 8, 6}, {31, 183, 20}, {0, 0, 212}, {252, 243, 5}, {242, 8, 132},
    {0, 171, 234}, {144, 0, 0}, {0, 100, 17}, {0, 0, 144}, {144, 113, 58}, {70, 0, 165}, {0, 128, 128},
    {192, 192, 192}, {128, 128, 128}, {153, 153, 255}, {153, 51, 102}, {255, 255, 204}, {204, 255, 255},
    {102, 0, 102}, {255, 128, 128}, {0, 102, 204}, {204, 204, 255}, {0, 0, 128}, {255, 0, 255},
    {255, 255, 0}, {0, 255, 255}, {128, 0, 128}, {128, 0, 0}, {0, 128, 128}, {0, 0, 255}, {0, 204, 255},
    {204, 255, 255}, {204, 255, 204}, {255, 255, 153}, {153, 204, 255}, {255, 153, 204}, {204, 153, 255},
    {255, 204, 153}, {51, 102, 255}, {51, 204, 204}, {153, 204, 0}, {255, 204, 0}, {255, 153, 0},
    {255, 102, 0}, {102, 102, 153}, {150, 150, 150}, {0, 51, 102}, {51, 153, 102}, {0, 51, 0}, {51, 51, 0},
    {153, 51, 0}, {153, 51, 102}, {51, 51, 153}, {51, 51, 51},
};

namespace {

// Takes a table position from 0 to 55, not a colour index; callers check the range first.
RGBColor DefaultEntry(size_t entry)
{
    const std::array<UInt8, 3>& rgb = kExDefaultPalette[entry];
    // 257 spreads 8 bits over all 16: 255 becomes 65535, 221 becomes 56797.
    return {UInt16(rgb[0] * 257), UInt16(rgb[1] * 257), UInt16(rgb[2] * 257)};
}

} // namespace

bool ExNamedFormatColor(UInt8 index, RGBColor& color)
{
    // The first eight entries of the default palette, whatever palette the workbook has.
    if (index >= kSVFormatFirstPaletteColor)
        return false;
    color = DefaultEntry(index);
    return true;
}

bool ExFormatColor(UInt8 index, RGBColor& color)
{
    // The three-argument template has already limited entry to 8 to 63, so the subtraction stays
    // inside the table: [Color 10] is index 17, position 9, {0, 100, 17}.
    return ExFormatColor(index, color, [](UInt16 entry, RGBColor& out) {
        out = DefaultEntry(entry - kSVFormatFirstPaletteColor);
        return true;
    });
}
