// WordArt (shape types 136 to 175): the shape's text in the font, size and
// style of its properties, drawn straight with QuickDraw into the rectangle it
// proposes: along a line or one character under the other, at its size or
// stretched to the rectangle. The text effect (arch, wave, ring) is not
// applied.
#pragma once

#include "plugins/excel/drawing/EsPalette.h"
#include "toolbox/MacTypes.h"

#include <vector>

class EsShapeProperties;

class EsGeoText {
public:
    EsGeoText(UInt16 type, const EsShapeProperties* properties);
    virtual ~EsGeoText() = default;
    EsGeoText(const EsGeoText&) = delete;
    EsGeoText& operator=(const EsGeoText&) = delete;

    // In: the shape's frame; out: the rectangle the text is drawn into (kept
    // for the drawing). False, rect untouched, without text or without the
    // WordArt flag.
    bool GetSuggestedRect(Rect& rect);
    // Draws the text into the kept rectangle; background is the colour of
    // the shape behind it. False without text or without the WordArt flag.
    bool DrawSelf(const WinRGB& background);

    // WordArt flag bits read.
    static constexpr UInt32 kShadowFlag = 0x0004;
    static constexpr UInt32 kUnderlineFlag = 0x0008;
    static constexpr UInt32 kItalicFlag = 0x0010;
    static constexpr UInt32 kBoldFlag = 0x0020;
    static constexpr UInt32 kFitFlags = 0x0700;
    static constexpr UInt32 kVerticalFlag = 0x2000;
    static constexpr UInt32 kWordArtFlag = 0x4000;

    // What was read, for the tests.
    const std::vector<UInt8>& Text() const { return mText; }
    SInt16 FontNumber() const { return mFontNumber; }
    UInt16 Face() const { return mTextFace; }
    Fixed FontSize() const { return mFontSize; }

private:
    void ReadProperties();
    bool Drawable() const { return mText.size() > 1 && (mFlags & kWordArtFlag); }
    short DrawingSize() const;
    void SetFont() const;
    void DrawHorizontalTrueType(const Rect& r);
    void DrawVerticalTrueType(const Rect& r);
    // The union of the glyphs' boxes of the characters, each measured alone
    // (vertical text) or as one line.
    Rect GlyphBounds(bool eachAlone) const;

    std::vector<UInt8> mText; // in the font's encoding, ending in the terminator, which is never drawn
    Rect mSuggestedRect = {0, 0, 0, 0};
    const EsShapeProperties* mProperties;
    UInt16 mType;
    SInt16 mFontNumber;
    UInt16 mTextFace = 0;
    Fixed mFontSize = 36 << 16;
    UInt32 mFlags = 0;
};
