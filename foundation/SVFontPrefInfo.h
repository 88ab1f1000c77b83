// The font part of the preferences that font matching reads: a default text
// style and a list of font substitutions for each of the 12 script slots, and
// the two region choices.
#pragma once

#include "framework/core/LComparator.h"
#include "framework/core/TArray.h"
#include "toolbox/MacTypes.h"

#pragma pack(push, 2)

// One substitution: a font name to replace and its replacement, each a counted string
// in 64 bytes (a length byte and up to 63 characters).
struct MtchDefs {
    UInt8 fromName[64];
    UInt8 toName[64];
};

#pragma pack(pop)

static_assert(sizeof(TextStyle) == 12 && sizeof(MtchDefs) == 128);

// Script slots: the host's language numbers.
constexpr int kSVScriptSlots = 12;
constexpr int kSVSlotRoman = 0;
constexpr int kSVSlotSystem = 10;
constexpr int kSVSlotSymbol = 11;

/// The script of a slot: Roman 0, Hebrew 5, Arabic 4, Cyrillic 7, Japanese 1, Traditional
/// Chinese 2, Simplified Chinese 25, Korean 3, Central European 29, Thai 21, system -1, symbol 32.
ScriptCode SVSlotScript(int inSlot);
/// A slot's standard font: the application font of its script (the system slot: Roman's); the
/// symbol slot's is Zapf Dingbats, else Wingdings, else 0.
SInt16 SVDefaultSlotFont(int inSlot);

typedef TArray<MtchDefs> SVFontMatchList;

// The regions of the Region preference (Middle East, East Asia) and the scripts each offers, in the
// order of its language menu; SVFontPrefInfo::regions[r] is an index into region r's list.
constexpr int kSVRegions = 2;
constexpr int kSVRegionEastAsia = 1;
struct SVRegionScripts {
    ScriptCode scripts[4];
    int count;
};
extern const SVRegionScripts kSVRegionScripts[kSVRegions];

struct SVFontPrefInfo {
    TextStyle defaultStyles[kSVScriptSlots];
    SVFontMatchList* matchLists[kSVScriptSlots]; // owned by the preferences; null: no list
    SInt32 regions[kSVRegions];
};

/// The script of the East Asian region's choice, which Han characters are written in; the region's
/// first script for a choice outside its list.
ScriptCode SVHanScript(const SVFontPrefInfo& inPrefs);

// Orders substitutions by the name they replace, ignoring case; a key is a bare counted string.
class SVFontMatchComparator : public LComparator {
public:
    ~SVFontMatchComparator() override;

    SInt32 Compare(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne, UInt32 inSizeTwo) const override;
    Boolean IsEqualTo(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne, UInt32 inSizeTwo) const override;
    SInt32 CompareToKey(const void* inItem, UInt32 inSize, const void* inKey) const override;
    Boolean IsEqualToKey(const void* inItem, UInt32 inSize, const void* inKey) const override;
    LComparator* Clone() override;

    /// The one instance every list shares, made on first use.
    static SVFontMatchComparator* GetComparator();

private:
    static SVFontMatchComparator* sFontMatchComparator;
};

/// A new empty list that keeps itself sorted with the shared comparator.
SVFontMatchList* NewFontMatchList();
