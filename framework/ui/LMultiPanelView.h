// A view that shows one of several panels at a time. Each panel is a view
// built from its own layout when first needed (or given ready-made); the
// others stay hidden. Its switch message (a pointer to the 1-based panel
// number) switches panels, so it can listen to a pop-up or a list.
#pragma once

#include "framework/ui/LListener.h"
#include "framework/ui/LView.h"

#include <vector>

class LCommander;

class LMultiPanelView : public LView, public LListener {
public:
    static constexpr ClassIDT class_ID = 'mpvw';

    LMultiPanelView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, MessageT inSwitchMessage);
    /// Layout data: the view's, then switch message (int32), panel count (int16), that many
    /// panel layout IDs (int16 each) and the panel shown first (int16; 0: none).
    explicit LMultiPanelView(LStream* inStream);

    /// Adds a panel at a 1-based place (0 or past the end: at the end), from a layout, or
    /// ready-made when inPanel is given (it moves into this view, hidden).
    void AddPanel(ResIDT inLayoutID, LView* inPanel = nullptr, UInt16 inWhere = 0);
    /// Deletes a panel (the one before it shows when it was shown).
    void RemovePanel(UInt16 inIndex);
    /// Builds the panel from its layout when it is not built yet; null for a bad index.
    LView* CreatePanel(UInt16 inIndex);
    /// Hides the panel shown and shows this one (building it first); a bad index changes nothing.
    void SwitchToPanel(UInt16 inIndex);
    UInt16 GetPanelCount() const { return UInt16(mPanels.size()); }
    UInt16 GetCurrentIndex() const { return mCurrent; }
    LView* GetCurrentPanel() const { return mCurrent ? mPanels[mCurrent - 1].view : nullptr; }
    /// The panel if built (null otherwise).
    LView* GetPanel(UInt16 inIndex) const;
    MessageT GetSwitchMessage() const { return mSwitchMessage; }
    /// Commanders of the panels' layouts go under this one (default: the layout's commander).
    void SetPanelCommander(LCommander* inCommander) { mPanelCommander = inCommander; }

    void ListenToMessage(MessageT inMessage, void* ioParam) override;

protected:
    void FinishCreateSelf() override;

private:
    struct Panel {
        ResIDT layoutID;
        LView* view;
    };

    std::vector<Panel> mPanels;
    UInt16 mCurrent = 0;
    UInt16 mInitial = 0;
    MessageT mSwitchMessage = msg_Nothing;
    LCommander* mPanelCommander = nullptr;
};
