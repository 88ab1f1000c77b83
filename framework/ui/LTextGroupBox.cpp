/*
 * Creates the group box control with its title, taken from the caller or read from the layout
 * stream after the base class's data.
 */
#include "framework/ui/LTextGroupBox.h"

#include "framework/core/LStream.h"

LTextGroupBox::LTextGroupBox(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, ConstStr255Param inTitle)
    : LControlView(inPaneInfo, inViewInfo, kControlGroupBoxTextTitleProc)
{
    mImp.SetTitle(inTitle);
}

LTextGroupBox::LTextGroupBox(LStream* inStream)
    : LControlView(inStream, kControlGroupBoxTextTitleProc)
{
    Str255 title;
    inStream->ReadPString(title);
    mImp.SetTitle(title);
}
