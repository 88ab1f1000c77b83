#include "plugins/xmlss/SVXMLStyleWriter.h"

#include "plugins/xmlss/DOMStringUtils.h"
#include "plugins/xmlss/SVXMLWriter.h"
#include "protocol/SVCellRecords.h"

namespace {

struct FaceElement {
    UInt32 bit;
    const char* name;
};

constexpr FaceElement kFaceElements[] = {
    {kSVFaceBold, "B"}, {kSVFaceItalic, "I"}, {kSVFaceUnderline, "U"}, {kSVFaceSuperscript, "Sup"},
    {kSVFaceSubscript, "Sub"}, {kSVFaceStrikeout, "S"},
};

bool SameColor(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace

SVXMLStyleWriter::SVXMLStyleWriter(SVXMLWriter& out, UInt32 face, const RGBColor& color, bool colorLevel)
    : mOut(out), mColor(color), mColorLevel(colorLevel)
{
    const UInt32 bits = face & kAllStylesMask;
    UInt32 rest = bits;
    if (colorLevel) {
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
    if (rest)
        mNext = std::make_unique<SVXMLStyleWriter>(out, rest, color, false);
}

SVXMLStyleWriter::~SVXMLStyleWriter()
{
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

bool SVXMLStyleWriter::CanContinue(UInt32 face, const RGBColor& color)
{
    if (!SameColor(mColor, color))
        return false;
    const UInt32 bits = face & kAllStylesMask;
    if (!mColorLevel && bits != mOwnBit && !(bits & mOwnBit))
        return false;
    const UInt32 rest = bits & ~mOwnBit;
    if (mNext ? !mNext->CanContinue(rest, color) : rest != 0) {
        mNext.reset();
        mNext = std::make_unique<SVXMLStyleWriter>(mOut, rest, color, false);
    }
    return true;
}

void SVXMLStyleWriter::Open()
{
    if (mOpen || !mElement)
        return;
    mOut.StartTag(mElement);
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
