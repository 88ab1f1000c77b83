/*
 * Keeps a list of panels, builds them on demand and shows one at a time. Panel numbers are 1-based
 * and mCurrent is 0 when none is shown, so adding or removing a panel before the current one must
 * shift mCurrent. Switching, whether by call, by message or after a removal, goes through
 * SwitchToPanel, which gets the view from CreatePanel.
 */
#include "framework/ui/LMultiPanelView.h"

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/UReanimator.h"

LMultiPanelView::LMultiPanelView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, MessageT inSwitchMessage)
    : LView(inPaneInfo, inViewInfo)
    , mSwitchMessage(inSwitchMessage)
    , mPanelCommander(LCommander::GetDefaultCommander())
{
}

LMultiPanelView::LMultiPanelView(LStream* inStream)
    : LView(inStream)
    , mPanelCommander(LCommander::GetDefaultCommander())
{
    SInt16 count = 0;
    *inStream >> mSwitchMessage >> count;
    for (SInt16 i = 0; i < count; ++i) {
        ResIDT layoutID = 0;
        *inStream >> layoutID;
        mPanels.push_back({ layoutID, nullptr });
    }
    SInt16 initial = 0;
    *inStream >> initial;
    mInitial = initial > 0 ? UInt16(initial) : 0;
}

void LMultiPanelView::FinishCreateSelf()
{
    if (mInitial != 0)
        SwitchToPanel(mInitial);
}

void LMultiPanelView::AddPanel(ResIDT inLayoutID, LView* inPanel, UInt16 inWhere)
{
    // With 3 panels, inWhere 2 gives index 1, while 0 or 4 gives 3, the end.
    const size_t at = inWhere == 0 || inWhere > mPanels.size() ? mPanels.size() : size_t(inWhere - 1);
    if (inPanel) {
        inPanel->Hide();
        inPanel->PutInside(this);
    }
    mPanels.insert(mPanels.begin() + ptrdiff_t(at), Panel { inLayoutID, inPanel });
    // The shown panel moved up: with mCurrent 2 and an insertion at index 1, it is now panel 3.
    if (mCurrent != 0 && at < mCurrent)
        ++mCurrent;
}

void LMultiPanelView::RemovePanel(UInt16 inIndex)
{
    if (inIndex == 0 || inIndex > mPanels.size())
        return;
    LView* view = mPanels[inIndex - 1].view;
    mPanels.erase(mPanels.begin() + (inIndex - 1));
    if (mCurrent == inIndex) {
        // Cleared before SwitchToPanel runs, which would otherwise look up the shown panel by an
        // outdated number, or return early when the new panel has the same number.
        mCurrent = 0;
        if (view)
            view->Hide(); // leaves nothing of itself on the screen
        delete view;
        // Removing panel 3 shows panel 2; removing panel 1 shows the panel that took its place.
        if (!mPanels.empty())
            SwitchToPanel(UInt16(std::max<int>(1, inIndex - 1)));
        return;
    }
    delete view;
    if (mCurrent > inIndex)
        --mCurrent;
}

LView* LMultiPanelView::GetPanel(UInt16 inIndex) const
{
    return inIndex == 0 || inIndex > mPanels.size() ? nullptr : mPanels[inIndex - 1].view;
}

LView* LMultiPanelView::CreatePanel(UInt16 inIndex)
{
    if (inIndex == 0 || inIndex > mPanels.size())
        return nullptr;
    Panel& panel = mPanels[inIndex - 1];
    if (!panel.view) {
        LView* view = UReanimator::CreateObject<LView>(panel.layoutID, this, mPanelCommander);
        view->Hide();
        panel.view = view;
    }
    return panel.view;
}

void LMultiPanelView::SwitchToPanel(UInt16 inIndex)
{
    if (inIndex == mCurrent || inIndex == 0 || inIndex > mPanels.size())
        return;
    // Built before the old panel is hidden, so the old one stays shown if building throws.
    LView* next = CreatePanel(inIndex);
    if (LView* shown = GetCurrentPanel())
        shown->Hide();
    mCurrent = inIndex;
    next->Show();
}

void LMultiPanelView::ListenToMessage(MessageT inMessage, void* ioParam)
{
    if (inMessage == mSwitchMessage && ioParam) {
        // The range is checked at 32 bits, as narrowing first would turn 65537 into panel 1.
        const SInt32 index = *static_cast<SInt32*>(ioParam);
        if (index > 0 && index <= SInt32(mPanels.size()))
            SwitchToPanel(UInt16(index));
    }
}
