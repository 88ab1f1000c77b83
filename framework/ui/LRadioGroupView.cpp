/*
 * Fills its group by walking the panes inside it, then turns on the button the layout chose.
 */
#include "framework/ui/LRadioGroupView.h"

#include "framework/core/LStream.h"
#include "framework/ui/LRadioButton.h"

LRadioGroupView::LRadioGroupView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo)
    : LView(inPaneInfo, inViewInfo)
{
}

LRadioGroupView::LRadioGroupView(LStream* inStream)
    : LView(inStream)
{
    *inStream >> mInitialRadioID;
}

void LRadioGroupView::FinishCreateSelf()
{
    Gather(*this);
    // Must follow Gather, since the ID is looked up among the group's buttons; an ID not found
    // there changes nothing.
    if (mInitialRadioID != 0)
        SetCurrentRadioID(mInitialRadioID);
}

void LRadioGroupView::Gather(LView& inView)
{
    for (LPane* sub : inView.GetSubPanes()) {
        if (auto* radio = dynamic_cast<LRadioButton*>(sub))
            mGroup.AddRadio(radio);
        else if (auto* view = dynamic_cast<LView*>(sub); view && !dynamic_cast<LRadioGroupView*>(view))
            Gather(*view);
    }
}
