/*
 * Passes a view's state changes to the toolbox control behind it and then has the subpanes drawn
 * again over it.
 */
#include "framework/ui/LControlView.h"

LControlView::LControlView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, SInt16 inProcID)
    : LView(inPaneInfo, inViewInfo)
    , mImp(*this, inProcID)
{
}

LControlView::LControlView(LStream* inStream, SInt16 inProcID)
    : LView(inStream)
    , mImp(*this, inProcID)
{
}

void LControlView::StatesChanged()
{
    if (!mImp.GetMacControl())
        return;
    mImp.SyncStates();
    Refresh();
}
