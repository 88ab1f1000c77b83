/*
 * Gives each script slot its script and standard font, and builds the sorted lists of font
 * substitutions. Lists from NewFontMatchList share one lazily created comparator, which orders and
 * finds entries by fromName alone, so toName plays no part in sorting or lookup. The equality
 * tests go through the ordering tests, which keeps the two in agreement. Slot numbers and region
 * choices outside their tables fall back to a fixed entry instead of being read out of bounds.
 */
#include "foundation/SVFontPrefInfo.h"

#include "framework/core/LString.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/text/ScriptManager.h"

#include <cstring>
#include <initializer_list>

namespace {

// A counted name in 64 bytes, its length kept inside them.
UInt8 NameLength(const UInt8* name)
{
    // A length byte of 200, say, would otherwise carry the comparison past the 64-byte field into
    // whatever follows it.
    return name[0] > 63 ? 63 : name[0];
}

} // namespace

SVFontMatchComparator* SVFontMatchComparator::sFontMatchComparator = nullptr;

SVFontMatchComparator::~SVFontMatchComparator()
{
    // Instances made by Clone are destroyed without disturbing the shared one; once the shared one
    // goes, the next GetComparator makes another.
    if (sFontMatchComparator == this)
        sFontMatchComparator = nullptr;
}

SInt32 SVFontMatchComparator::Compare(const void* inItemOne, const void* inItemTwo, UInt32, UInt32) const
{
    const UInt8* one = static_cast<const MtchDefs*>(inItemOne)->fromName;
    const UInt8* two = static_cast<const MtchDefs*>(inItemTwo)->fromName;
    return LString::CompareIgnoringCase(one + 1, two + 1, NameLength(one), NameLength(two));
}

Boolean SVFontMatchComparator::IsEqualTo(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne,
                                         UInt32 inSizeTwo) const
{
    return Compare(inItemOne, inItemTwo, inSizeOne, inSizeTwo) == 0;
}

SInt32 SVFontMatchComparator::CompareToKey(const void* inItem, UInt32, const void* inKey) const
{
    const UInt8* name = static_cast<const MtchDefs*>(inItem)->fromName;
    const UInt8* key = static_cast<const UInt8*>(inKey);
    // The key's own length byte is used unclamped, so the key must really hold that many
    // characters.
    return LString::CompareIgnoringCase(name + 1, key + 1, NameLength(name), key[0]);
}

Boolean SVFontMatchComparator::IsEqualToKey(const void* inItem, UInt32 inSize, const void* inKey) const
{
    return CompareToKey(inItem, inSize, inKey) == 0;
}

LComparator* SVFontMatchComparator::Clone()
{
    return new SVFontMatchComparator;
}

SVFontMatchComparator* SVFontMatchComparator::GetComparator()
{
    if (!sFontMatchComparator)
        sFontMatchComparator = new SVFontMatchComparator;
    return sFontMatchComparator;
}

const SVRegionScripts kSVRegionScripts[kSVRegions] = {
    {{smHebrew, smArabic}, 2},
    {{smJapanese, smTradChinese, smSimpChinese, smKorean}, 4},
};

ScriptCode SVHanScript(const SVFontPrefInfo& inPrefs)
{
    const SVRegionScripts& eastAsia = kSVRegionScripts[kSVRegionEastAsia];
    const SInt32 choice = inPrefs.regions[kSVRegionEastAsia];
    // With four scripts, a choice of 4 or -1 reads entry 0, Japanese.
    return eastAsia.scripts[choice >= 0 && choice < eastAsia.count ? choice : 0];
}

ScriptCode SVSlotScript(int inSlot)
{
    static constexpr ScriptCode kSlotScripts[kSVScriptSlots] = {smRoman, smHebrew, smArabic, smCyrillic, smJapanese,
        smTradChinese, smSimpChinese, smKorean, smCentralEuroRoman, smThai, smSystemScript, smUninterp};
    return inSlot >= 0 && inSlot < kSVScriptSlots ? kSlotScripts[inSlot] : smSystemScript;
}

SInt16 SVDefaultSlotFont(int inSlot)
{
    if (inSlot == kSVSlotSymbol) {
        short number = 0;
        for (const char* name : {"Zapf Dingbats", "Wingdings"}) {
            Str255 counted;
            counted[0] = UInt8(std::strlen(name));
            std::memcpy(counted + 1, name, counted[0]);
            GetFNum(counted, &number);
            // GetFNum gives 0 for a name it doesn't know, so the second name is tried only then,
            // and 0 comes back when neither font is installed.
            if (number != 0)
                break;
        }
        return number;
    }
    // The system slot's own script is the smSystemScript selector, so Roman is put in its place
    // before the font is asked for.
    const ScriptCode script = inSlot == kSVSlotSystem ? smRoman : SVSlotScript(inSlot);
    return SInt16(GetScriptVariable(script, smScriptAppFond));
}

SVFontMatchList* NewFontMatchList()
{
    SVFontMatchList* list = new SVFontMatchList;
    list->SetComparator(SVFontMatchComparator::GetComparator(), false);
    list->SetKeepSorted(true);
    return list;
}
