/*
 * Copies the first three bytes of each four-byte palette entry and passes the list to
 * SetCustomColors; a record of 226 bytes gives 56 colours.
 */
#include "plugins/excel/globals/ExPalette.h"

void ExPalette::ReadRecord(const ExRecord& record)
{
    // Keeps the unsigned subtraction below from wrapping.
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
