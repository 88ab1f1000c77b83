// A sheet's text styles (font, size, face, colour), each stored once, with a
// render cache that the views fill and that never takes part in a match.
#pragma once

#include "framework/core/TArray.h"
#include "model/SVHashList.h"
#include "protocol/SVCellRecords.h"

class SVSheet;

struct SVTextStyle {
    SInt16 font;
    SInt16 size;       // tenths of a point
    UInt32 face;       // SVFTextStyle face << 1, symbol-font flag in bit 0
    UInt16 colorIndex; // palette index, 0 = black
    // Render cache (not part of the identity, which is the 10 bytes above).
    SInt16 cacheZoom;  // 0 = none
    void* atsuStyle;   // the views' Unicode layout style, or null
    void* qdStyle;     // the views' QuickDraw text style record, or null
};

constexpr UInt32 kSVTextStyleKeySize = 10;
constexpr UInt32 kSVTextStyleSymbolBit = 0x1;

class SVTextStyleHashList : public SVHashList<SVTextStyle> {
public:
    explicit SVTextStyleHashList(TArray<SVTextStyle>* inData, SVHash::HashFunction inHash = nullptr)
        : SVHashList<SVTextStyle>(inData, inHash, kSVTextStyleKeySize)
    {
    }
    ArrayIndexT HashAndAddTextStyle(const SVTextStyle& inStyle) { return HashAndAddItem(inStyle); }
};

class SVTextStyleList : public TArray<SVTextStyle> {
public:
    /// Frees a style's render cache; the views install it with the cache's types.
    typedef void (*RenderCacheDisposer)(SVTextStyle& ioStyle);

    SVTextStyleList();
    ~SVTextStyleList() override;

    /// Stores the style (colour through the sheet's palette) and returns its index.
    ArrayIndexT AddTextStyle(SVSheet* inSheet, const SVFTextStyle& inStyle);
    /// Copies the style; 0 or an index past the end gives the list's default style.
    void GetTextStyle(ArrayIndexT inIndex, SVTextStyle& outStyle) const;
    /// Overwrites a stored style (the views store their render cache this way); 0 sets the default's.
    void AssignTextStyle(ArrayIndexT inIndex, const SVTextStyle& inStyle);
    void GetSVFTextStyle(const SVSheet* inSheet, ArrayIndexT inIndex, SVFTextStyle& outStyle) const;

    static void SetRenderCacheDisposer(RenderCacheDisposer inDisposer) { sRenderCacheDisposer = inDisposer; }

private:
    SVTextStyle mDefaultTextStyle;
    SVTextStyleHashList mHashList;
    static RenderCacheDisposer sRenderCacheDisposer;
};
