#include "plugins/excel/globals/ExPalette.h"

void ExPalette::ReadRecord(const ExRecord& record)
{
    if (record.header.length < 3)
        return;
    const size_t count = (record.header.length - 2u) / 4;
    std::vector<std::array<UInt8, 3>> colors(count);
    for (size_t i = 0; i < count; ++i) {
        const UInt8* entry = record.data + 2 + 4 * i;
        colors[i] = {entry[0], entry[1], entry[2]};
    }
    SetCustomColors(std::move(colors));
}

void ExPalette::GetFormatColor(RGBColor& color, UInt8 index)
{
    static const RGBColor kFormatColors[8] = {
        {0, 0, 0}, {65535, 65535, 65535}, {221 * 257, 8 * 257, 6 * 257}, {31 * 257, 183 * 257, 20 * 257},
        {0, 0, 212 * 257}, {252 * 257, 243 * 257, 5 * 257}, {242 * 257, 8 * 257, 132 * 257},
        {0, 171 * 257, 234 * 257},
    };
    if (index < 8)
        color = kFormatColors[index];
}
