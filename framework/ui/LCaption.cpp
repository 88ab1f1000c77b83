/*
 * Holds a Pascal string with its text traits and draws it as a single line. Numbers go through the
 * same string: SetValue formats one into it and GetValue parses it back.
 */
#include "framework/ui/LCaption.h"

#include "framework/core/LStream.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/quickdraw/QDPen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

LCaption::LCaption(const SPaneInfo& inPaneInfo, ConstStr255Param inText, ResIDT inTextTraitsID)
    : LPane(inPaneInfo)
{
    // The extra byte is the length byte: a text of 3 characters copies 4 bytes.
    std::memcpy(mText, inText, size_t(inText[0]) + 1);
    SetTextTraitsID(inTextTraitsID);
}

LCaption::LCaption(LStream* inStream)
    : LPane(inStream)
{
    ResIDT traitsID = 0;
    inStream->ReadPString(mText);
    *inStream >> traitsID;
    SetTextTraitsID(traitsID);
}

StringPtr LCaption::GetDescriptor(Str255 outText) const
{
    std::memcpy(outText, mText, size_t(mText[0]) + 1);
    return outText;
}

SInt32 LCaption::GetValue() const
{
    // strtol needs a terminated string, which a Pascal string is not. "12 kg" gives 12, and text
    // without a leading number gives 0.
    const std::string text(reinterpret_cast<const char*>(mText + 1), mText[0]);
    return SInt32(std::strtol(text.c_str(), nullptr, 10));
}

void LCaption::SetValue(SInt32 inValue)
{
    Str255 text;
    // The digits go after the length byte, which takes snprintf's count: -45 stores 3.
    text[0] = UInt8(std::snprintf(reinterpret_cast<char*>(text + 1), 254, "%ld", long(inValue)));
    SetDescriptor(text);
}

void LCaption::SetDescriptor(ConstStr255Param inText)
{
    std::memcpy(mText, inText, size_t(inText[0]) + 1);
    Refresh();
}

void LCaption::SetTextTraitsID(ResIDT inTextTraitsID)
{
    TextTraitsRecord traits;
    UTextTraits::LoadTextTraits(inTextTraitsID, traits);
    mTraits = traits;
    mTextTraitsID = inTextTraitsID;
    Refresh();
}

void LCaption::DrawSelf()
{
    Rect frame;
    CalcLocalFrameRect(frame);
    // Must precede the measuring below, which uses the port's current font.
    const SInt16 justification = UTextTraits::SetPortTextTraits(mTraits);
    FontInfo info {};
    GetFontInfo(&info);
    const SInt16 width = TextWidth(mText, 1, mText[0]);
    SInt16 left = frame.left;
    // In a frame from 10 to 110, a text 40 wide starts at 10 + (100 - 40) / 2 = 40.
    if (justification == teCenter)
        left = SInt16(frame.left + (frame.right - frame.left - width) / 2);
    else if (justification == teFlushRight)
        left = SInt16(frame.right - width);
    // Text is drawn from its baseline, so the ascent is added to the top.
    MoveTo(left, SInt16(frame.top + info.ascent));
    DrawText(mText, 1, mText[0]);
}
