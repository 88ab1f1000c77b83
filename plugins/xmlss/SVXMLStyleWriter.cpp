/*
 * Writes formatted text runs as nested elements through a chain of levels, each holding at most
 * one element and owning the next level in. Construction only plans the chain; WriteStyle opens
 * each level's element on the way in and writes the text at the innermost. CanContinue, asked
 * before a further run is written, adapts the inner levels to it, and destruction writes the end
 * tags.
 */
#include "plugins/xmlss/SVXMLStyleWriter.h"

#include "plugins/xmlss/DOMStringUtils.h"
#include "plugins/xmlss/SVXMLWriter.h"
#include "protocol/SVCellRecords.h"
#include "toolbox/fonts/Fonts.h"

namespace {

struct FaceElement {
    UInt32 bit;
    const char* name;
};

// Table order is nesting order, so bold with italic gives B around I, whichever run comes first.
constexpr FaceElement kFaceElements[] = {
    {kSVFaceBold, "B"}, {kSVFaceItalic, "I"}, {kSVFaceUnderline, "U"}, {kSVFaceSuperscript, "Sup"},
    {kSVFaceSubscript, "Sub"}, {kSVFaceStrikeout, "S"},
};

bool SameColor(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace

SVXMLStyleWriter::SVXMLStyleWriter(SVXMLWriter& out, UInt32 face, const RGBColor& color, SInt16 font,
                                   bool colorLevel, bool fontLevel)
    : mOut(out), mColor(color), mFont(font), mColorLevel(colorLevel), mFontLevel(fontLevel)
{
    const UInt32 bits = face & kAllStylesMask;
    UInt32 rest = bits;
    if (colorLevel || fontLevel) {
        mElement = "Font"; // every face bit goes to the inner levels
    } else {
        for (const FaceElement& element : kFaceElements) {
            if (bits & element.bit) {
                mElement = element.name;
                mOwnBit = element.bit;
                rest = bits & ~element.bit;
                break;
            }
        }
    }
    // Inner levels get both flags false, so only the outermost can be a Font.
    if (rest)
        mNext = std::make_unique<SVXMLStyleWriter>(out, rest, color, font, false, false);
}

SVXMLStyleWriter::~SVXMLStyleWriter()
{
    // Inner end tags must precede this one; left to member destruction, mNext would go after
    // EndTag.
    mNext.reset();
    if (mOpen)
        mOut.EndTag(mElement);
}

bool SVXMLStyleWriter::ExtractStyleDifference(UInt32 cellFace, const RGBColor& cellColor, UInt32& runFace,
                                              const RGBColor& runColor)
{
    runFace &= kAllStylesMask;
    for (const FaceElement& element : kFaceElements) {
        if ((runFace & element.bit) && (cellFace & element.bit))
            runFace &= ~element.bit;
    }
    return SameColor(cellColor, runColor);
}

bool SVXMLStyleWriter::CanContinue(UInt32 face, const RGBColor& color, SInt16 font)
{
    if (!SameColor(mColor, color) || font != mFont)
        return false;
    const UInt32 bits = face & kAllStylesMask;
    // A level without an element has mOwnBit 0 and accepts only a run with no bits.
    if (!mColorLevel && !mFontLevel && bits != mOwnBit && !(bits & mOwnBit))
        return false;
    const UInt32 rest = bits & ~mOwnBit;
    if (mNext ? !mNext->CanContinue(rest, color, font) : rest != 0) {
        mNext.reset();
        mNext = std::make_unique<SVXMLStyleWriter>(mOut, rest, color, font, false, false);
    }
    return true;
}

void SVXMLStyleWriter::Open()
{
    // Later runs pass here again, so an open element is not started twice.
    if (mOpen || !mElement)
        return;
    mOut.StartTag(mElement);
    if (mFontLevel)
        mOut.AttributeText("html:Face", DOMStringUtils::ToUTF16(FontFamilyNameUTF8(mFont)));
    if (mColorLevel) {
        std::string color;
        DOMStringUtils::GetDOMStringFromColor(mColor, color);
        mOut.Attribute("x:Color", color);
    }
    mOut.CloseStartTag();
    mOpen = true;
}

void SVXMLStyleWriter::WriteStyle(std::u16string_view text)
{
    if (!mElement) {
        mOut.Text(text);
        return;
    }
    Open();
    if (mNext)
        mNext->WriteStyle(text);
    else
        mOut.Text(text);
}
