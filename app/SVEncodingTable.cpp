#include "app/SVEncodingTable.h"

#include "app/CPreferences.h"

#include <algorithm>

namespace SVEncodingTable {

namespace {

// Encodings by slot, then family (Macintosh, Windows, DOS, ISO and others).
constexpr UInt32 kEncodings[kLanguageSlots][4] = {
    {0x000, 0x500, 0x410, 0x201}, // Roman
    {0x005, 0x505, 0x505, 0x208}, // Hebrew
    {0x004, 0x506, 0x419, 0x206}, // Arabic
    {0x007, 0x502, 0x41B, 0x205}, // Cyrillic
    {0x001, 0x420, 0x420, 0x820}, // Japanese
    {0x002, 0x423, 0x423, 0xA03}, // Traditional Chinese
    {0x019, 0x421, 0x421, 0x830}, // Simplified Chinese
    {0x003, 0x940, 0x940, 0x840}, // Korean
    {0x01D, 0x501, 0x412, 0x202}, // Central European
    {0x015, 0x41D, 0x41D, 0x41D}, // Thai
};

int FamilyColumn(SInt16 inFamily)
{
    return inFamily >= 2 && inFamily <= 4 ? inFamily - 1 : 0;
}

} // namespace

UInt32 EncodingFor(SInt16 inFamily, int inSlot)
{
    if (inFamily == CPreferences::kUTF8Platform)
        return kUTF8TextEncoding;
    return kEncodings[std::clamp(inSlot, 0, kLanguageSlots - 1)][FamilyColumn(inFamily)];
}

int SlotOf(SInt16 inFamily, UInt32 inEncoding)
{
    const int column = FamilyColumn(inFamily);
    for (int slot = 0; slot < kLanguageSlots; ++slot)
        if (kEncodings[slot][column] == inEncoding)
            return slot;
    return -1;
}

} // namespace SVEncodingTable
