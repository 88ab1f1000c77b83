// One level of the chain of formatting elements that carries a rich-text
// run: a "Font" with a face (a font other than the cell's) and a colour, or
// one of "B", "I", "U", "Sup", "Sub", "S", or nothing, and the level inside it. Consecutive runs that share their
// outer formatting share its elements. Elements open as text is written
// into them and close when their level is destroyed.
#pragma once

#include "toolbox/MacTypes.h"

#include <memory>
#include <string_view>

class SVXMLWriter;

// The face bits written as elements, outermost first.
constexpr UInt32 kAllStylesMask = 0x987;

class SVXMLStyleWriter {
public:
    // colorLevel and fontLevel: the level is a "Font" that names the colour, the font.
    SVXMLStyleWriter(SVXMLWriter& out, UInt32 face, const RGBColor& color, SInt16 font, bool colorLevel,
                     bool fontLevel);
    // Closes the elements still open, the inner ones first.
    virtual ~SVXMLStyleWriter();
    SVXMLStyleWriter(const SVXMLStyleWriter&) = delete;
    SVXMLStyleWriter& operator=(const SVXMLStyleWriter&) = delete;

    // Whether the chain can carry a run of that formatting; inner levels are
    // replaced as needed.
    bool CanContinue(UInt32 face, const RGBColor& color, SInt16 font);
    // Writes one run's text inside the chain's elements.
    void WriteStyle(std::u16string_view text);

    // Keeps in runFace only the element bits the cell's face does not have;
    // true when the two colours are equal.
    static bool ExtractStyleDifference(UInt32 cellFace, const RGBColor& cellColor, UInt32& runFace,
                                       const RGBColor& runColor);

private:
    void Open();

    SVXMLWriter& mOut;
    const char* mElement = nullptr; // null for a level without formatting
    std::unique_ptr<SVXMLStyleWriter> mNext;
    UInt32 mOwnBit = 0;
    RGBColor mColor;
    SInt16 mFont;
    bool mColorLevel;
    bool mFontLevel;
    bool mOpen = false;
};
