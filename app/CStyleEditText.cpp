/*
 * Reapplies the field's own text style and a white background at each focus for drawing, because
 * other panes may have left different settings in the shared port.
 */
#include "app/CStyleEditText.h"

#include "toolbox/quickdraw/QuickDraw.h"

CStyleEditText::CStyleEditText(LStream* inStream)
    : LEditText(inStream)
    , mStyle(GetTextTraits())
{
}

void CStyleEditText::SetTextTraits(const TextTraitsRecord* inTraits)
{
    if (inTraits)
        mStyle = *inTraits;
    LEditText::SetTextTraits(mStyle);
}

Boolean CStyleEditText::FocusDraw(LPane* inSubPane)
{
    const Boolean focused = LEditText::FocusDraw(inSubPane);
    UTextTraits::SetPortTextTraits(mStyle);
    const RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&white);
    return focused;
}
