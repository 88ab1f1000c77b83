/*
 * Turns a text traits resource into a control font style, keeps it, and applies it to the control
 * at set-up or when the traits change. Drawing therefore needs no resource.
 */
#include "framework/ui/LStaticText.h"

#include "framework/core/LStream.h"
#include "framework/ui/UTextTraits.h"

namespace {

// Read when the traits are set, so that drawing never meets a damaged resource.
ControlFontStyleRec StyleOf(ResIDT inTextTraitsID)
{
    TextTraitsRecord traits;
    UTextTraits::LoadTextTraits(inTextTraitsID, traits);
    ControlFontStyleRec style {};
    // Only face and size are flagged, so the toolbox ignores the record's other fields, zeroed
    // above, and the font stays the control's own.
    style.flags = kControlUseFaceMask | kControlUseSizeMask;
    style.size = traits.size;
    style.style = traits.style;
    return style;
}

} // namespace

LStaticText::LStaticText(const SPaneInfo& inPaneInfo, ConstStr255Param inText, ResIDT inTextTraitsID)
    : LControlPane(inPaneInfo, SControlInfo {}, inText, kControlStaticTextProc)
    , mTextTraitsID(inTextTraitsID)
    , mStyle(StyleOf(inTextTraitsID))
{
}

LStaticText::LStaticText(LStream* inStream)
    : LControlPane(inStream, kControlStaticTextProc)
{
    *inStream >> mTextTraitsID;
    mStyle = StyleOf(mTextTraitsID);
}

void LStaticText::SetTextTraitsID(ResIDT inTextTraitsID)
{
    // Loading comes first because it can throw; the old ID and style are then still intact and
    // still match.
    mStyle = StyleOf(inTextTraitsID);
    mTextTraitsID = inTextTraitsID;
    if (ControlRef control = mImp.GetMacControl()) {
        mImp.Focus();
        SetControlFontStyle(control, &mStyle);
    }
}

void LStaticText::SetUpMacControl(ControlRef inControl)
{
    LControlPane::SetUpMacControl(inControl);
    SetControlFontStyle(inControl, &mStyle);
}
